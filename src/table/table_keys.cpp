/*
 * Maps a typed character to a table control according to the panel's question; digits become
 * zero-based indexes checked against how many the question offers, and anything else yields the
 * empty key.
 */
#include "table/table_keys.h"

namespace lumora {

namespace {

// The digit's place from 1 up to `count`, as an index from 0, or -1.
int digit_index(int code, int count) {
  // Example: '3' with count 3 gives 2; '4' gives 3, which is out of range, so -1.
  int n = code - '1';
  return n >= 0 && n < count ? n : -1;
}

TableKey key_for(TableKey::Target target, int index) {
  if (index < 0) return {};
  return {target, index};
}

}  // namespace

TableKey table_key(PanelQuestion question, int code) {
  using Target = TableKey::Target;
  switch (question) {
    case PanelQuestion::BetStayFold:
    case PanelQuestion::CallRaiseFold:
      return key_for(Target::ActionButton, digit_index(code, 3));
    case PanelQuestion::Stake:
      return key_for(Target::StakeButton, digit_index(code, 5));
    case PanelQuestion::Ok:
      if (code == '\r' || code == '\n' || code == ' ') return {Target::ActionButton, 0};
      return key_for(Target::PlayerCard, digit_index(code, 5));
    case PanelQuestion::None:
      break;
  }
  return {};
}

}  // namespace lumora
