#include "cards/evaluator.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <string_view>

namespace lumora {

namespace {

// The value a rank has in scores: the ace counts 13, above the king.
constexpr int kAceHigh = 13;
constexpr int high_value(int rank) {
  return rank == 0 ? kAceHigh : rank;
}
constexpr int rank_of(int value) {
  return value == kAceHigh ? 0 : value;
}

// Five bits in a row: the values a sequence covers.
constexpr unsigned kRun = 0x1F;

// Everything the nine categories are decided on, gathered from the five
// cards. Values are high values (1..13); `present` has bit v set
// when a card of value v is in the hand.
struct Tally {
  std::array<int, kAceHigh + 1> count{};
  unsigned present = 0;
  bool one_suit = true;
  int four = 0;        // value of four of a kind, 0 if none
  int three = 0;       // value of three of a kind, 0 if none
  int pair_cards = 0;  // cards in pairs: 0, 2 or 4
  int high_pair = 0;   // value of the higher pair, 0 if none
};

Tally tally(const HandArray& rank, const HandArray& suit) {
  Tally t;
  for (int i = 0; i < kHandSize; ++i) {
    int v = high_value(rank[i]);
    ++t.count[v];
    t.present |= 1u << v;
    t.one_suit = t.one_suit && suit[i] == suit[0];
  }
  for (int i = 0; i < kHandSize; ++i) {
    int v = high_value(rank[i]);
    switch (t.count[v]) {
      case 4:
        t.four = v;
        break;
      case 3:
        t.three = v;
        break;
      case 2:
        ++t.pair_cards;
        t.high_pair = std::max(t.high_pair, v);
        break;
    }
  }
  return t;
}

// The top of the sequence the values of a hand form, or 0 if they form none
// (as when two cards share a rank). The ace counts high only beside a king;
// otherwise it sits below the two, so ace-two-three-four-five runs to a top
// of 4 (the five) and king-ace-two-three-four is no sequence at all.
int sequence_top(unsigned present) {
  constexpr unsigned kKing = 1u << 12;
  constexpr unsigned kAce = 1u << kAceHigh;
  if (!(present & kKing) && (present & kAce)) present = (present & ~kAce) | 1u;
  if (std::popcount(present) != kHandSize) return 0;
  int low = std::countr_zero(present);
  return (present >> low) == kRun ? low + 4 : 0;
}

// The best (lowest numbered) suit among the cards of one rank.
int best_suit(const HandArray& rank, const HandArray& suit, int of_rank) {
  int best = kSuits + 1;
  for (int i = 0; i < kHandSize; ++i) {
    if (rank[i] == of_rank) best = std::min(best, suit[i]);
  }
  return best;
}

// The suit of the first card of one rank.
int suit_of(const HandArray& rank, const HandArray& suit, int of_rank) {
  for (int i = 0; i < kHandSize; ++i) {
    if (rank[i] == of_rank) return suit[i];
  }
  return 0;
}

[[maybe_unused]] bool distinct_cards(const HandArray& rank, const HandArray& suit) {
  std::uint64_t seen = 0;
  for (int i = 0; i < kHandSize; ++i) {
    if (rank[i] < 0 || rank[i] >= kRanks || suit[i] < 0 || suit[i] >= kSuits) return false;
    std::uint64_t card = std::uint64_t{1} << (kSuits * rank[i] + suit[i]);
    if (seen & card) return false;
    seen |= card;
  }
  return true;
}

void result(GameRecord& r, double score, std::string_view name) {
  r.hand_score = score;
  r.hand_name.assign(name.data(), name.size());
}

}  // namespace

void copy_hand_for_evaluation(GameRecord& r, int side) {
  if (side == kOpponent) {
    r.evaluated_rank = r.opponent_rank;
    r.evaluated_suit = r.opponent_suit;
  } else if (side == kPlayer) {
    r.evaluated_rank = r.player_rank;
    r.evaluated_suit = r.player_suit;
  }
}

// Names and scores the working copy of a side's hand. The categories are
// tried from the best down and the first that fits decides, except that a
// plain sequence is looked for after the pairs (it holds none, so that order
// changes nothing). A score is its category's base plus what breaks ties
// inside the category; the ranges never overlap, so callers compare hands by
// comparing scores:
//
//   "Real stair"       10000 x (4 - suit) + top                        10004 .. 40013
//   "Poker"            9000 + value of the four                        9001 .. 9013
//   "Full"             7000 + value of the three                       7001 .. 7013
//   "Color"            5000 + 100 x (3 - suit) + highest value         5006 .. 5313
//   "Stair"            2000 + 13 x top - suit of the top card          2049 .. 2169
//   "Three of a kind"  1000 + value of the three                       1001 .. 1013
//   "Double pair"      500 + higher pair's value - its best suit / 10  501.8 .. 513
//   "Pair"             300 + the pair's value - its best suit / 10     300.8 .. 313
//   "None"             13 x highest value - that card's suit           75 .. 169
//
// Values count the ace 13. In a sequence the ace counts 13 only beside a king;
// the five-high sequence has top 4 and is decided by the ace's suit. The best
// suit is the lowest numbered. The parts that break ties are different
// physical cards, so two hands from one deck never score alike, and the
// opponent's draw reads the rank of a group back out of the score.
//
// Expects five different cards, as every hand dealt from the deck is. The
// working arrays are left holding an unmarked copy of the hand.
void evaluate_hand(GameRecord& r, int side) {
  copy_hand_for_evaluation(r, side);
  const HandArray& rank = r.evaluated_rank;
  const HandArray& suit = r.evaluated_suit;
  assert(distinct_cards(rank, suit));

  const Tally t = tally(rank, suit);
  const int highest = std::bit_width(t.present) - 1;
  const int top = sequence_top(t.present);

  if (t.one_suit && top > 0) {
    result(r, 10000 * (4 - suit[0]) + top, "Real stair");
  } else if (t.four > 0) {
    result(r, 9000 + t.four, "Poker");
  } else if (t.three > 0 && t.pair_cards > 0) {
    result(r, 7000 + t.three, "Full");
  } else if (t.one_suit) {
    result(r, 5000 + 100 * (3 - suit[0]) + highest, "Color");
  } else if (t.three > 0) {
    result(r, 1000 + t.three, "Three of a kind");
  } else if (t.pair_cards == 4) {
    int best = best_suit(rank, suit, rank_of(t.high_pair));
    result(r, 500 + t.high_pair - best / 10.0, "Double pair");
  } else if (t.pair_cards == 2) {
    int best = best_suit(rank, suit, rank_of(t.high_pair));
    result(r, 300 + t.high_pair - best / 10.0, "Pair");
  } else if (top > 0) {
    // The five-high sequence and the ace-high one both end in the ace.
    int tie_rank = (top == 4 || top == kAceHigh) ? 0 : top;
    result(r, 2000 + 13 * top - suit_of(rank, suit, tie_rank), "Stair");
  } else {
    result(r, 13 * highest - suit_of(rank, suit, rank_of(highest)), "None");
  }
}

}  // namespace lumora
