// The hand evaluator: what a five-card hand is (its category and the cards
// that break ties inside it), as a pure function of the hand.
#pragma once

#include <string>

#include "cards/card.h"

namespace lumora {

// The categories from the worst up.
enum class HandCategory {
  HighCard,
  Pair,
  TwoPairs,
  ThreeOfAKind,
  Straight,
  Flush,
  FullHouse,
  FourOfAKind,
  StraightFlush,
};

// Values count the ace as 13, above the king; a sequence's `value` is the
// value of its top card, 4 for the five-high sequence.
inline constexpr int kAceHigh = 13;
constexpr int high_value(int rank) {
  return rank == 0 ? kAceHigh : rank;
}
constexpr int rank_of_value(int value) {
  return value == kAceHigh ? 0 : value;
}

// What a hand is. `value` is the value that decides inside the category: the
// top of a sequence, the value of the four, of the three, of the higher
// pair, of the pair, of the highest card (of a flush too). `second_value` is
// the lower pair's value of two pairs, else 0. `suit` is the suit that breaks
// ties where one does: the flush's suit, the best suit of the (higher) pair,
// the suit of a sequence's deciding card or of the highest card; 0 for the
// four, the three and the full house, where no suit decides.
struct HandRank {
  HandCategory category = HandCategory::HighCard;
  int value = 0;
  int second_value = 0;
  int suit = 0;
  friend bool operator==(const HandRank&, const HandRank&) = default;
};

// Expects five different cards, as every hand dealt from the deck is.
HandRank evaluate(const Hand& hand);

// The hand's score: a higher score is a better hand, the categories' ranges
// never overlap, and two hands from one deck never score alike. The
// opponent's thresholds are written in scores.
double score(const HandRank& rank);

// Which of two hands is the better, told by their ranks: below 0 when `a`
// loses to `b`, 0 when they are worth the same, above 0 when `a` wins. The
// order is that of their scores (within a category: the deciding value,
// then the suit that breaks ties, the lower suit the better, ahead of the
// value for a flush and a straight flush).
int compare(const HandRank& a, const HandRank& b);

// The category's name as the game writes it ("Pair", "Full", ...).
const char* category_name(HandCategory category);

// The hand in the usual poker terms, for display: "Pair of kings",
// "Two pairs, tens and fives", "Straight to the 9", "Flush, ace high".
std::string describe(const HandRank& rank);

}  // namespace lumora
