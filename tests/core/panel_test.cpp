// The button panel and the choice of cards: every answer the panel can give,
// the pressed pictures, and the presses and clicks that must do nothing.
#include <cctype>
#include <cstring>

#include "hand_test_support.h"
#include "table/pictures.h"

namespace lumora::testing {
namespace {

constexpr const char* kPlayersCards = "AH 2D 3C 4S QD";

class PanelTest : public HandTest {
 protected:
  // Plays a hand until the panel asks this question (or asks nothing yet,
  // or has its answer).
  void reach(PanelMode mode) {
    if (mode == PanelMode::CallRaiseFold) {
      start_hand(false, "7D 7S KH 4C 2C", kPlayersCards);
      random.push({stake_draw(10)});  // a pair opens with a bet
      tick();
    } else {
      start_hand(true, "KD JS 8H 5C 3H", kPlayersCards);
      if (mode != PanelMode::None) tick();
      if (mode == PanelMode::Stake) press_release(0);
      if (mode == PanelMode::Answered) stay();
      if (mode == PanelMode::Ok) {
        bet(5);
        tick(5);  // she calls; the fourth tick of the draw asks
      }
    }
    ASSERT_EQ(game().panel_mode(), mode);
  }
};

struct Release {
  PanelMode before;
  bool stake;  // a stake button, else an action button
  int index;
  PanelMode after;
  Action action;      // the answer after; None unchanged
  int stake_after;    // the stake after; 0 unchanged
  const char* label;  // message after; "-" unchanged
};

void PrintTo(const Release& r, std::ostream* os) {
  *os << (r.stake ? "stake " : "action ") << r.index << " in " << panel_mode_name(r.before);
}

class PanelRelease : public PanelTest, public ::testing::WithParamInterface<Release> {};

TEST_P(PanelRelease, AnswersAndMovesTheMode) {
  const Release& c = GetParam();
  reach(c.before);
  const Action action_before = game().panel_answer();
  const int stake_before = game().panel_stake();
  const std::string message_before = message();
  if (c.stake) {
    send(input::StakeButtonPressed{c.index});
    send(input::StakeButtonReleased{c.index});
  } else {
    press_release(c.index);
  }
  const TableModel& t = table();
  EXPECT_EQ(game().panel_mode(), c.after);
  EXPECT_EQ(game().panel_answer(), c.action == Action::None ? action_before : c.action);
  EXPECT_EQ(game().panel_stake(), c.stake_after == 0 ? stake_before : c.stake_after);
  EXPECT_EQ(message(), std::strcmp(c.label, "-") == 0 ? message_before : c.label);
  if (c.after == PanelMode::Stake) {
    for (const auto& place : t.action_buttons) EXPECT_FALSE(place.shown);
    for (int i = 0; i < 5; ++i) {
      EXPECT_TRUE(t.stake_buttons[i].shown);
      EXPECT_EQ(stake_picture(i, t.stake_buttons[i]), (Picture{Sheet::Stakes, 2 * i}));
    }
  }
  bool answered = c.before != c.after;
  if (c.stake && answered) {  // every place hidden at once: the up picture is never seen
    for (const auto& place : t.action_buttons) EXPECT_FALSE(place.shown);
    for (const auto& place : t.stake_buttons) EXPECT_FALSE(place.shown);
  }
  if (c.before == PanelMode::Ok && answered) {
    EXPECT_EQ(picture_of(t.action_buttons[0]), (Picture{Sheet::OkButton, 1}));  // stays pressed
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

struct Press {
  PanelMode mode;
  int index;
  Picture shown;
};

void PrintTo(const Press& p, std::ostream* os) {
  *os << panel_mode_name(p.mode) << " " << p.index;
}

class PanelPress : public PanelTest, public ::testing::WithParamInterface<Press> {};

TEST_P(PanelPress, ShowsThePressedPictureOfThePanelShown) {
  const Press& p = GetParam();
  reach(p.mode);
  send(input::ActionButtonPressed{p.index});
  EXPECT_EQ(picture_of(table().action_buttons[p.index]), p.shown);
  EXPECT_EQ(game().panel_mode(), p.mode);  // a press answers nothing
}

const Press kPresses[] = {
    {PanelMode::BetStayFold, 0, {Sheet::ActionButtons, 6}},
    {PanelMode::BetStayFold, 1, {Sheet::ActionButtons, 7}},
    {PanelMode::BetStayFold, 2, {Sheet::ActionButtons, 11}},
    {PanelMode::CallRaiseFold, 0, {Sheet::ActionButtons, 9}},
    {PanelMode::CallRaiseFold, 1, {Sheet::ActionButtons, 10}},
    {PanelMode::CallRaiseFold, 2, {Sheet::ActionButtons, 11}},
    {PanelMode::Ok, 0, {Sheet::OkButton, 1}},
};

INSTANTIATE_TEST_SUITE_P(Table, PanelPress, ::testing::ValuesIn(kPresses));

TEST_F(PanelTest, APressWithoutItsQuestionShowsNothing) {
  reach(PanelMode::BetStayFold);
  send(input::StakeButtonPressed{3});
  EXPECT_NE(stake_picture(3, table().stake_buttons[3]), (Picture{Sheet::Stakes, 7}));
  stay();  // answered: the buttons still show
  send(input::ActionButtonPressed{0});
  EXPECT_EQ(picture_of(table().action_buttons[0]), (Picture{Sheet::ActionButtons, 0}));
}

TEST_F(PanelTest, AStakePressShowsItsPressedPicture) {
  reach(PanelMode::Stake);
  send(input::StakeButtonPressed{4});
  EXPECT_EQ(stake_picture(4, table().stake_buttons[4]), (Picture{Sheet::Stakes, 9}));
}

// Her bet, the draw, her stay in the last round, and the player's fold.
TEST_F(PanelTest, EachPanelShowsItsButtons) {
  reach(PanelMode::CallRaiseFold);
  const auto& b = table().action_buttons;
  EXPECT_EQ(picture_of(b[0]).cell, 3);  // Call on top
  EXPECT_EQ(picture_of(b[1]).cell, 4);
  EXPECT_EQ(picture_of(b[2]).cell, 5);
  call();
  tick(5);
  ASSERT_EQ(game().panel_mode(), PanelMode::Ok);
  EXPECT_TRUE(b[0].shown);
  EXPECT_FALSE(b[1].shown);
  EXPECT_FALSE(b[2].shown);
  EXPECT_EQ(picture_of(b[0]), (Picture{Sheet::OkButton, 0}));
  ok();
  script_cards(random, "9C 10D JH");  // she keeps her sevens
  tick(2);
  ASSERT_EQ(game().panel_mode(), PanelMode::BetStayFold);  // she stays
  EXPECT_EQ(picture_of(b[0]).cell, 0);
  EXPECT_EQ(picture_of(b[2]).cell, 5);  // both panels share the Fold cells
  fold();
  tick();
  for (const auto& place : b) EXPECT_FALSE(place.shown);
}

// Every question the first round asks, and then the draw's.
TEST_F(PanelTest, ClicksMarkAndUnmarkOnlyWhileOkIsUp) {
  start_hand(true, "KC KS 5H 5D 2H", kPlayersCards);
  auto click_in = [this](PanelMode mode) {
    ASSERT_EQ(game().panel_mode(), mode);
    click_card(0);
    EXPECT_FALSE(game().change_marks()[0]) << panel_mode_name(mode);
  };
  click_in(PanelMode::None);
  tick();
  click_in(PanelMode::BetStayFold);
  press_release(0);
  click_in(PanelMode::Stake);
  choose_stake(5);
  click_in(PanelMode::Answered);
  random.push({stake_draw(5)});  // two pairs raise
  tick(2);
  click_in(PanelMode::CallRaiseFold);
  call();
  tick(5);

  ASSERT_EQ(game().panel_mode(), PanelMode::Ok);
  click_card(4);
  EXPECT_TRUE(game().change_marks()[4]);
  EXPECT_EQ(picture_of(table().cards[4]), (Picture{Sheet::CardBacks, kCardBackCell}));
  click_card(4);
  EXPECT_FALSE(game().change_marks()[4]);
  // The queen of diamonds again.
  EXPECT_EQ(picture_of(table().cards[4]), (Picture{Sheet::CardFaces, 24}));
  for (int i = 0; i < 5; ++i) click_card(i);
  EXPECT_EQ(game().change_marks(), (std::array<bool, 5>{true, true, true, true, true}));
  ok();  // after Ok the marks stand
  click_card(2);
  EXPECT_TRUE(game().change_marks()[2]);
}

}  // namespace
}  // namespace lumora::testing
