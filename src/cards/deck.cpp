#include "cards/deck.h"

namespace lumora {

// The numbers are in [0, 1): cutting off the fraction is rounding down.
Card Deck::draw_free(RandomSource& random) const {
  for (;;) {
    int rank = static_cast<int>(random.next() * kRanks);
    int suit = static_cast<int>(random.next() * kSuits);
    if (!out_[rank][suit]) return {rank, suit};
  }
}

Card Deck::deal(RandomSource& random) {
  Card c = draw_free(random);
  take_out(c);
  return c;
}

}  // namespace lumora
