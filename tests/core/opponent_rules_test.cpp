// Her decisions, one row each: the situation and the random numbers in, her
// action, the message and the money out.
#include "hand_test_support.h"

namespace lumora::testing {
namespace {

struct Decision {
  const char* name;
  Phase phase;
  int player_opens_first;
  int player_opens_last;
  bool player_opened;
  const char* hand;  // hers; the score is what she decides on
  int player_last_bet;
  int pot;
  std::vector<double> draws;
  const char* message;
  int pot_after;
  int opponent_money_after;
  int player_money_after;
};

void PrintTo(const Decision& d, std::ostream* os) {
  *os << d.name;
}

class OpponentRules : public GameTest, public ::testing::WithParamInterface<Decision> {};

TEST_P(OpponentRules, Decides) {
  const Decision& d = GetParam();
  load();
  GameRecord& r = game.rec;
  r.ticks = 100;  // past the start of the game: every tick reaches the phases
  r.phase = d.phase;
  r.player_opens_first = d.player_opens_first;
  r.player_opens_last = d.player_opens_last;
  r.player_opened = d.player_opened;
  ASSERT_TRUE(set_hand(r, kOpponent, d.hand));
  ASSERT_TRUE(set_hand(r, kPlayer, "QH QD 8S 6C 3D"));
  r.player_last_bet = d.player_last_bet;
  r.pot = d.pot;
  r.opponent_money = 100;
  r.player_money = 100;
  random.strict = true;
  random.script.assign(d.draws.begin(), d.draws.end());
  tick();
  EXPECT_EQ(message(), d.message);
  EXPECT_EQ(r.pot, d.pot_after);
  EXPECT_EQ(r.opponent_money, d.opponent_money_after);
  EXPECT_EQ(r.player_money, d.player_money_after);
  EXPECT_TRUE(random.script.empty()) << "draws left over";
}

// Scores: "7D 5S 4H 3C 2C" 77, "8H 6D 5S 3C 2C" 91, "9S 7D 5H 3C 2C" 101, "KD JS 8H 5C 3H" 155, "7D
// 7S KH 4C 2C" 305.9, "KC KS 5H 5D 2H" 511.8, "7D 7S 7C KH 2C" 1006.
const Decision kDecisions[] = {
    // She opens: above 300 in the first round, above 500 in the last.
    {"OpensFirstWithAPair",
     Phase::OpponentOpensFirstRound,
     0,
     0,
     false,
     "7D 7S KH 4C 2C",
     0,
     10,
     {0.5},
     "I Bet  15... and you?",
     25,
     85,
     100},
    {"StaysFirstWithNothing",
     Phase::OpponentOpensFirstRound,
     0,
     0,
     false,
     "KD JS 8H 5C 3H",
     0,
     10,
     {},
     "I Stay... and you?",
     10,
     100,
     100},
    {"OpensLastWithTwoPairs",
     Phase::OpponentOpensLastRound,
     0,
     0,
     false,
     "KC KS 5H 5D 2H",
     0,
     10,
     {0.0},
     "I Bet  5... and you?",
     15,
     95,
     100},
    {"StaysLastWithAPair",
     Phase::OpponentOpensLastRound,
     0,
     0,
     false,
     "7D 7S KH 4C 2C",
     0,
     10,
     {},
     "I Stay... and you?",
     10,
     100,
     100},
    // After the player's stay: at least 300 in the first round, above 100 in the last.
    {"BetsOnAStayWithAPair",
     Phase::OpponentAnswersPlayerOpeningFirstRound,
     1,
     0,
     false,
     "7D 7S KH 4C 2C",
     0,
     10,
     {0.99},
     "I Bet  25... and you?",
     35,
     75,
     100},
    {"StaysOnAStayWithNothing",
     Phase::OpponentAnswersPlayerOpeningFirstRound,
     1,
     0,
     false,
     "KD JS 8H 5C 3H",
     0,
     10,
     {},
     "I Stay, then the pot stay there",
     10,
     100,
     100},
    {"BetsLastOnAStayWithKingHigh",
     Phase::OpponentAnswersPlayerOpeningLastRound,
     0,
     1,
     false,
     "KD JS 8H 5C 3H",
     0,
     10,
     {0.3},
     "I Bet  10... and you?",
     20,
     90,
     100},
    {"StaysLastOnAStayWithSevenHigh",
     Phase::OpponentAnswersPlayerOpeningLastRound,
     0,
     1,
     false,
     "7D 5S 4H 3C 2C",
     0,
     10,
     {},
     "I Stay.",
     10,
     100,
     100},
    // The last round's line lies between the best eight high (91) and the
    // worst nine high (101): exactly 100 would not be above it.
    {"BetsLastOnAStayWithTheLowestNineHigh",
     Phase::OpponentAnswersPlayerOpeningLastRound,
     0,
     1,
     false,
     "9S 7D 5H 3C 2C",
     0,
     10,
     {0.0},
     "I Bet  5... and you?",
     15,
     95,
     100},
    {"StaysLastOnAStayWithTheBestEightHigh",
     Phase::OpponentAnswersPlayerOpeningLastRound,
     0,
     1,
     false,
     "8H 6D 5S 3C 2C",
     0,
     10,
     {},
     "I Stay.",
     10,
     100,
     100},
    // After the player's bet: raise above 500; call a bet under 20; else a coin.
    {"RaisesABetWithTwoPairs",
     Phase::OpponentAnswersPlayerOpeningFirstRound,
     1,
     0,
     true,
     "KC KS 5H 5D 2H",
     25,
     35,
     {0.45},
     "I Raise  15... and you?",
     75,
     60,
     100},
    {"CallsABetOf15",
     Phase::OpponentAnswersPlayerOpeningFirstRound,
     1,
     0,
     true,
     "KD JS 8H 5C 3H",
     15,
     25,
     {},
     "I Call",
     40,
     85,
     100},
    {"CallsABetOf20OnHeads",
     Phase::OpponentAnswersPlayerOpeningFirstRound,
     1,
     0,
     true,
     "7D 7S KH 4C 2C",
     20,
     30,
     {0.49},
     "I Call",
     50,
     80,
     100},
    {"FoldsABetOf25OnTails",
     Phase::OpponentAnswersPlayerOpeningLastRound,
     0,
     1,
     true,
     "7D 7S KH 4C 2C",
     25,
     35,
     {0.5},
     "I Fold",
     0,
     100,
     135},
    // After the player's raise: raise while the pot is under 100, with three
    // of a kind or one chance in four; otherwise call, never fold.
    {"RaisesARaiseWithThreeOfAKind",
     Phase::OpponentAnswersRaiseAfterPlayerOpenedFirstRound,
     1,
     0,
     false,
     "7D 7S 7C KH 2C",
     10,
     50,
     {0.99, 0.0},
     "I Raise  5... and you?",
     65,
     85,
     100},
    {"RaisesARaiseOnOneInFour",
     Phase::OpponentAnswersBetAfterOpponentOpenedFirstRound,
     0,
     0,
     false,
     "KD JS 8H 5C 3H",
     10,
     50,
     {0.2, 0.2},
     "I Raise  10... and you?",
     70,
     80,
     100},
    {"CallsARaiseOtherwise",
     Phase::OpponentAnswersBetAfterOpponentOpenedLastRound,
     0,
     0,
     false,
     "KD JS 8H 5C 3H",
     10,
     50,
     {0.25},
     "I Call",
     60,
     90,
     100},
    {"CallsEveryRaiseOnceThePotIs100",
     Phase::OpponentAnswersRaiseAfterPlayerOpenedLastRound,
     0,
     1,
     false,
     "7D 7S 7C KH 2C",
     10,
     100,
     {0.0},
     "I Call",
     110,
     90,
     100},
};

INSTANTIATE_TEST_SUITE_P(Table, OpponentRules, ::testing::ValuesIn(kDecisions),
                         [](const auto& info) { return std::string(info.param.name); });

// Against a big bet with a weak hand she folds about half the time, and
// never against a small one.
TEST(OpponentRulesOverMany, FoldsHalfTheBigBetsAndNoSmallOnes) {
  int folds_big = 0, folds_small = 0;
  const int n = 4000;
  for (int i = 0; i < n; ++i) {
    for (int bet : {10, 25}) {
      FakePlayer v, m, f;
      FakeFullScreen fs;
      FakeWindow w;
      FakeResources res;
      FakeClock c;
      TestRandom random;
      random.engine.seed(i);
      TempDir dir;
      Game g{Ports{v, m, f, fs, w, res, c, random, dir.path(), dir.path()}};
      g.rec.ticks = 100;
      g.rec.phase = Phase::OpponentAnswersPlayerOpeningFirstRound;
      g.rec.player_opens_first = 1;
      g.rec.player_opened = true;
      set_hand(g.rec, kOpponent, "7D 7S KH 4C 2C");
      set_hand(g.rec, kPlayer, "QH QD 8S 6C 3D");
      g.rec.player_last_bet = bet;
      g.tick();
      bool folded = g.table.message.caption == "I Fold";
      (bet == 25 ? folds_big : folds_small) += folded;
    }
  }
  EXPECT_EQ(folds_small, 0);
  EXPECT_NEAR(folds_big, n / 2, n / 20);
}

}  // namespace
}  // namespace lumora::testing
