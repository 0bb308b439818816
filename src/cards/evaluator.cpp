#include "cards/evaluator.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdint>

namespace lumora {

namespace {

// Five bits in a row: the values a sequence covers.
constexpr unsigned kRun = 0x1F;

// Everything the nine categories are decided on, gathered from the five
// cards. Values are high values (1..13); `present` has bit v set when a
// card of value v is in the hand.
struct Tally {
  std::array<int, kAceHigh + 1> count{};
  unsigned present = 0;
  bool one_suit = true;
  int four = 0;        // value of four of a kind, 0 if none
  int three = 0;       // value of three of a kind, 0 if none
  int pair_cards = 0;  // cards in pairs: 0, 2 or 4
  int high_pair = 0;   // value of the higher pair, 0 if none
  int low_pair = 0;    // value of the lower of two pairs, 0 if none
};

Tally tally(const Hand& hand) {
  Tally t;
  for (const Card& c : hand) {
    int v = high_value(c.rank);
    ++t.count[v];
    t.present |= 1u << v;
    t.one_suit = t.one_suit && c.suit == hand[0].suit;
  }
  for (int v = 1; v <= kAceHigh; ++v) {
    switch (t.count[v]) {
      case 4:
        t.four = v;
        break;
      case 3:
        t.three = v;
        break;
      case 2:
        t.pair_cards += 2;
        t.low_pair = t.high_pair;
        t.high_pair = v;
        break;
    }
  }
  return t;
}

// The top of the sequence the values of a hand form, or 0 if they form none
// (as when two cards share a rank). The ace counts high only beside a king;
// otherwise it sits below the two, so ace-two-three-four-five runs to a top
// of 4 (the five) and king-ace-two-three-four is no sequence at all.
// Nine-ten-jack-queen-king is a sequence with a top of 12, as the ranking of
// the hands says five consecutive ranks are; a step-by-step reading of the
// old scoring rule, which makes the king count as the ace's 13 even when no
// ace is there, would pass it over (1,024 hands, the README's "Where Lumora
// differs from the rules as written").
int sequence_top(unsigned present) {
  constexpr unsigned kKing = 1u << 12;
  constexpr unsigned kAce = 1u << kAceHigh;
  if (!(present & kKing) && (present & kAce)) present = (present & ~kAce) | 1u;
  if (std::popcount(present) != kHandSize) return 0;
  int low = std::countr_zero(present);
  return (present >> low) == kRun ? low + 4 : 0;
}

// The best (lowest numbered) suit among the cards of one rank.
int best_suit(const Hand& hand, int rank) {
  int best = kSuits + 1;
  for (const Card& c : hand) {
    if (c.rank == rank) best = std::min(best, c.suit);
  }
  return best;
}

[[maybe_unused]] bool distinct_cards(const Hand& hand) {
  std::uint64_t seen = 0;
  for (const Card& c : hand) {
    if (c.rank < 0 || c.rank >= kRanks || c.suit < 0 || c.suit >= kSuits) return false;
    std::uint64_t bit = std::uint64_t{1} << (kSuits * c.rank + c.suit);
    if (seen & bit) return false;
    seen |= bit;
  }
  return true;
}

}  // namespace

// The categories are tried from the best down and the first that fits
// decides. In a sequence the ace counts 13 only beside a king; the five-high
// and the ace-high sequences are both decided by the ace's suit.
HandRank evaluate(const Hand& hand) {
  assert(distinct_cards(hand));
  const Tally t = tally(hand);
  const int highest = std::bit_width(t.present) - 1;
  const int top = sequence_top(t.present);
  using C = HandCategory;

  if (t.one_suit && top > 0) return {C::StraightFlush, top, 0, hand[0].suit};
  if (t.four > 0) return {C::FourOfAKind, t.four, 0, 0};
  if (t.three > 0 && t.pair_cards > 0) return {C::FullHouse, t.three, 0, 0};
  if (t.one_suit) return {C::Flush, highest, 0, hand[0].suit};
  if (t.three > 0) return {C::ThreeOfAKind, t.three, 0, 0};
  if (t.pair_cards == 4) {
    return {C::TwoPairs, t.high_pair, t.low_pair, best_suit(hand, rank_of_value(t.high_pair))};
  }
  if (t.pair_cards == 2)
    return {C::Pair, t.high_pair, 0, best_suit(hand, rank_of_value(t.high_pair))};
  if (top > 0) {
    int deciding = (top == 4 || top == kAceHigh) ? 0 : top;
    return {C::Straight, top, 0, best_suit(hand, deciding)};
  }
  return {C::HighCard, highest, 0, best_suit(hand, rank_of_value(highest))};
}

// The scores by category:
//
//   straight flush   10000 x (4 - suit) + top                        10004 .. 40013
//   four of a kind   9000 + value of the four                        9001 .. 9013
//   full house       7000 + value of the three                       7001 .. 7013
//   flush            5000 + 100 x (3 - suit) + highest value         5006 .. 5313
//   straight         2000 + 13 x top - suit of the deciding card     2049 .. 2169
//   three of a kind  1000 + value of the three                       1001 .. 1013
//   two pairs        500 + higher pair's value - its best suit / 10  501.8 .. 513
//   pair             300 + the pair's value - its best suit / 10     300.8 .. 313
//   high card        13 x highest value - that card's suit           75 .. 169
double score(const HandRank& r) {
  switch (r.category) {
    case HandCategory::StraightFlush:
      return 10000 * (4 - r.suit) + r.value;
    case HandCategory::FourOfAKind:
      return 9000 + r.value;
    case HandCategory::FullHouse:
      return 7000 + r.value;
    case HandCategory::Flush:
      return 5000 + 100 * (3 - r.suit) + r.value;
    case HandCategory::Straight:
      return 2000 + 13 * r.value - r.suit;
    case HandCategory::ThreeOfAKind:
      return 1000 + r.value;
    case HandCategory::TwoPairs:
      return 500 + r.value - r.suit / 10.0;
    case HandCategory::Pair:
      return 300 + r.value - r.suit / 10.0;
    case HandCategory::HighCard:
      return 13 * r.value - r.suit;
  }
  return 0;
}

int compare(const HandRank& a, const HandRank& b) {
  auto key = [](const HandRank& r) {
    switch (r.category) {
      case HandCategory::StraightFlush:
      case HandCategory::Flush:
        return std::array<int, 3>{static_cast<int>(r.category), -r.suit, r.value};
      case HandCategory::FourOfAKind:
      case HandCategory::FullHouse:
      case HandCategory::ThreeOfAKind:
        return std::array<int, 3>{static_cast<int>(r.category), r.value, 0};
      case HandCategory::Straight:
      case HandCategory::TwoPairs:
      case HandCategory::Pair:
      case HandCategory::HighCard:
        break;
    }
    return std::array<int, 3>{static_cast<int>(r.category), r.value, -r.suit};
  };
  const auto ka = key(a), kb = key(b);
  return ka < kb ? -1 : kb < ka ? 1 : 0;
}

const char* category_name(HandCategory category) {
  switch (category) {
    case HandCategory::StraightFlush:
      return "Real stair";
    case HandCategory::FourOfAKind:
      return "Poker";
    case HandCategory::FullHouse:
      return "Full";
    case HandCategory::Flush:
      return "Color";
    case HandCategory::Straight:
      return "Stair";
    case HandCategory::ThreeOfAKind:
      return "Three of a kind";
    case HandCategory::TwoPairs:
      return "Double pair";
    case HandCategory::Pair:
      return "Pair";
    case HandCategory::HighCard:
      return "None";
  }
  return "";
}

namespace {

std::string plural(int value) {
  static constexpr std::array<const char*, kAceHigh + 1> kNames{
      "",       "twos",  "threes", "fours", "fives",  "sixes", "sevens",
      "eights", "nines", "tens",   "jacks", "queens", "kings", "aces"};
  return kNames[value];
}

std::string single(int value) {
  static constexpr std::array<const char*, kAceHigh + 1> kNames{
      "", "2", "3", "4", "5", "6", "7", "8", "9", "10", "jack", "queen", "king", "ace"};
  return kNames[value];
}

}  // namespace

std::string describe(const HandRank& r) {
  const std::string top = single(r.value);
  switch (r.category) {
    case HandCategory::StraightFlush:
      return "Straight flush to the " + top;
    case HandCategory::FourOfAKind:
      return "Four " + plural(r.value);
    case HandCategory::FullHouse:
      return "Full house, " + plural(r.value) + " full";
    case HandCategory::Flush:
      return "Flush, " + single(r.value) + " high";
    case HandCategory::Straight:
      return "Straight to the " + top;
    case HandCategory::ThreeOfAKind:
      return "Three " + plural(r.value);
    case HandCategory::TwoPairs:
      return "Two pairs, " + plural(r.value) + " and " + plural(r.second_value);
    case HandCategory::Pair:
      return "Pair of " + plural(r.value);
    case HandCategory::HighCard:
      return single(r.value) + " high";
  }
  return "";
}

}  // namespace lumora
