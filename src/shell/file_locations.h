// Where the game keeps its files. Run from a directory it can write (a build
// tree, a copy in the player's own folder) it keeps everything beside the
// executable. Installed for the whole system it follows the desktop's base
// directories: the settings file under $XDG_CONFIG_HOME, the media buffer
// files under $XDG_RUNTIME_DIR (or $XDG_CACHE_HOME when the session has no
// runtime directory), statistics under $XDG_DATA_HOME.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace lumora {

struct FileLocations {
  std::filesystem::path settings_dir;    // `vpsetting.cfg`
  std::filesystem::path buffer_dir;      // `v_temp.wmv` and `a_temp.wma`
  std::filesystem::path statistics_dir;  // the player's statistics

  // Every file in the one directory `dir`.
  static FileLocations all_in(const std::filesystem::path& dir) { return {dir, dir, dir}; }
};

// Looks up one environment variable; nothing when it is not set.
using Environment = std::function<std::optional<std::string>(std::string_view name)>;

// The directories for an executable in `exe_dir`. A base-directory variable
// counts only when it holds an absolute path; otherwise its default under
// $HOME is used. Without an absolute $HOME everything stays in `exe_dir`.
FileLocations choose_file_locations(const std::filesystem::path& exe_dir, bool exe_dir_writable,
                                    const Environment& env);

// This process's environment. $HOME, when unset, is taken from the password
// database.
Environment process_environment();

// True when this process may create files in `dir`.
bool directory_is_writable(const std::filesystem::path& dir);

}  // namespace lumora
