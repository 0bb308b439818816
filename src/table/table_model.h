// What every control of the table shows, as plain data. The game writes it,
// the table widget paints it, tests read it. No widget holds game state.
#pragma once

#include <array>
#include <string>

#include "table/layout.h"
#include "table/sheets.h"

namespace lumora {

struct Picture {
  Sheet sheet = Sheet::None;
  int cell = 0;
  friend bool operator==(const Picture&, const Picture&) = default;
};

struct ImageSlot {
  Picture picture;
  bool visible = false;
};

struct Label {
  std::string caption;
};

struct Menu {
  bool playvideo = true;
  bool pausevideo = false;
  bool stopvideo = false;
  bool volume = false;
  bool autofullscreen = false;
  bool exitfullmode = false;
};

struct TableModel {
  Label Label1{"Lumora"};
  Label Label2{"0"};
  Label Label3{"100"};
  Label Label4{"100"};
  Label Label5{"Level: 0"};

  std::array<ImageSlot, 5> Image2{};  // the player's cards
  std::array<int, 5> Image2_left = layout::kCardLeftDesigned;
  std::array<ImageSlot, 3> Image3{};  // the action buttons
  std::array<ImageSlot, 5> Image4{};  // the stake buttons

  bool Line1_visible = false;
  bool Picture1_visible = false;
  int WindowsMediaPlayer1_top = layout::WindowsMediaPlayer1.top;

  Menu menu;
  SheetGrids sheets;
};

}  // namespace lumora
