// How the opponent decides in the betting, on her hand's score: the same
// rules the game plays by (`odds`), and what the coach reads to judge how
// likely a hand of hers is, given what she did.
#pragma once

#include <array>

#include "game/betting_round.h"
#include "game/history.h"
#include "table/table_model.h"

namespace lumora {

namespace opponent {

// Her thresholds on her hand's score: above 100 at least a nine high, above
// 300 at least a pair, above 500 two pairs, above 1000 three of a kind.
inline constexpr double kNineHigh = 100;
inline constexpr double kPair = 300;
inline constexpr double kTwoPairs = 500;
inline constexpr double kThreeOfAKind = 1000;

// She opens a round with a bet, or stays.
constexpr bool opens_with_a_bet(double score, Round round) {
  return score > (round == Round::First ? kPair : kTwoPairs);
}
// After the player opened with a stay, she bets, or stays too.
constexpr bool bets_on_a_stay(double score, Round round) {
  return round == Round::First ? score >= kPair : score > kNineHigh;
}
// Her answer to the player's opening bet: a raise on a strong hand; a call
// of a small bet; a coin toss between calling and folding a big one.
constexpr bool raises_an_opening_bet(double score) {
  return score > kTwoPairs;
}
constexpr bool calls_an_opening_bet_for_sure(int bet) {
  return bet < 20;
}
// Her answer to a raise, or to a bet made after she stayed: she never folds,
// raises on a very strong hand or one time in four, and stops raising once
// the pot reaches 100 (or when the player put nothing in), so every exchange
// ends.
constexpr bool may_raise_again(int pot, int player_last_bet) {
  return pot < 100 && player_last_bet > 0;
}
constexpr bool raises_again_for_sure(double score) {
  return score > kThreeOfAKind;
}
inline constexpr int kRaiseAgainOneIn = 4;
// Her stakes: those of the stake buttons, 5 to 25, each as likely.
inline constexpr int kStakeChoices = kStakeButtons;

// A situation she answers in the betting: the round as she finds it, her
// hand's score, the pot and the player's last bet.
struct Situation {
  BettingRound betting;
  double score = 0;
  int pot = 0;
  int player_last_bet = 0;
};

// Her moves in a situation, each with its probability, the one place her
// rules are written: the game draws her move from them, the coach weighs
// her possible hands by them. Where she tosses a coin (`tosses`), the game
// draws a uniform number u and she makes the first move whose running sum
// of probabilities passes u; else she makes the move of probability 1.
struct Odds {
  struct Option {
    Move move = Move::Stays;
    double chance = 0;
  };
  std::array<Option, 2> options{};
  int count = 0;
  bool tosses = false;

  // The probability of `move` here.
  double of(Move move) const;
  // Her move for the coin's number `u` (any number where she tosses none).
  Move pick(double u) const;
};
Odds odds(const Situation& s);

// In the last round her moves change only where her score passes one of
// her thresholds: every hand in one band (a score up to 100, up to 500, up
// to 1000, above) makes the same moves with the same odds.
inline constexpr int kLastRoundBands = 4;
int last_round_band(double score);
// A score in band `band`, standing for all of them.
double band_score(int band);

// Her stake for a bet or a raise, from a uniform number in [0, 1).
int stake(double u);
// The probability of each stake she may choose.
double stake_chance(int stake);

}  // namespace opponent

}  // namespace lumora
