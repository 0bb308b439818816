// The opponent's choice of cards to throw away at the draw.
#pragma once

#include "base/record.h"

namespace lumora {

// Marks each card she throws away with rank -1 in `opponent_rank`. Leaves
// `hand_score` and `hand_name` describing her hand before the draw.
void choose_opponent_discards(GameRecord& r);

}  // namespace lumora
