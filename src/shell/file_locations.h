// Where the game keeps its files. Run from a directory it can write (a build
// tree, a copy in the player's own folder) it keeps everything beside the
// executable. Installed for the whole system it follows the desktop's base
// directories: the settings file under $XDG_CONFIG_HOME, statistics under
// $XDG_DATA_HOME, and the media buffer files under $XDG_RUNTIME_DIR, or when
// that cannot serve under $XDG_CACHE_HOME, or last in a private directory of
// the player's under the system's temporary directory.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/directories.h"

namespace lumora {

struct FileLocations {
  std::filesystem::path settings_dir;    // `vpsetting.cfg`
  std::filesystem::path buffer_dir;      // `v_temp.wmv` and `a_temp.wma`
  std::filesystem::path statistics_dir;  // the player's statistics
  // Where a buffer file goes when `buffer_dir` has no room for it or
  // cannot take it, in order (none for the game that keeps its files
  // beside it).
  std::vector<FilePlace> buffer_fallbacks = {};

  // Every file in the one directory `dir`.
  static FileLocations all_in(const std::filesystem::path& dir) { return {dir, dir, dir, {}}; }
};

// Looks up one environment variable; nothing when it is not set.
using Environment = std::function<std::optional<std::string>(std::string_view name)>;

enum class DirectoryState { Missing, NotADirectory, NotWritable, Writable };

// What the choice of the buffers' directory asks of the file system.
struct DirectoryChecks {
  // What stands at a path now.
  std::function<DirectoryState(const std::filesystem::path&)> state_of;
  // Makes (or finds) the private directory under the temporary directory:
  // true when it is a directory of the player's own, not a link, that only
  // the player can use.
  std::function<bool(const std::filesystem::path&)> make_private;
  uid_t user = 0;  // names the private directory
};

// The checks on this machine, for this process's user.
DirectoryChecks system_directory_checks();

// The directories for an executable in `exe_dir`. A variable counts only
// when it holds an absolute path ($HOME too: empty or relative, it counts
// as unset); otherwise its default under $HOME is used, and without $HOME
// the settings and statistics stay in `exe_dir`. The buffers go to the
// first of these that can serve: the runtime directory (there, a
// directory this process can write), the cache directory (writable, or
// missing and makeable), the private directory "lumora-<user id>" under
// $TMPDIR or /tmp; the ones after it are the fallbacks, followed by a
// directory made anew there ("lumora-<user id>-" and six characters) for
// when every other place fails.
FileLocations choose_file_locations(const std::filesystem::path& exe_dir, bool exe_dir_writable,
                                    const Environment& env,
                                    const DirectoryChecks& checks = system_directory_checks());

// This process's environment. $HOME, when unset, empty or relative, is
// taken from the password database.
Environment process_environment();

// True when this process may create files in `dir`.
bool directory_is_writable(const std::filesystem::path& dir);

}  // namespace lumora
