#include "cards/deck.h"

#include <cmath>

namespace lumora {

namespace {

Card deal_one(GameRecord& r, RandomSource& random) {
  Card c = draw_free_card(r, random);
  r.dealt[c.rank][c.suit] = 1;
  return c;
}

}  // namespace

Card draw_free_card(const GameRecord& r, RandomSource& random) {
  for (;;) {
    int rank = static_cast<int>(std::floor(random.next() * kRanks));
    int suit = static_cast<int>(std::floor(random.next() * kSuits));
    if (r.dealt[rank][suit] != 1) return {rank, suit};
  }
}

void deal_hands(GameRecord& r, RandomSource& random) {
  for (int i = 0; i < kHandSize; ++i) {
    Card c = deal_one(r, random);
    r.opponent_rank[i] = c.rank;
    r.opponent_suit[i] = c.suit;
  }
  for (int i = 0; i < kHandSize; ++i) {
    Card c = deal_one(r, random);
    r.player_rank[i] = c.rank;
    r.player_suit[i] = c.suit;
  }
}

void replace_changed_cards(GameRecord& r, RandomSource& random) {
  r.opponent_changed = 0;
  for (int i = 0; i < kHandSize; ++i) {
    if (r.opponent_rank[i] != -1) continue;
    Card c = deal_one(r, random);
    ++r.opponent_changed;
    r.opponent_rank[i] = c.rank;
    r.opponent_suit[i] = c.suit;
  }
  for (int i = 0; i < kHandSize; ++i) {
    if (r.change_marks[i] != 1) continue;
    Card c = deal_one(r, random);
    r.player_rank[i] = c.rank;
    r.player_suit[i] = c.suit;
  }
}

}  // namespace lumora
