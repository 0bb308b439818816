// The hand evaluator: names a five-card hand and scores it so that a higher
// score is a better hand, categories never overlap and ties inside a category
// are broken by the score itself.
#pragma once

#include "game/record.h"

namespace lumora {

// Copies a side's hand into the working arrays (`eval_rank`, `eval_suit`):
// chi 0 the opponent, 1 the player; any other value copies nothing.
void chie(GameRecord& r, int chi);

// Sets `hand_score` and `hand_name` for a side's hand. Changes nothing else
// but the working arrays.
void controlla(GameRecord& r, int chi);

}  // namespace lumora
