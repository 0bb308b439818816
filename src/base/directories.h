// Making the directories the game keeps its files in.
#pragma once

#include <filesystem>

namespace lumora {

// Makes `dir` and any missing parents, each new one with mode 0700 so that
// only the player can read what goes in; a directory already there is left
// as it is. True when `dir` is a directory afterwards.
bool make_directories(const std::filesystem::path& dir);

// Makes `dir` (its parent must be there) with mode 0700, or finds it made
// earlier. True only when it is a directory, not a link, owned by this
// process's user; one of the user's own that others could use is closed to
// them (0700) first. For a directory in a place others can write, such as
// the system's temporary directory.
bool make_private_directory(const std::filesystem::path& dir);

// A directory to keep files in, and how it comes to be when it is missing:
// made with its parents; made or found as the player's own private
// directory in a place others can write (make_private_directory); or made
// anew under a unique name (`dir` ends in "XXXXXX", as mkdtemp takes it).
struct FilePlace {
  enum class Making { WithParents, Private, Fresh };
  std::filesystem::path dir;
  Making making = Making::WithParents;
  friend bool operator==(const FilePlace&, const FilePlace&) = default;
};

}  // namespace lumora
