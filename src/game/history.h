// What happened in a hand, move by move: the antes, who opened each round,
// every bet, raise, call, stay and fold with its amount, the cards each side
// changed, both hands at the showdown and who took the pot. Kept for this
// hand and the last one, long after the message line has moved on.
#pragma once

#include <string>
#include <vector>

#include "cards/card.h"
#include "game/betting_round.h"

namespace lumora {

enum class Move {
  Antes,   // amount: each side's ante
  Opens,   // round: which round the side opens
  Bets,    // amount
  Raises,  // amount: the raise on top of the call
  Calls,   // amount
  Stays,
  Folds,
  Changes,   // amount: how many cards
  Shows,     // hand
  TakesPot,  // amount: the pot
  PotStays,  // both stayed: the pot waits for the next hand
};

struct HandEvent {
  Move move = Move::Antes;
  Side side = Side::Player;
  int amount = 0;
  // Shows: the hand shown. Changes of the player's: the hand before the draw.
  Hand hand{};
  // The round as the move found it (for every move: which round a side
  // opens), the pot and the player's last bet just before the move.
  BettingRound betting{};
  int pot_before = 0;
  int player_last_bet = 0;
  friend bool operator==(const HandEvent&, const HandEvent&) = default;
};

using HandHistory = std::vector<HandEvent>;

// One line of the history in words: "Antes: 5 each", "You open the first
// round", "She bets 15", "You raise 10", "She changes 3 cards", "Her hand:
// KH KD 7S 4C 2C, pair of kings", "You take the pot of 40".
std::string history_line(const HandEvent& e);

}  // namespace lumora
