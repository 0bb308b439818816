// Picture sheets: bitmaps cut into a grid of equal cells. The game names a
// picture by its sheet and cell number, never by a file or a rectangle.
#pragma once

#include <array>

namespace lumora {

enum class Sheet {
  None,
  CardFaces,      // the 52 card faces, 13 x suit + rank
  ActionButtons,  // the action buttons, pressed = up + 6
  CardBacks,      // cell 0 the card back
  Stakes,         // the stake buttons, row i = stake 5 x (i + 1), up and pressed
  OkButton,       // the Ok button, up and pressed
};

inline constexpr int kSheetCount = 5;

// The name of a sheet's bitmap among the pictures, without ".png".
constexpr const char* sheet_file_name(Sheet s) {
  switch (s) {
    case Sheet::CardFaces:
      return "card_faces";
    case Sheet::ActionButtons:
      return "action_buttons";
    case Sheet::CardBacks:
      return "card_backs";
    case Sheet::Stakes:
      return "stakes";
    case Sheet::OkButton:
      return "ok_button";
    case Sheet::None:
      break;
  }
  return "";
}
inline constexpr int kCardBackCell = 0;         // on the card-back sheet
inline constexpr int kActionPressedOffset = 6;  // on the action-button sheet

struct CellRect {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const CellRect&, const CellRect&) = default;
};

// The grid of one sheet over a bitmap of the given pixel size.
struct SheetGrid {
  int width = 0;
  int height = 0;
  int rows = 1;
  int columns = 1;

  int cell_width() const { return width / columns; }
  int cell_height() const { return height / rows; }
  // The rectangle of cell k: row k div columns, column k mod columns, at the
  // given scale of the bitmap (1 for the plain sheets, 2 for the sharp ones).
  CellRect cell(int k, int scale = 1) const {
    int w = cell_width() * scale, h = cell_height() * scale;
    return {(k % columns) * w, (k / columns) * h, w, h};
  }
};

// The grids of the sheets as they are stored.
class SheetGrids {
 public:
  const SheetGrid& operator[](Sheet s) const { return grids_[index(s)]; }

 private:
  static int index(Sheet s) { return static_cast<int>(s) - 1; }
  std::array<SheetGrid, kSheetCount> grids_{{
      {923, 384, 4, 13},
      {1032, 58, 1, 12},
      {71, 192, 2, 1},
      {140, 180, 5, 2},
      {172, 58, 1, 2},
  }};
};

}  // namespace lumora
