// Money into levels at every deal: climbing, going down, winning and losing.
#include "fakes.h"

namespace lumora::testing {
namespace {

struct Settle {
  const char* name;
  int level;
  int opponent;
  int player;
  int level_after;
  int opponent_after;      // before the antes of the hand dealt
  const char* clip_label;  // the level label shown by the deal; "" when no clip was loaded
  bool rose;
};

void PrintTo(const Settle& s, std::ostream* os) {
  *os << s.name;
}

class Settlement : public GameTest, public ::testing::WithParamInterface<Settle> {};

// With "Auto full screen" ticked, the full screen opens with a clip shown
// after a rise, and only then.
TEST_P(Settlement, SettlesAtTheDeal) {
  const Settle& c = GetParam();
  start();
  tick(16);
  command(input::Command::AutoFullScreen);
  auto effects = deal_with({c.player, c.opponent, 0}, c.level);
  EXPECT_EQ(game().level(), c.level_after);
  EXPECT_EQ(game().money().opponent, c.opponent_after - 5);
  std::optional<int> shown = level_shown(effects);
  EXPECT_EQ(shown ? level_text(*shown) : "", c.clip_label);
  if (*c.clip_label) {
    EXPECT_EQ(level_text(table().level), c.clip_label);
    EXPECT_EQ(game().full_screen_up(), c.rose);
  }
  EXPECT_TRUE(window.boxes.empty());
}

const Settle kSettlements[] = {
    {"NothingInsideALevel", 3, 60, 120, 3, 60, "", false},
    {"PlayerBrokeButHerLevelStands", 2, 100, -40, 2, 100, "", false},
    {"LevelZeroKeepsHerSurplus", 0, 180, 20, 0, 180, "", false},
    {"OneLevelUp", 2, 0, 150, 3, 100, "Level: 4", true},
    {"SeveralLevelsUp", 2, -130, 300, 4, 70, "Level: 5", true},
    {"OneLevelDown", 3, 150, 50, 2, 50, "Level: 3", false},
    {"SeveralLevelsDown", 3, 250, 50, 1, 50, "Level: 2", false},
    {"NeverBelowLevelZero", 1, 450, 20, 0, 350, "Level: 1", false},
};

INSTANTIATE_TEST_SUITE_P(Table, Settlement, ::testing::ValuesIn(kSettlements),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameTest, EmptyingHerMoneyAtLevelSevenWinsTheGame) {
  start();
  tick(16);
  deal_with({95, -20, 0}, 7);
  EXPECT_EQ(game().phase(), Phase::GameWon);
  EXPECT_EQ(game().level(), 8);
  EXPECT_EQ(level_text(table().level), "Level: 9");
  EXPECT_EQ(message(), "You win the game!");
  EXPECT_EQ(table().opponent_money, 0);
  EXPECT_EQ(video.url, runner.clip_buffer_path().string());
  auto cards = table().cards;
  tick(200);  // the ticks go on, but no hand is dealt
  EXPECT_EQ(game().phase(), Phase::GameWon);
  EXPECT_EQ(game().money().opponent, 0);
  EXPECT_EQ(table().cards, cards);
}

// The box is up from the deal's tick; when it closes the new game's first
// hand is dealt at once, and the title shows for its four ticks.
TEST_F(GameTest, ALostGameRestartsWhenItsBoxClosesWithTheAntesTaken) {
  start();
  tick(16);
  deal_with({0, 150, 0}, 3);
  ASSERT_EQ(window.boxes.size(), 1u);
  EXPECT_EQ(window.boxes[0].text, "You LOSE! GAME OVER.");
  EXPECT_EQ(window.boxes[0].title, "Sorry but...");
  const int clock_ticks = game().ticks();
  tick(5);  // the timer goes on while the box is up: nothing happens
  EXPECT_EQ(clock_ticks, game().ticks());
  EXPECT_TRUE(game().box_up());
  close_box();
  EXPECT_EQ(game().ticks(), 0);
  EXPECT_EQ(game().level(), 0);
  EXPECT_EQ(game().phase(), Phase::LayCardBacks);
  EXPECT_EQ(game().money(), (Money{95, 95, 10}));
  EXPECT_TRUE(table().title_visible);
  tick(3);
  EXPECT_FALSE(table().cards[0].shown);
  tick();  // the fourth tick: the clip starts and the first back is laid
  EXPECT_FALSE(table().title_visible);
  EXPECT_TRUE(table().cards[0].shown);
}

TEST_F(GameTest, TheHiddenModeWinsOnTheEighthDeal) {
  start();
  tick(16);
  enter_hidden_mode();
  for (int deal = 1; deal <= 8; ++deal) {
    play_to_deal();
    tick();
    if (deal < 8) {
      EXPECT_EQ(game().level(), deal);
      EXPECT_EQ(game().money().player, 495);
    }
  }
  EXPECT_EQ(game().phase(), Phase::GameWon);
  EXPECT_EQ(message(), "You win the game!");
}

}  // namespace
}  // namespace lumora::testing
