// The opponent's choice of cards to throw away at the draw.
#pragma once

#include "game/record.h"

namespace lumora {

// Marks each card she throws away with rank -1 in `opp_rank`. Leaves
// `hand_score` and `hand_name` describing her hand before the draw.
void cambio_carte_me(GameRecord& r);

}  // namespace lumora
