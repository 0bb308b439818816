// The settings file `vpsetting.cfg`: three lines of True or False, each
// ending in CR LF, for Silent, "Auto Full Screen on Win" and "Exit Full
// Screen when movie end".
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "shell/whole_file.h"

namespace lumora {

inline constexpr const char* kSettingsFile = "vpsetting.cfg";

struct Settings {
  bool silent = false;
  bool auto_full_screen = false;
  bool exit_full_screen_at_end = false;
};

std::string format_settings(const Settings& s);

// The values read from the text, in order, up to the first that cannot be
// read: a value ends at a line end or a comma, blanks around it do not
// count, and it is true for True in any case or a number other than 0, false
// for False in any case, 0 or nothing. Anything else stops the reading.
struct ReadValues {
  std::array<bool, 3> values{};
  int count = 0;
};
ReadValues parse_settings(std::string_view text);

// Reads the file without ever waiting on it (see read_small_file); nothing
// when there is no file or it cannot be read, which is then logged once.
std::optional<ReadValues> read_settings_file(const std::filesystem::path& path);

// Writes the whole file as `write_whole_file` does, so it is always whole
// and a write cut off leaves nothing that outlives the next start. Something
// at the file's name that cannot be read (no right to read it, a named pipe,
// a directory, a link) is never replaced: the write is refused (false).
using SettingsWriteStep = WriteStep;
bool write_settings_file(const std::filesystem::path& path, const Settings& s,
                         const std::function<void(SettingsWriteStep)>& after_step = {});

}  // namespace lumora
