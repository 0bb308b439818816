// The button panel and the choice of cards: every answer the panel can give,
// the pressed pictures, and the presses and clicks that must do nothing.
#include "table/panel.h"

#include <cctype>

#include "fakes.h"

namespace lumora::testing {
namespace {

struct Release {
  PanelMode before;
  bool stake;  // a stake button, else an action button
  int index;
  PanelMode after;
  Action action;      // player_action after; None unchanged
  int stake_after;    // player_stake after; 0 unchanged
  const char* label;  // message after; "-" unchanged
};

void PrintTo(const Release& r, std::ostream* os) {
  *os << (r.stake ? "stake " : "action ") << r.index << " in " << panel_mode_name(r.before);
}

class PanelRelease : public ::testing::TestWithParam<Release> {};

TEST_P(PanelRelease, AnswersAndMovesTheMode) {
  const Release& c = GetParam();
  GameRecord r;
  TableModel t;
  r.panel_mode = c.before;
  r.player_action = Action::None;
  r.player_stake = 0;
  t.message.caption = "-";
  if (r.panel_mode == PanelMode::BetStayFold) show_bet_stay_fold(t);
  if (r.panel_mode == PanelMode::CallRaiseFold) show_call_raise_fold(t);
  if (r.panel_mode == PanelMode::Ok) show_ok_button(t);
  if (r.panel_mode == PanelMode::Stake) show_stakes(t);
  if (c.stake) {
    press_stake_button(r, t, c.index);
    release_stake_button(r, t, c.index);
  } else {
    press_action_button(r, t, c.index);
    release_action_button(r, t, c.index);
  }
  EXPECT_EQ(r.panel_mode, c.after);
  EXPECT_EQ(r.player_action, c.action);
  EXPECT_EQ(r.player_stake, c.stake_after);
  EXPECT_EQ(t.message.caption, c.label);
  if (c.after == PanelMode::Stake) {
    for (const auto& slot : t.action_buttons) EXPECT_FALSE(slot.visible);
    for (int i = 0; i < 5; ++i) {
      EXPECT_TRUE(t.stake_buttons[i].visible);
      EXPECT_EQ(t.stake_buttons[i].picture, (Picture{Sheet::Stakes, 2 * i}));
    }
  }
  bool answered = c.before != c.after;
  if (c.stake && answered) {  // every slot hidden at once: the up picture is never seen
    for (const auto& slot : t.action_buttons) EXPECT_FALSE(slot.visible);
    for (const auto& slot : t.stake_buttons) EXPECT_FALSE(slot.visible);
  }
  if (c.before == PanelMode::Ok && answered) {
    EXPECT_EQ(t.action_buttons[0].picture, (Picture{Sheet::OkButton, 1}));  // stays pressed
  }
}

const Release kReleases[] = {
    {PanelMode::BetStayFold, false, 0, PanelMode::Stake, Action::Bet, 0, "Select..."},
    {PanelMode::BetStayFold, false, 1, PanelMode::Answered, Action::Stay, 0, "-"},
    {PanelMode::BetStayFold, false, 2, PanelMode::Answered, Action::Fold, 0, "-"},
    {PanelMode::CallRaiseFold, false, 0, PanelMode::Answered, Action::Call, 0, "-"},
    {PanelMode::CallRaiseFold, false, 1, PanelMode::Stake, Action::Raise, 0, "Select..."},
    {PanelMode::CallRaiseFold, false, 2, PanelMode::Answered, Action::Fold, 0, "-"},
    {PanelMode::Ok, false, 0, PanelMode::Answered, Action::None, 0, "-"},
    {PanelMode::Stake, true, 0, PanelMode::Answered, Action::None, 5, "-"},
    {PanelMode::Stake, true, 2, PanelMode::Answered, Action::None, 15, "-"},
    {PanelMode::Stake, true, 4, PanelMode::Answered, Action::None, 25, "-"},
    // Nothing happens where no question is open for that button.
    {PanelMode::Answered, false, 0, PanelMode::Answered, Action::None, 0, "-"},
    {PanelMode::Answered, false, 2, PanelMode::Answered, Action::None, 0, "-"},
    {PanelMode::None, false, 1, PanelMode::None, Action::None, 0, "-"},
    {PanelMode::BetStayFold, true, 3, PanelMode::BetStayFold, Action::None, 0, "-"},
    {PanelMode::Ok, false, 1, PanelMode::Ok, Action::None, 0, "-"},
};

INSTANTIATE_TEST_SUITE_P(Table, PanelRelease, ::testing::ValuesIn(kReleases), [](const auto& info) {
  const Release& c = info.param;
  std::string name = std::string(c.stake ? "Stake" : "Action") + std::to_string(c.index) + "In" +
                     panel_mode_name(c.before);
  for (char& ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name + "_" + std::to_string(info.index);
});

TEST(Panel, PressShowsThePressedPictureOfThePanelShown) {
  struct Press {
    PanelMode mode;
    int index;
    Picture shown;
  } presses[] = {
      {PanelMode::BetStayFold, 0, {Sheet::ActionButtons, 6}},
      {PanelMode::BetStayFold, 1, {Sheet::ActionButtons, 7}},
      {PanelMode::BetStayFold, 2, {Sheet::ActionButtons, 11}},
      {PanelMode::CallRaiseFold, 0, {Sheet::ActionButtons, 9}},
      {PanelMode::CallRaiseFold, 1, {Sheet::ActionButtons, 10}},
      {PanelMode::CallRaiseFold, 2, {Sheet::ActionButtons, 11}},
      {PanelMode::Ok, 0, {Sheet::OkButton, 1}},
  };
  for (const auto& p : presses) {
    GameRecord r;
    TableModel t;
    r.panel_mode = p.mode;
    press_action_button(r, t, p.index);
    EXPECT_EQ(t.action_buttons[p.index].picture, p.shown)
        << panel_mode_name(p.mode) << " " << p.index;
    EXPECT_EQ(r.panel_mode, p.mode);  // a press answers nothing
  }
  GameRecord r;
  TableModel t;
  show_bet_stay_fold(t);
  r.panel_mode = PanelMode::Answered;
  press_action_button(r, t, 0);
  EXPECT_EQ(t.action_buttons[0].picture, (Picture{Sheet::ActionButtons, 0}));
  r.panel_mode = PanelMode::Stake;
  press_stake_button(r, t, 4);
  EXPECT_EQ(t.stake_buttons[4].picture, (Picture{Sheet::Stakes, 9}));
  r.panel_mode = PanelMode::BetStayFold;
  press_stake_button(r, t, 3);
  EXPECT_NE(t.stake_buttons[3].picture, (Picture{Sheet::Stakes, 7}));
}

TEST(Panel, EachPanelShowsItsButtons) {
  TableModel t;
  show_call_raise_fold(t);
  EXPECT_EQ(t.action_buttons[0].picture.cell, 3);  // Call on top
  EXPECT_EQ(t.action_buttons[1].picture.cell, 4);
  EXPECT_EQ(t.action_buttons[2].picture.cell, 5);
  show_ok_button(t);
  EXPECT_TRUE(t.action_buttons[0].visible);
  EXPECT_FALSE(t.action_buttons[1].visible);
  EXPECT_FALSE(t.action_buttons[2].visible);
  EXPECT_EQ(t.action_buttons[0].picture, (Picture{Sheet::OkButton, 0}));
  show_bet_stay_fold(t);
  EXPECT_EQ(t.action_buttons[2].picture.cell, 5);  // both panels share the Fold cells
  hide_panel(t);
  for (const auto& slot : t.action_buttons) EXPECT_FALSE(slot.visible);
}

TEST(CardChoice, ClicksMarkAndUnmarkOnlyWhileOkIsUp) {
  GameRecord r;
  TableModel t;
  set_hand(r, kPlayer, "AH 2D 3C 4S QD");
  for (int i = 0; i < 5; ++i)
    t.player_cards[i] = {{Sheet::CardFaces, card_cell(r.player_rank[i], r.player_suit[i])}, true};

  for (PanelMode mode : {PanelMode::None, PanelMode::BetStayFold, PanelMode::CallRaiseFold,
                         PanelMode::Stake, PanelMode::Answered}) {
    r.panel_mode = mode;
    click_card(r, t, 0);
    EXPECT_EQ(r.change_marks[0], 0) << panel_mode_name(mode);
  }
  r.panel_mode = PanelMode::Ok;
  click_card(r, t, 4);
  EXPECT_EQ(r.change_marks[4], 1);
  EXPECT_EQ(t.player_cards[4].picture, (Picture{Sheet::CardBacks, kCardBackCell}));
  click_card(r, t, 4);
  EXPECT_EQ(r.change_marks[4], 0);
  EXPECT_EQ(t.player_cards[4].picture, (Picture{Sheet::CardFaces, 24}));  // the queen of diamonds
  for (int i = 0; i < 5; ++i) click_card(r, t, i);
  EXPECT_EQ(r.change_marks, (HandArray{1, 1, 1, 1, 1}));
  r.panel_mode = PanelMode::Answered;  // after Ok the marks stand
  click_card(r, t, 2);
  EXPECT_EQ(r.change_marks[2], 1);
}

}  // namespace
}  // namespace lumora::testing
