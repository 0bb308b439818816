// The last round's solution against a brute force written out here: every
// hand of hers one by one, her every coin toss and stake, and at each of the
// player's decisions the move worth most over all her hands still weighed
// there (he never sees which one she holds).
#include "coach/last_round.h"

#include <gtest/gtest.h>

#include "cards/card_text.h"
#include "cards/evaluator.h"

namespace lumora::testing {
namespace {

using coach::Choice;
using coach::ChoiceKind;

struct HerHand {
  double score;
  bool beaten;  // the player's hand beats it
  double weight;
};

// Money for the player at the end of the hand against the decision, summed
// over her hands with their weights (not divided).
struct Brute {
  const std::vector<HerHand>& hands;

  // `reach[i]`: the weight of her hand i times the chance of her moves so far.
  double player_to_act(const coach::LastRoundSpot& s, int paid, const std::vector<double>& reach) {
    double best = -1e300;
    for (const Choice& c : moves(s)) best = std::max(best, after_player(s, paid, reach, c));
    return best;
  }

  std::vector<Choice> moves(const coach::LastRoundSpot& s) {
    const bool answering = s.betting.facing == Facing::Bet || s.betting.facing == Facing::Raise;
    std::vector<Choice> out{{answering ? ChoiceKind::Call : ChoiceKind::Stay, 0, {}},
                            {ChoiceKind::Fold, 0, {}}};
    for (int stake = 5; stake <= 25; stake += 5)
      out.push_back({answering ? ChoiceKind::Raise : ChoiceKind::Bet, stake, {}});
    return out;
  }

  double showdown(int pot, int paid, const std::vector<double>& reach) {
    double sum = 0;
    for (std::size_t i = 0; i < hands.size(); ++i)
      sum += reach[i] * (hands[i].beaten ? pot - paid : -paid);
    return sum;
  }

  double everyone(double money, const std::vector<double>& reach) {
    double sum = 0;
    for (double r : reach) sum += r * money;
    return sum;
  }

  double after_player(coach::LastRoundSpot s, int paid, const std::vector<double>& reach,
                      const Choice& c) {
    BettingRound& b = s.betting;
    switch (c.kind) {
      case ChoiceKind::Fold:
        return everyone(-paid, reach);
      case ChoiceKind::Call:
        return showdown(s.pot + s.opponent_last_bet, paid + s.opponent_last_bet, reach);
      case ChoiceKind::Stay:
        if (b.facing == Facing::Stay) return showdown(s.pot, paid, reach);
        s.player_last_bet = 0;
        b.facing = Facing::Stay;
        break;
      case ChoiceKind::Bet:
        s.pot += c.stake;
        paid += c.stake;
        s.player_last_bet = c.stake;
        b.facing = Facing::Bet;
        break;
      case ChoiceKind::Raise:
        s.pot += s.opponent_last_bet + c.stake;
        paid += s.opponent_last_bet + c.stake;
        s.player_last_bet = c.stake;
        b.facing = Facing::Raise;
        break;
      default:
        ADD_FAILURE();
        return 0;
    }
    b.to_act = Side::Opponent;
    return her_turn(s, paid, reach);
  }

