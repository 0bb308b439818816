// The button panel and the choice of cards: every answer the panel can give,
// the pressed pictures, and the presses and clicks that must do nothing.
#include "table/panel.h"

#include <cctype>

#include "fakes.h"

namespace lumora::testing {
namespace {

struct Release {
  const char* before;
  bool stake;  // a stake button, else an action button
  int index;
  const char* after;
  const char* action;  // player_action after; "-" unchanged
  int stake_after;     // player_stake after; 0 unchanged
  const char* label;   // Label1 after; "-" unchanged
};

void PrintTo(const Release& r, std::ostream* os) {
  *os << (r.stake ? "stake " : "action ") << r.index << " in \"" << r.before << "\"";
}

class PanelRelease : public ::testing::TestWithParam<Release> {};

TEST_P(PanelRelease, AnswersAndMovesTheMode) {
  const Release& c = GetParam();
  GameRecord r;
  TableModel t;
  r.panel_mode = c.before;
  r.player_action = "-";
  r.player_stake = 0;
  t.Label1.caption = "-";
  if (r.panel_mode == "BSF") attiva_BSF(t);
  if (r.panel_mode == "RCF") attiva_RCF(t);
  if (r.panel_mode == "OK") attiva_ok(t);
  if (r.panel_mode == "5-25") attiva_5_25(t);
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
  EXPECT_EQ(t.Label1.caption, c.label);
  if (std::string(c.after) == "5-25") {
    for (const auto& slot : t.Image3) EXPECT_FALSE(slot.visible);
    for (int i = 0; i < 5; ++i) {
      EXPECT_TRUE(t.Image4[i].visible);
      EXPECT_EQ(t.Image4[i].picture, (Picture{Sheet::PictureClip4, 2 * i}));
    }
  }
  bool answered = std::string(c.before) != c.after;
  if (c.stake && answered) {  // every slot hidden at once: the up picture is never seen
    for (const auto& slot : t.Image3) EXPECT_FALSE(slot.visible);
    for (const auto& slot : t.Image4) EXPECT_FALSE(slot.visible);
  }
  if (std::string(c.before) == "OK" && answered) {
    EXPECT_EQ(t.Image3[0].picture, (Picture{Sheet::PictureClip5, 1}));  // stays pressed
  }
}

const Release kReleases[] = {
    {"BSF", false, 0, "5-25", "B", 0, "Select..."},
    {"BSF", false, 1, "fatto", "S", 0, "-"},
    {"BSF", false, 2, "fatto", "F", 0, "-"},
    {"RCF", false, 0, "fatto", "C", 0, "-"},
    {"RCF", false, 1, "5-25", "R", 0, "Select..."},
    {"RCF", false, 2, "fatto", "F", 0, "-"},
    {"OK", false, 0, "fatto", "-", 0, "-"},
    {"5-25", true, 0, "fatto", "-", 5, "-"},
    {"5-25", true, 2, "fatto", "-", 15, "-"},
    {"5-25", true, 4, "fatto", "-", 25, "-"},
    // Nothing happens where no question is open for that button.
    {"fatto", false, 0, "fatto", "-", 0, "-"},
    {"fatto", false, 2, "fatto", "-", 0, "-"},
    {"", false, 1, "", "-", 0, "-"},
    {"BSF", true, 3, "BSF", "-", 0, "-"},
    {"OK", false, 1, "OK", "-", 0, "-"},
};

INSTANTIATE_TEST_SUITE_P(Table, PanelRelease, ::testing::ValuesIn(kReleases), [](const auto& info) {
  const Release& c = info.param;
  std::string name =
      std::string(c.stake ? "Stake" : "Action") + std::to_string(c.index) + "In" + c.before;
  for (char& ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name + "_" + std::to_string(info.index);
});

TEST(Panel, PressShowsThePressedPictureOfThePanelShown) {
  struct Press {
    const char* mode;
    int index;
    Picture shown;
  } presses[] = {
      {"BSF", 0, {Sheet::PictureClip2, 6}},  {"BSF", 1, {Sheet::PictureClip2, 7}},
      {"BSF", 2, {Sheet::PictureClip2, 11}}, {"RCF", 0, {Sheet::PictureClip2, 9}},
      {"RCF", 1, {Sheet::PictureClip2, 10}}, {"RCF", 2, {Sheet::PictureClip2, 11}},
      {"OK", 0, {Sheet::PictureClip5, 1}},
  };
  for (const auto& p : presses) {
    GameRecord r;
    TableModel t;
    r.panel_mode = p.mode;
    press_action_button(r, t, p.index);
    EXPECT_EQ(t.Image3[p.index].picture, p.shown) << p.mode << " " << p.index;
    EXPECT_EQ(r.panel_mode, p.mode);  // a press answers nothing
  }
  GameRecord r;
  TableModel t;
  attiva_BSF(t);
  r.panel_mode = "fatto";
  press_action_button(r, t, 0);
  EXPECT_EQ(t.Image3[0].picture, (Picture{Sheet::PictureClip2, 0}));
  r.panel_mode = "5-25";
  press_stake_button(r, t, 4);
  EXPECT_EQ(t.Image4[4].picture, (Picture{Sheet::PictureClip4, 9}));
  r.panel_mode = "BSF";
  press_stake_button(r, t, 3);
  EXPECT_NE(t.Image4[3].picture, (Picture{Sheet::PictureClip4, 7}));
}

TEST(Panel, EachPanelShowsItsButtons) {
  TableModel t;
  attiva_RCF(t);
  EXPECT_EQ(t.Image3[0].picture.cell, 3);  // Call on top, although "RCF"
  EXPECT_EQ(t.Image3[1].picture.cell, 4);
  EXPECT_EQ(t.Image3[2].picture.cell, 5);
  attiva_ok(t);
  EXPECT_TRUE(t.Image3[0].visible);
  EXPECT_FALSE(t.Image3[1].visible);
  EXPECT_FALSE(t.Image3[2].visible);
  EXPECT_EQ(t.Image3[0].picture, (Picture{Sheet::PictureClip5, 0}));
  attiva_BSF(t);
  EXPECT_EQ(t.Image3[2].picture.cell, 5);  // both panels share the Fold cells
  disattiva_tutto(t);
  for (const auto& slot : t.Image3) EXPECT_FALSE(slot.visible);
}

TEST(CardChoice, ClicksMarkAndUnmarkOnlyWhileOkIsUp) {
  GameRecord r;
  TableModel t;
  set_hand(r, kPlayer, "AH 2D 3C 4S QD");
  for (int i = 0; i < 5; ++i)
    t.Image2[i] = {{Sheet::PictureClip1, card_cell(r.player_rank[i], r.player_suit[i])}, true};

  for (const char* mode : {"", "BSF", "RCF", "5-25", "fatto"}) {
    r.panel_mode = mode;
    click_card(r, t, 0);
    EXPECT_EQ(r.change_marks[0], 0) << mode;
  }
  r.panel_mode = "OK";
  click_card(r, t, 4);
  EXPECT_EQ(r.change_marks[4], 1);
  EXPECT_EQ(t.Image2[4].picture, (Picture{Sheet::PictureClip3, kCardBack}));
  click_card(r, t, 4);
  EXPECT_EQ(r.change_marks[4], 0);
  EXPECT_EQ(t.Image2[4].picture, (Picture{Sheet::PictureClip1, 24}));  // the queen of diamonds
  for (int i = 0; i < 5; ++i) click_card(r, t, i);
  EXPECT_EQ(r.change_marks, (HandArray{1, 1, 1, 1, 1}));
  r.panel_mode = "fatto";  // after Ok the marks stand
  click_card(r, t, 2);
  EXPECT_EQ(r.change_marks[2], 1);
}

}  // namespace
}  // namespace lumora::testing
