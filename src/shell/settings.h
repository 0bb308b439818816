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

// Reads the file; nothing when there is no file or it cannot be opened.
std::optional<ReadValues> read_settings_file(const std::filesystem::path& path);

// Writes the whole file by way of one temporary file beside it, the file's
// name followed by ".tmp", renamed over it: the file is always whole, and a
// write cut off (a kill, a full disk) leaves at most that one temporary
// file, which the next write or the next start removes. The temporary file
// is made exclusively, never through a link, and locked while it is
// written, so two copies of the game writing at once cannot mix their
// files; the one that comes second fails. False on any failure.
//
// The steps, in order; `after_step` (for tests) is called after each.
enum class SettingsWriteStep { StaleRemoved, Created, Locked, Written, Synced, Renamed, Closed };
bool write_settings_file(const std::filesystem::path& path, const Settings& s,
                         const std::function<void(SettingsWriteStep)>& after_step = {});

// The temporary file of a write that was cut off, when one is left.
std::filesystem::path settings_temp_path(const std::filesystem::path& path);
// Removes it, unless another copy of the game is writing it right now or a
// directory stands in its place. False when something is left.
bool remove_stale_settings_temp(const std::filesystem::path& path);

}  // namespace lumora
