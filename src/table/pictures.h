// Which picture of which sheet shows each place of the table.
#pragma once

#include "table/sheets.h"
#include "table/table_model.h"

namespace lumora {

struct Picture {
  Sheet sheet = Sheet::None;
  int cell = 0;
  friend bool operator==(const Picture&, const Picture&) = default;
};

// The picture of a card: its cell on the card-face sheet.
constexpr int card_cell(Card c) {
  return 13 * c.suit + c.rank;
}

Picture picture_of(const CardPlace& place);
Picture picture_of(const ActionButtonPlace& place);
Picture stake_picture(int index, const StakeButtonPlace& place);

}  // namespace lumora
