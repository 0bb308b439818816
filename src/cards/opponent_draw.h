// The opponent's choice of cards to change at the draw.
#pragma once

#include <array>

#include "cards/card.h"

namespace lumora {

// Which of her cards she throws away, by position.
using Discards = std::array<bool, kHandSize>;

// Her policy is fixed: a sequence or better is played as dealt; otherwise she
// keeps her three of a kind, her two pairs, her pair, or, holding nothing, her
// single highest card, and throws away the rest. Four to a flush or a
// sequence counts for nothing.
Discards cards_opponent_changes(const Hand& hand);

}  // namespace lumora
