// Her decisions, one row each: the situation and the random numbers in, her
// action, the message and the money out.
#include "game/opponent_rules.h"

#include <cmath>
#include <map>

#include "cards/evaluator.h"
#include "cards/opponent_draw.h"
#include "hand_test_support.h"

namespace lumora::testing {
namespace {

// What she answers when she decides.
enum class Situation {
  SheOpens,
  PlayerStays,             // the player opened with a stay
  PlayerBets,              // the player opened with a bet of `bet`
  PlayerRaisesHerRaise,    // the player bet 5, she raised 5, the player raises `bet`
  PlayerBetsAfterHerStay,  // she opened with a stay, the player bets `bet`
};

struct Decision {
  const char* name;
  Round round;
  Situation situation;
  const char* hand;   // hers when she decides; the score is what she decides on
  const char* dealt;  // in the last round: hers as dealt (the draw brings `hand`)
  int bet;
  int pot;  // when she decides, her money and the player's at 100
  std::vector<double> draws;
  const char* message;
  int pot_after;
  int opponent_money_after;
  int player_money_after;
};

void PrintTo(const Decision& d, std::ostream* os) {
  *os << d.name;
}

class OpponentRules : public HandTest, public ::testing::WithParamInterface<Decision> {
 protected:
  // The first round of a hand whose last round she decides in: she bets
  // first when she is to open the last round, else the player bets 5; the
  // other side calls. Then the draw, the player changing nothing.
  void play_first_round_and_draw(const Decision& d, bool she_opens) {
    if (she_opens) {
      random.push({stake_draw(5)});
      tick();
      call();
      tick();
    } else {
      tick();
      bet(5);
      if (score(evaluate(hand_from_text(d.dealt))) > 500) {
        random.push({stake_draw(5)});  // she raises
        tick(2);
        call();
      }
      tick();
    }
    ASSERT_EQ(game().phase(), Phase::ChooseCardsToChange);
    tick(4);
    ok();
    // Her new cards are the cards of `hand` in the places she throws away.
    const Hand dealt = hand_from_text(d.dealt), wanted = hand_from_text(d.hand);
    const Discards thrown = cards_opponent_changes(dealt);
    for (int i = 0; i < kHandSize; ++i) {
      if (thrown[i]) {
        script_cards(random, card_text(wanted[i]));
      } else {
        ASSERT_EQ(dealt[i], wanted[i]) << "she keeps the card in place " << i;
      }
    }
    tick();
    ASSERT_EQ(hand_text(game().hand(Side::Opponent)), d.hand);
  }
};

TEST_P(OpponentRules, Decides) {
  const Decision& d = GetParam();
  const bool she_opens =
      d.situation == Situation::SheOpens || d.situation == Situation::PlayerBetsAfterHerStay;
  const bool last = d.round == Round::Last;
  start_hand(!she_opens, last ? d.dealt : d.hand, "QH QD 8S 6C 3D");
  if (last) play_first_round_and_draw(d, she_opens);

  // Up to the tick in which she decides; `moved` is what the player puts
  // into the pot in that tick, before her decision.
  int moved = 0;
  if (d.situation != Situation::SheOpens) {
    tick();  // the player's question (after her stay)
    ASSERT_EQ(game().panel_mode(), PanelMode::BetStayFold);
  }
  switch (d.situation) {
    case Situation::SheOpens:
      break;
    case Situation::PlayerStays:
      stay();
      break;
    case Situation::PlayerBets:
    case Situation::PlayerBetsAfterHerStay:
      bet(d.bet);
      moved = d.bet;
      break;
    case Situation::PlayerRaisesHerRaise:
      bet(5);
      random.push({stake_draw(5)});
      tick(2);
      ASSERT_EQ(message(), "I Raise  5... and you?");
      raise(d.bet);
      moved = 5 + d.bet;
      break;
  }
  arrange({100 + moved, 100, d.pot - moved}, game().level());
  for (double u : d.draws) random.push(u);
  tick();
  EXPECT_EQ(message(), d.message);
  EXPECT_EQ(game().money(), (Money{d.player_money_after, d.opponent_money_after, d.pot_after}));
  EXPECT_TRUE((random.scripted_left() == 0)) << "draws left over";
}

using enum Situation;
constexpr Round First = Round::First;
constexpr Round Last = Round::Last;

// Scores: "7D 5S 4H 3C 2C" 77, "8H 6D 5S 3C 2C" 91, "9S 7D 5H 3C 2C" 101, "KD JS 8H 5C 3H" 155, "7D
// 7S KH 4C 2C" 305.9, "KC KS 5H 5D 2H" 511.8, "7D 7S 7C KH 2C" 1006.
// clang-format off
const Decision kDecisions[] = {
    // She opens: above 300 in the first round, above 500 in the last.
    {"OpensFirstWithAPair", First, SheOpens, "7D 7S KH 4C 2C", "", 0, 10, {0.5},
     "I Bet  15... and you?", 25, 85, 100},
    {"StaysFirstWithNothing", First, SheOpens, "KD JS 8H 5C 3H", "", 0, 10, {},
     "I Stay... and you?", 10, 100, 100},
    {"OpensLastWithTwoPairs", Last, SheOpens, "KC KS 5H 5D 2H", "KC KS 5H 5D 9C", 0, 10, {0.0},
     "I Bet  5... and you?", 15, 95, 100},
    {"StaysLastWithAPair", Last, SheOpens, "7D 7S KH 4C 2C", "7D 7S 9H JC 10C", 0, 10, {},
     "I Stay... and you?", 10, 100, 100},
    // After the player's stay: at least 300 in the first round, above 100 in the last.
    {"BetsOnAStayWithAPair", First, PlayerStays, "7D 7S KH 4C 2C", "", 0, 10, {0.99},
     "I Bet  25... and you?", 35, 75, 100},
    {"StaysOnAStayWithNothing", First, PlayerStays, "KD JS 8H 5C 3H", "", 0, 10, {},
     "I Stay, then the pot stay there", 10, 100, 100},
    {"BetsLastOnAStayWithKingHigh", Last, PlayerStays, "KD JS 8H 5C 3H", "KD 2S 4D 6H 9C", 0, 10,
     {0.3}, "I Bet  10... and you?", 20, 90, 100},
    {"StaysLastOnAStayWithSevenHigh", Last, PlayerStays, "7D 5S 4H 3C 2C", "7D 2H 3S 4D 6H", 0,
     10, {}, "I Stay.", 10, 100, 100},
    // The last round's line lies between the best eight high (91) and the
    // worst nine high (101): exactly 100 would not be above it.
    {"BetsLastOnAStayWithTheLowestNineHigh", Last, PlayerStays, "9S 7D 5H 3C 2C",
     "9S 2D 4S 6D 8C", 0, 10, {0.0}, "I Bet  5... and you?", 15, 95, 100},
    {"StaysLastOnAStayWithTheBestEightHigh", Last, PlayerStays, "8H 6D 5S 3C 2C",
     "8H 2D 4S 7C 3H", 0, 10, {}, "I Stay.", 10, 100, 100},
    // After the player's bet: raise above 500; call a bet under 20; else a coin.
    {"RaisesABetWithTwoPairs", First, PlayerBets, "KC KS 5H 5D 2H", "", 25, 35, {0.45},
     "I Raise  15... and you?", 75, 60, 100},
    {"CallsABetOf15", First, PlayerBets, "KD JS 8H 5C 3H", "", 15, 25, {}, "I Call", 40, 85, 100},
    {"CallsABetOf20OnHeads", First, PlayerBets, "7D 7S KH 4C 2C", "", 20, 30, {0.49}, "I Call", 50,
     80, 100},
    {"FoldsABetOf25OnTails", Last, PlayerBets, "7D 7S KH 4C 2C", "7D 7S 9H JC 10C", 25, 35, {0.5},
     "I Fold", 0, 100, 135},
    // After the player's raise: raise while the pot is under 100, with three
    // of a kind or one chance in four; otherwise call, never fold.
    {"RaisesARaiseWithThreeOfAKind", First, PlayerRaisesHerRaise, "7D 7S 7C KH 2C", "", 10, 50,
     {0.99, 0.0}, "I Raise  5... and you?", 65, 85, 100},
    {"RaisesARaiseOnOneInFour", First, PlayerBetsAfterHerStay, "KD JS 8H 5C 3H", "", 10, 50,
     {0.2, 0.2}, "I Raise  10... and you?", 70, 80, 100},
    // She opens the last round only after betting first in the first, so
    // with a pair at least; a pair stays and then answers the bet like this.
    {"CallsARaiseOtherwise", Last, PlayerBetsAfterHerStay, "7D 7S KH 4C 2C", "7D 7S 9H JC 10C",
     10, 50, {0.25}, "I Call", 60, 90, 100},
    {"CallsEveryRaiseOnceThePotIs100", Last, PlayerRaisesHerRaise, "7D 7S 7C KH 2C",
     "7D 7S 7C 9H 10H", 10, 100, {0.0}, "I Call", 110, 90, 100},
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
      BareGame g;
      g.clock.now = 36000.0 + i;  // each game seeded anew
      g.random.push({0.1});  // the player opens
      script_cards(g.random, "7D 7S KH 4C 2C QH QD 8S 6C 3D");
      g.send(input::Start{});
      g.tick(27);
      g.press_release(0);
      g.send(input::StakeButtonPressed{bet / 5 - 1});
      g.send(input::StakeButtonReleased{bet / 5 - 1});
      g.tick();
      bool folded = g.game.table().message == "I Fold";
      (bet == 25 ? folds_big : folds_small) += folded;
    }
  }
  EXPECT_EQ(folds_small, 0);
  EXPECT_NEAR(folds_big, n / 2, n / 20);
}

}  // namespace
}  // namespace lumora::testing

