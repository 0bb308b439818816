// The hand evaluator: names a five-card hand and scores it so that a higher
// score is a better hand, categories never overlap and ties inside a category
// are broken by the score itself.
#pragma once

#include "base/record.h"

namespace lumora {

// Copies a side's hand into the working arrays (`evaluated_rank`, `evaluated_suit`):
// side 0 the opponent, 1 the player; any other value copies nothing.
void copy_hand_for_evaluation(GameRecord& r, int side);

// Sets `hand_score` and `hand_name` for a side's hand. Changes nothing else
// but the working arrays.
void evaluate_hand(GameRecord& r, int side);

}  // namespace lumora
