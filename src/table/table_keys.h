// Playing from the keyboard: which control of the table a typed key works,
// given the question the panel is asking. The window presses and releases
// that control just as the mouse would.
#pragma once

#include "table/table_model.h"

namespace lumora {

// A control of the table that a key works: an action button (the Ok button is
// action button 0), a stake button, or one of the player's cards.
struct TableKey {
  enum class Target { None, ActionButton, StakeButton, PlayerCard };
  Target target = Target::None;
  int index = 0;
  friend bool operator==(const TableKey&, const TableKey&) = default;
};

// The key's character code: digits 1, 2, 3 press the action buttons from the
// top down while Bet/Stay/Fold or Call/Raise/Fold shows; 1 to 5 choose the
// stakes 5 to 25 while they show; in the draw 1 to 5 mark or unmark the
// player's cards from the left, and Enter (CR or LF) or Space presses Ok.
// Any other key, or any key while the panel asks nothing, works nothing.
TableKey table_key(PanelQuestion question, int code);

}  // namespace lumora
