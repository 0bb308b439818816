// The deck: 52 flags in the game record telling which cards have left it in
// this hand. A card is drawn by picking a random rank and a random suit until
// the pair is still in the deck, so every card left is equally likely.
#pragma once

#include "base/random.h"
#include "base/record.h"

namespace lumora {

struct Card {
  int rank = 0;
  int suit = 0;
  friend bool operator==(const Card&, const Card&) = default;
};

// The picture of a card: its cell on the card-face sheet.
constexpr int card_cell(int rank, int suit) {
  return 13 * suit + rank;
}

// A card still in the deck; the rank is drawn before the suit, and both are
// drawn again while the pair is out. The deck is never touched.
Card draw_free_card(const GameRecord& r, RandomSource& random);

// Deals five cards to the opponent, then five to the player, flagging each.
// Expects a freshly cleared deck.
void deal_hands(GameRecord& r, RandomSource& random);

// Replaces the opponent's cards marked with rank -1 (counted in
// `opponent_changed`), then the player's positions marked in `change_marks`.
void replace_changed_cards(GameRecord& r, RandomSource& random);

}  // namespace lumora
