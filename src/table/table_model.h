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

// The ticks of the Options menu.
struct Menu {
  bool play = true;
  bool pause = false;
  bool stop = false;
  bool silent = false;
  bool auto_full_screen = false;
  bool exit_full_screen_at_end = false;
};

struct TableModel {
  Label message{"Lumora"};
  Label pot_label{"0"};
  Label player_money_label{"100"};
  Label opponent_money_label{"100"};
  Label level_label{"Level: 0"};

  std::array<ImageSlot, 5> player_cards{};
  std::array<int, 5> card_left = layout::kCardLeftDesigned;  // in twips
  std::array<ImageSlot, 3> action_buttons{};
  std::array<ImageSlot, 5> stake_buttons{};

  bool silent_stroke_visible = false;  // the red stroke across the loudspeaker
  bool title_visible = false;          // the title picture over the video area
  int video_top = layout::video_player.top;

  Menu menu;
  SheetGrids sheets;
};

}  // namespace lumora
