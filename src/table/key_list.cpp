/*
 * Hands out one fixed table of the game's keys and what each does. It is returned as a span over
 * an array built once, so callers read the table without copying it, and the span stays valid for
 * the whole run.
 */
#include "table/key_list.h"

#include <array>

namespace lumora {

std::span<const KeyHelp> key_list() {
  // The array holds 16 entries. More initializers than that would not compile. Fewer would leave
  // the last entries with empty strings.
  static constexpr std::array<KeyHelp, 16> kKeys{{
      {"1, 2, 3",
       "Press the buttons on the right from the top down (Bet, Stay, Fold or Call, Raise, "
       "Fold)."},
      {"1 to 5",
       "Choose the stake 5, 10, 15, 20 or 25; in the draw, mark or unmark your cards from the "
       "left."},
      {"Enter, Space", "Press Ok in the draw."},
      {"F1", "How to Play: the rules, the ranking of the hands and the keys."},
      {"F2", "Hint: the coach frames its best choice on the table for two seconds."},
      {"F3", "Play Video."},
      {"F4", "Pause Video."},
      {"F5", "Stop Video."},
      {"F6", "Silent: turn the music off or on."},
      {"F7", "Full Screen Video; any key that types a character closes it again."},
      {"F10",
       "Open the Options menu; the arrows move through the menus and their items, Enter "
       "chooses, Esc closes the menu."},
      {"Alt+O, Alt+C, Alt+H",
       "Open the Options menu, the Coach menu or the Help menu (the letter is underlined while "
       "Alt is held)."},
      {"Ctrl+Tab", "Move the keyboard into the Coach window, and back to the table."},
      {"Tab", "In Statistics, move between Reset and Close; Enter presses the one it is on."},
      {"Esc", "End the game (in a menu, close the menu)."},
      {"Del", "Exit: end the game."},
  }};
  // The array converts to a read-only span of all 16 entries.
  return kKeys;
}

}  // namespace lumora
