// Thousands of hands against a random player, the game checked after
// every tick.
#include "self_play.h"

#include <gtest/gtest.h>

namespace lumora::testing {
namespace {

TEST(SelfPlay, ManySeedsPlayWithoutAFault) {
  long long hands = 0;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    sim::SelfPlay play(seed * 7919);
    play.play_hands(600);
    hands += play.summary().hands;
    for (const auto& fault : play.faults()) ADD_FAILURE() << "seed " << seed << ": " << fault;
    const auto& s = play.summary();
    EXPECT_GT(s.showdowns_won_by_player + s.showdowns_won_by_opponent, 0);
    EXPECT_GT(s.player_folds + s.opponent_folds, 0);
  }
  EXPECT_EQ(hands, 12 * 600);
}

TEST(SelfPlay, GamesAreWonAndLostAndTheSameSeedPlaysTheSame) {
  sim::SelfPlay a(99), b(99);
  a.play_games(60);
  b.play_games(60);
  EXPECT_TRUE(a.faults().empty());
  EXPECT_EQ(a.summary().hands, b.summary().hands);
  EXPECT_EQ(a.summary().ticks, b.summary().ticks);
  EXPECT_EQ(a.summary().highest_level, b.summary().highest_level);
  EXPECT_EQ(a.summary().games_won + a.summary().games_lost, 60);
}

// The hidden mode climbs a level a hand: a random player then wins games.
TEST(SelfPlay, WinningAGameStartsANewOne) {
  sim::SelfPlay play(5);
  play.enter_hidden_mode();
  play.play_games(3);
  EXPECT_EQ(play.summary().games_won, 3);
  EXPECT_EQ(play.summary().highest_level.at(8), 3);
  EXPECT_TRUE(play.faults().empty());
}

}  // namespace
}  // namespace lumora::testing