namespace lumora::testing {
namespace {

// Her odds in each kind of situation, as one table: what the game draws her
// moves from and the coach weighs her hands by. Each row is read by the
// odds themselves and by draws as the game makes them (a number of the
// game's chance where she tosses her coin), whose frequencies must fall
// within their interval.
struct OddsRow {
  const char* name;
  Round round;
  Side opener;
  Facing facing;
  double score;
  int pot;
  int player_last_bet;
  std::vector<std::pair<Move, double>> moves;  // every move she may make, with its chance
};

const OddsRow kOdds[] = {
    {"OpensFirstWithAPair", Round::First, Side::Opponent, Facing::Nothing, 350, 10, 0,
     {{Move::Bets, 1}}},
    {"StaysFirstOnAPairBelow300", Round::First, Side::Opponent, Facing::Nothing, 290, 10, 0,
     {{Move::Stays, 1}}},
    {"OpensLastOnlyAboveTwoPairs", Round::Last, Side::Opponent, Facing::Nothing, 450, 10, 0,
     {{Move::Stays, 1}}},
    {"BetsOnAStayLastAbove100", Round::Last, Side::Player, Facing::Stay, 150, 10, 0,
     {{Move::Bets, 1}}},
    {"StaysOnAStayFirstBelow300", Round::First, Side::Player, Facing::Stay, 150, 10, 0,
     {{Move::Stays, 1}}},
    {"RaisesAnOpeningBetAbove500", Round::First, Side::Player, Facing::Bet, 600, 20, 10,
     {{Move::Raises, 1}}},
    {"CallsASmallOpeningBet", Round::First, Side::Player, Facing::Bet, 50, 25, 15,
     {{Move::Calls, 1}}},
    {"TossesACoinOnABigOpeningBet", Round::Last, Side::Player, Facing::Bet, 50, 30, 20,
     {{Move::Calls, 0.5}, {Move::Folds, 0.5}}},
    {"RaisesARaiseOneTimeInFour", Round::First, Side::Opponent, Facing::Raise, 400, 40, 10,
     {{Move::Raises, 0.25}, {Move::Calls, 0.75}}},
    {"AlwaysRaisesARaiseOnThreeOfAKind", Round::Last, Side::Opponent, Facing::Raise, 1100, 40, 10,
     {{Move::Raises, 1}}},
    {"CallsOnceThePotIs100", Round::Last, Side::Opponent, Facing::Raise, 1100, 100, 10,
     {{Move::Calls, 1}}},
    {"CallsABetAfterHerStay", Round::First, Side::Opponent, Facing::Bet, 200, 20, 10,
     {{Move::Raises, 0.25}, {Move::Calls, 0.75}}},
};

class HerOdds : public ::testing::TestWithParam<OddsRow> {};

TEST_P(HerOdds, AreWhatTheGameDrawsFrom) {
  const OddsRow& row = GetParam();
  const opponent::Odds odds = opponent::odds(
      {{row.round, row.opener, Side::Opponent, row.facing}, row.score, row.pot, row.player_last_bet});
  double sum = 0;
  for (Move m : {Move::Bets, Move::Stays, Move::Raises, Move::Calls, Move::Folds}) {
    double expected = 0;
    for (auto [move, chance] : row.moves)
      if (move == m) expected = chance;
    EXPECT_DOUBLE_EQ(odds.of(m), expected) << int(m);
    sum += odds.of(m);
  }
  EXPECT_DOUBLE_EQ(sum, 1);
  // She tosses her coin exactly where her move is not sure, and in every
  // answer to a raise (the game draws that number whatever it decides).
  EXPECT_EQ(odds.tosses, row.moves.size() > 1 || row.facing == Facing::Raise ||
                             (row.facing == Facing::Bet && row.opener == Side::Opponent));

  constexpr int kDraws = 20000;
  Chance chance;
  chance.seed(36000);
  std::map<Move, int> made;
  for (int i = 0; i < kDraws; ++i) ++made[odds.pick(odds.tosses ? chance.next() : 0.0)];
  for (auto [move, p] : row.moves) {
    const double margin = 4 * std::sqrt(p * (1 - p) / kDraws) + 1e-12;
    EXPECT_NEAR(double(made[move]) / kDraws, p, margin) << int(move);
  }
  int others = kDraws;
  for (auto [move, p] : row.moves) others -= made[move];
  EXPECT_EQ(others, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, HerOdds, ::testing::ValuesIn(kOdds),
                         [](const auto& info) { return std::string(info.param.name); });

// In the last round every score of a band makes the same moves as the
// band's own score, in every situation she answers: the coach judges her
// hands by band and must never disagree with her rules.
TEST(HerLastRoundBands, MoveAsTheirHands) {
  std::vector<double> scores{0, 50, 100, std::nextafter(100.0, 200.0), 300, 499.9, 500,
                             std::nextafter(500.0, 600.0), 750, 1000,
                             std::nextafter(1000.0, 2000.0), 5000, 1e7};
  for (int r = 0; r < kRanks * kSuits * 3; ++r) scores.push_back(r * 13.37);
  int situations = 0;
  for (Side opener : {Side::Player, Side::Opponent}) {
    for (Facing facing : {Facing::Nothing, Facing::Stay, Facing::Bet, Facing::Raise}) {
      for (int pot = 0; pot <= 150; pot += 5) {
        for (int bet = 0; bet <= 25; bet += 5) {
          ++situations;
          const BettingRound b{Round::Last, opener, Side::Opponent, facing};
          for (double score : scores) {
            const int band = opponent::last_round_band(score);
            ASSERT_EQ(opponent::last_round_band(opponent::band_score(band)), band);
            const opponent::Odds mine = opponent::odds({b, score, pot, bet});
            const opponent::Odds its = opponent::odds({b, opponent::band_score(band), pot, bet});
            for (Move m : {Move::Bets, Move::Stays, Move::Raises, Move::Calls, Move::Folds})
              ASSERT_EQ(mine.of(m), its.of(m)) << score << " in band " << band;
          }
        }
      }
    }
  }
  EXPECT_GT(situations, 1000);
}

// Her stake: 5 to 25 from a uniform number, each as likely as its odds say.
TEST(HerStakes, EachOfFiveAsLikely) {
  std::map<int, int> made;
  constexpr int kDraws = 50000;
  Chance chance;
  chance.seed(50000);
  for (int i = 0; i < kDraws; ++i) ++made[opponent::stake(chance.next())];
  ASSERT_EQ(made.size(), 5u);
  for (auto [stake, n] : made) {
    const double p = opponent::stake_chance(stake);
    EXPECT_DOUBLE_EQ(p, 0.2);
    EXPECT_NEAR(double(n) / kDraws, p, 4 * std::sqrt(p * (1 - p) / kDraws));
  }
  EXPECT_EQ(opponent::stake_chance(30), 0);
  EXPECT_EQ(opponent::stake(0.0), 5);
  EXPECT_EQ(opponent::stake(std::nextafter(1.0, 0.0)), 25);
}

}  // namespace
}  // namespace lumora::testing
