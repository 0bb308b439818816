// Writing a media buffer file safely.
#pragma once

#include <filesystem>
#include <string_view>

namespace lumora {

// Creates `path` anew and exclusively and writes `bytes` into it. Never
// writes through a symbolic link or into a file that is already there: the
// caller deletes the old buffer first. A file left half written by a failure
// is removed. Returns false on any failure.
bool write_new_file(const std::filesystem::path& path, std::string_view bytes);

// True when something by that name is in the directory: a file, or whatever
// else stands in a buffer file's place and would stop it being written.
bool entry_exists(const std::filesystem::path& path);

}  // namespace lumora
