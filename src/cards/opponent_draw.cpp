/*
 * Evaluates her hand and marks for changing every card outside the values its category keeps;
 * every category from Straight up keeps all five.
 */
#include "cards/opponent_draw.h"

#include "cards/evaluator.h"

namespace lumora {

namespace {

Discards all_but(const Hand& hand, int value, int also_value) {
  Discards out{};
  for (int i = 0; i < kHandSize; ++i) {
    int v = high_value(hand[i].rank);
    out[i] = v != value && v != also_value;
  }
  return out;
}

}  // namespace

Discards cards_opponent_changes(const Hand& hand) {
  const HandRank r = evaluate(hand);
  switch (r.category) {
    case HandCategory::ThreeOfAKind:
    case HandCategory::Pair:
    case HandCategory::HighCard:
      // A high card keeps only one card, since its value is the value of her highest card.
      return all_but(hand, r.value, r.value);
    case HandCategory::TwoPairs:
      return all_but(hand, r.value, r.second_value);
    default:
      return {};
  }
}

}  // namespace lumora
