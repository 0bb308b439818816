// Every key the game knows, as the player is told of them: How to Play
// shows this list, and the manual page and the README say the same (a test
// holds them to it).
#pragma once

#include <span>
#include <string_view>

namespace lumora {

struct KeyHelp {
  // The keys as the player reads them: "F3", "1, 2, 3", "1 to 5",
  // "Alt+O, Alt+C, Alt+H".
  std::string_view keys;
  // What they do, one sentence or two.
  std::string_view does;
};

std::span<const KeyHelp> key_list();

}  // namespace lumora
