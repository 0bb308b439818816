// The deck of one hand: which of the 52 cards have left it. A card is drawn
// by picking a random rank and a random suit until the pair is still in the
// deck, so every card left is equally likely.
#pragma once

#include <array>

#include "base/random.h"
#include "cards/card.h"

namespace lumora {

class Deck {
 public:
  // Every card back in the deck.
  void gather() { out_ = {}; }
  bool is_out(Card c) const { return out_[c.rank][c.suit]; }
  void take_out(Card c) { out_[c.rank][c.suit] = true; }

  // A card still in the deck; the rank is drawn before the suit, and both
  // are drawn again while the pair is out. The deck is not touched.
  Card draw_free(RandomSource& random) const;
  // Draws a card and takes it out of the deck.
  Card deal(RandomSource& random);

  friend bool operator==(const Deck&, const Deck&) = default;

 private:
  std::array<std::array<bool, kSuits>, kRanks> out_{};
};

}  // namespace lumora
