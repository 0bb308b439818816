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
  const char* clip_label;  // level_label after; "" when no clip was loaded
  bool rose;
};

void PrintTo(const Settle& s, std::ostream* os) {
  *os << s.name;
}

class Settlement : public GameTest, public ::testing::WithParamInterface<Settle> {};

TEST_P(Settlement, SettlesAtTheDeal) {
  const Settle& c = GetParam();
  load();
  tick(16);
  game.table.level_label.caption = "";
  game.rec.phase = Phase::Deal;
  game.rec.level = c.level;
  game.rec.opponent_money = c.opponent;
  game.rec.player_money = c.player;
  game.rec.level_rose = !c.rose;
  tick();
  EXPECT_EQ(game.rec.level, c.level_after);
  EXPECT_EQ(game.rec.opponent_money, c.opponent_after - 5);
  EXPECT_EQ(game.table.level_label.caption, c.clip_label);
  if (*c.clip_label) {
    EXPECT_EQ(game.rec.level_rose, c.rose);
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
  load();
  tick(16);
  game.rec.phase = Phase::Deal;
  game.rec.level = 7;
  game.rec.opponent_money = -20;
  tick();
  EXPECT_EQ(game.rec.phase, Phase::GameWon);
  EXPECT_EQ(game.rec.level, 8);
  EXPECT_EQ(game.table.level_label.caption, "Level: 9");
  EXPECT_EQ(message(), "You win the game!");
  EXPECT_EQ(game.table.opponent_money_label.caption, "0");
  EXPECT_EQ(video.url, game.video_buffer_path().string());
  auto cards = game.table.player_cards;
  tick(200);  // the ticks go on, but no hand is dealt
  EXPECT_EQ(game.rec.phase, Phase::GameWon);
  EXPECT_EQ(game.rec.opponent_money, 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(game.table.player_cards[i].visible, cards[i].visible);
}

TEST_F(GameTest, ALostGameRestartsInTheSameTickWithTheAntesTaken) {
  load();
  tick(16);
  int clock_ticks = 0;
  window.while_box_open = [&] {
    clock_ticks = game.rec.ticks;
    tick(5);  // the timer goes on while the box is open: nothing happens
  };
  game.rec.phase = Phase::Deal;
  game.rec.level = 3;
  game.rec.opponent_money = 150;
  game.rec.player_money = 0;
  game.rec.pot = 0;
  tick();
  ASSERT_EQ(window.boxes.size(), 1u);
  EXPECT_EQ(window.boxes[0].text, "You LOSE! GAME OVER.");
  EXPECT_EQ(window.boxes[0].title, "Sorry but...");
  EXPECT_EQ(clock_ticks, 17);
  EXPECT_EQ(game.rec.ticks, 0);
  EXPECT_EQ(game.rec.level, 0);
  EXPECT_EQ(game.rec.phase, Phase::LayCardBacks);
  EXPECT_EQ(game.rec.pot, 10);
  EXPECT_EQ(game.rec.player_money, 95);
  EXPECT_EQ(game.rec.opponent_money, 95);
  EXPECT_TRUE(game.table.title_visible);
  tick(3);
  EXPECT_FALSE(game.table.player_cards[0].visible);
  tick();  // the fourth tick: the clip starts and the first back is laid
  EXPECT_FALSE(game.table.title_visible);
  EXPECT_TRUE(game.table.player_cards[0].visible);
}

TEST_F(GameTest, TheHiddenModeWinsOnTheEighthDeal) {
  load();
  tick(16);
  game.win.climbing_mode = true;
  for (int deal = 1; deal <= 8; ++deal) {
    game.rec.phase = Phase::Deal;
    tick();
    if (deal < 8) {
      EXPECT_EQ(game.rec.level, deal);
      EXPECT_EQ(game.rec.player_money, 495);
    }
  }
  EXPECT_EQ(game.rec.phase, Phase::GameWon);
  EXPECT_EQ(message(), "You win the game!");
}

}  // namespace
}  // namespace lumora::testing
