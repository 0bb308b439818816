#include "cards/deck.h"

#include <cmath>

namespace lumora {

Card Deck::draw_free(RandomSource& random) const {
  for (;;) {
    int rank = static_cast<int>(std::floor(random.next() * kRanks));
    int suit = static_cast<int>(std::floor(random.next() * kSuits));
    if (!out_[rank][suit]) return {rank, suit};
  }
}

Card Deck::deal(RandomSource& random) {
  Card c = draw_free(random);
  take_out(c);
  return c;
}

}  // namespace lumora
