// How the opponent decides in the betting, on her hand's score: the same
// rules the game plays by, and what the coach reads to judge how likely a
// hand of hers is, given what she did.
#pragma once

#include "game/betting_round.h"

namespace lumora {

// Her thresholds on her hand's score: above 100 at least a nine high, above
// 300 at least a pair, above 500 two pairs, above 1000 three of a kind.
namespace opponent {

// She opens a round with a bet, or stays.
constexpr bool opens_with_a_bet(double score, Round round) {
  return score > (round == Round::First ? 300 : 500);
}
// After the player opened with a stay, she bets, or stays too.
constexpr bool bets_on_a_stay(double score, Round round) {
  return round == Round::First ? score >= 300 : score > 100;
}
// Her answer to the player's opening bet: a raise on a strong hand; a call
// of a small bet; a coin toss between calling and folding a big one.
constexpr bool raises_an_opening_bet(double score) {
  return score > 500;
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
  return score > 1000;
}
inline constexpr int kRaiseAgainOneIn = 4;
// Her stakes: 5 to 25, each as likely.
inline constexpr int kStakeChoices = 5;

}  // namespace opponent

}  // namespace lumora
