// Making the directories the game keeps its files in.
#pragma once

#include <filesystem>

namespace lumora {

// Makes `dir` and any missing parents, each new one with mode 0700 so that
// only the player can read what goes in; a directory already there is left
// as it is. True when `dir` is a directory afterwards.
bool make_directories(const std::filesystem::path& dir);

}  // namespace lumora
