// Where every control of the table sits, in twips (15 twips to a logical
// pixel). The controls sit on a panel and their positions are relative to
// it; the panel itself and the title box are placed in the table area.
#pragma once

#include <array>

namespace lumora::layout {

inline constexpr int kTwipsPerPixel = 15;

struct TwipRect {
  int left = 0, top = 0, width = 0, height = 0;
};

// The table area below the menu bar: 7995 x 6630 twips, 533 x 442 pixels.
inline constexpr int kTableWidth = 7995;
inline constexpr int kTableHeight = 6630;

inline constexpr TwipRect controls_panel{-15, -45, 8505, 6885};
inline constexpr TwipRect background{0, 45, 8025, 6630};
inline constexpr TwipRect title_box{720, 390, 4815, 3630};   // in the table area
inline constexpr TwipRect title_picture{0, 24, 4788, 3588};  // inside title_box
inline constexpr TwipRect video_player{720, 384, 4800, 4680};
// The clip's picture: the 320 x 240 pixel box at the player's place; the
// player draws no control bar of its own.
inline constexpr TwipRect video_picture{720, 384, 4800, 3600};
inline constexpr TwipRect message{444, 4704, 6276, 192};
inline constexpr TwipRect level_label{6864, 4704, 804, 192};
inline constexpr TwipRect pot_label{6765, 3735, 585, 285};
inline constexpr TwipRect opponent_money_label{6615, 5370, 615, 285};
inline constexpr TwipRect player_money_label{6600, 6090, 645, 255};

inline constexpr std::array<TwipRect, 5> media_buttons{{
    {2370, 4050, 450, 480},  // Stop
    {2865, 4050, 435, 480},  // Play
    {3345, 4050, 450, 480},  // Pause
    {1875, 4050, 450, 480},  // Audio on/off
    {3840, 4050, 450, 480},  // Full screen video
}};

// The red stroke across the loudspeaker while the music is silenced.
struct TwipLine {
  int x1, y1, x2, y2, width_pixels;
};
inline constexpr TwipLine silent_stroke{2025, 4410, 2160, 4200, 2};

inline constexpr int kCardTop = 5070;
inline constexpr int kCardWidth = 1065;
inline constexpr int kCardHeight = 1440;
// The left edges as the window is designed; every new game moves them to
// 375 + 1080 x i.
inline constexpr std::array<int, 5> kCardLeftDesigned{390, 1470, 2550, 3630, 4710};
constexpr int card_left_new_game(int i) {
  return 375 + 1080 * i;
}
// The left edge of card place i, as designed or as a new game lays it out.
constexpr int card_left(int i, bool laid_out_anew) {
  return laid_out_anew ? card_left_new_game(i) : kCardLeftDesigned[i];
}

inline constexpr std::array<TwipRect, 3> action_buttons{{
    {6405, 450, 1290, 870},
    {6405, 1320, 1290, 870},
    {6405, 2190, 1290, 870},
}};
inline constexpr std::array<TwipRect, 5> stake_buttons{{
    {6528, 432, 1056, 540},
    {6528, 972, 1056, 540},
    {6525, 1515, 1050, 540},
    {6528, 2052, 1056, 540},
    {6528, 2592, 1056, 540},
}};

}  // namespace lumora::layout