  // Her turn, one hand of hers at a time: she makes each move her rules give
  // that hand, with its chance, each stake with its own.
  double her_turn(const coach::LastRoundSpot& s, int paid, const std::vector<double>& reach) {
    // Her moves split her hands; the player then decides once for all the
    // hands that made the same move with the same stake.
    double sum = 0;
    for (Move move : {Move::Bets, Move::Stays, Move::Raises, Move::Calls, Move::Folds}) {
      std::vector<double> next(hands.size());
      bool any = false;
      for (std::size_t i = 0; i < hands.size(); ++i) {
        const opponent::Odds o =
            opponent::odds({s.betting, hands[i].score, s.pot, s.player_last_bet});
        next[i] = reach[i] * o.of(move);
        any = any || o.of(move) > 0;
      }
      if (!any) continue;
      if (move == Move::Folds) {
        sum += everyone(s.pot - paid, next);
      } else if (move == Move::Calls) {
        sum += showdown(s.pot + s.player_last_bet, paid, next);
      } else if (move == Move::Stays) {
        if (s.betting.facing == Facing::Stay) {
          sum += showdown(s.pot, paid, next);
        } else {
          coach::LastRoundSpot t = s;
          t.opponent_last_bet = 0;
          t.betting = {Round::Last, s.betting.opener, Side::Player, Facing::Stay};
          sum += player_to_act(t, paid, next);
        }
      } else {
        for (int stake = 5; stake <= 25; stake += 5) {
          coach::LastRoundSpot t = s;
          t.pot += stake + (move == Move::Raises ? s.player_last_bet : 0);
          t.opponent_last_bet = stake;
          t.betting = {Round::Last, s.betting.opener, Side::Player,
                       move == Move::Raises ? Facing::Raise : Facing::Bet};
          std::vector<double> staked = next;
          for (double& r : staked) r *= 0.2;
          sum += player_to_act(t, paid, staked);
        }
      }
    }
    return sum;
  }
};

// Her hands: scores across her bands, some the player's hand beats.
std::vector<HerHand> her_hands(const Hand& player) {
  const char* const texts[] = {"2C 5D 7H 9S JC", "3C 3D 8H 10S QC", "4H 4S 6D 6C KD",
                               "9C 9D 9H 2S 5C", "8C 8D 8H 8S AC",  "10D JD QD KD AD",
                               "2D 3H 4C 5S 7D", "KC KH 2H 6S 7C",  "AS AD 3S 5H 9D"};
  const HandRank mine = evaluate(player);
  std::vector<HerHand> out;
  double weight = 1;
  for (const char* t : texts) {
    const Hand h = hand_from_text(t);
    out.push_back({score(evaluate(h)), compare(mine, evaluate(h)) > 0, weight});
    weight = weight * 1.7 - 0.3;  // unequal weights
  }
  return out;
}

struct Case {
  const char* name;
  const char* player;
  coach::LastRoundSpot spot;
};

class LastRound : public ::testing::TestWithParam<Case> {};

TEST_P(LastRound, EqualsTheBruteForce) {
  const Case& c = GetParam();
  const std::vector<HerHand> hands = her_hands(hand_from_text(c.player));
  coach::ByBand weights{};
  double total = 0;
  for (const HerHand& h : hands) {
    weights[opponent::last_round_band(h.score)][h.beaten] += h.weight;
    total += h.weight;
  }
  Brute brute{hands};
  const std::vector<Choice> choices = brute.moves(c.spot);
  const std::vector<coach::Worth> worth = coach::last_round_worth(c.spot, weights, choices);
  ASSERT_EQ(worth.size(), choices.size());
  std::vector<double> reach;
  for (const HerHand& h : hands) reach.push_back(h.weight);
  for (std::size_t i = 0; i < choices.size(); ++i) {
    const double expected = brute.after_player(c.spot, 0, reach, choices[i]) / total;
    EXPECT_NEAR(coach::weighted(worth[i].money, weights), expected, 1e-9)
        << coach::choice_text(choices[i]);
  }
}

constexpr BettingRound kPlayerOpens{Round::Last, Side::Player, Side::Player, Facing::Nothing};
constexpr BettingRound kAfterHerStay{Round::Last, Side::Opponent, Side::Player, Facing::Stay};
constexpr BettingRound kAfterHerBet{Round::Last, Side::Opponent, Side::Player, Facing::Bet};
constexpr BettingRound kAfterHerRaise{Round::Last, Side::Player, Side::Player, Facing::Raise};

const Case kCases[] = {
    {"OpensWithAPairOfTens", "10C 10H 4D 7S KS", {kPlayerOpens, 40, 0, 0}},
    {"OpensWithKingHigh", "KS 2C 5H 8D 9C", {kPlayerOpens, 60, 0, 0}},
    {"AfterHerStayWithTwoPairs", "QC QH 5D 5S 2H", {kAfterHerStay, 50, 0, 0}},
    {"AnswersHerBetWithAFlush", "2H 6H 9H JH KH", {kAfterHerBet, 65, 0, 15}},
    {"AnswersHerRaiseNearTheTop", "AC AH 7D 4S 3C", {kAfterHerRaise, 90, 10, 20}},
    {"AnswersHerRaiseAtTheTop", "6C 6H 6D JS 3C", {kAfterHerRaise, 120, 5, 25}},
};

INSTANTIATE_TEST_SUITE_P(Positions, LastRound, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Staying when it is free is never worth less than folding: the player may
// still fold if she bets.
TEST(LastRoundChoices, AFreeStayIsWorthAtLeastAFold) {
  for (const char* player : {"2C 5D 7H 9S JC", "KS 2C 5H 8D 9C", "QC QH 5D 5S 2H"}) {
    const std::vector<HerHand> hands = her_hands(hand_from_text(player));
    coach::ByBand weights{};
    for (const HerHand& h : hands)
      weights[opponent::last_round_band(h.score)][h.beaten] += h.weight;
    for (const BettingRound& b : {kPlayerOpens, kAfterHerStay}) {
      const std::vector<coach::Worth> w = coach::last_round_worth(
          {b, 30, 0, 0}, weights, {{ChoiceKind::Stay, 0, {}}, {ChoiceKind::Fold, 0, {}}});
      EXPECT_GE(coach::weighted(w[0].money, weights), coach::weighted(w[1].money, weights))
          << player;
    }
  }
}

}  // namespace
}  // namespace lumora::testing
