// Picture sheets: bitmaps cut into a grid of equal cells. The game names a
// picture by its sheet and cell number, never by a file or a rectangle.
#pragma once

#include <array>

namespace lumora {

enum class Sheet {
  None,
  PictureClip1,  // the 52 card faces, 13 x suit + rank
  PictureClip2,  // the action buttons, pressed = up + 6
  PictureClip3,  // cell 0 the card back
  PictureClip4,  // the stake buttons, row i = stake 5 x (i + 1), up and pressed
  PictureClip5,  // the Ok button, up and pressed
};

inline constexpr int kSheetCount = 5;
inline constexpr int kCardBack = 0;             // cell of PictureClip3
inline constexpr int kActionPressedOffset = 6;  // PictureClip2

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

// The sheets as they are stored: the card and back grids come with their
// bitmaps; the action, stake and Ok sheets are stored as a single cell and
// get their columns when the window loads (`set_columns`).
class SheetGrids {
 public:
  const SheetGrid& operator[](Sheet s) const { return grids_[index(s)]; }
  void set_columns(Sheet s, int columns) { grids_[index(s)].columns = columns; }

 private:
  static int index(Sheet s) { return static_cast<int>(s) - 1; }
  std::array<SheetGrid, kSheetCount> grids_{{
      {923, 384, 4, 13},
      {1032, 58, 1, 1},
      {71, 192, 2, 1},
      {140, 180, 5, 2},
      {172, 58, 1, 1},
  }};
};

}  // namespace lumora
