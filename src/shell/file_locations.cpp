#include "shell/file_locations.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace lumora {

namespace {

constexpr const char* kProgramName = "lumora";

// The value of a base-directory variable, when it is set to an absolute path.
// A relative path is not valid there and is passed over.
std::optional<std::filesystem::path> absolute_variable(const Environment& env,
                                                       std::string_view name) {
  auto value = env(name);
  if (!value || value->empty()) return std::nullopt;
  std::filesystem::path path(*value);
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

// The base directory named by `variable`, or its default under $HOME.
std::filesystem::path base_directory(const Environment& env, std::string_view variable,
                                     const std::filesystem::path& home,
                                     const std::filesystem::path& default_under_home) {
  if (auto path = absolute_variable(env, variable)) return *path;
  return home / default_under_home;
}

}  // namespace

FileLocations choose_file_locations(const std::filesystem::path& exe_dir, bool exe_dir_writable,
                                    const Environment& env) {
  auto home = absolute_variable(env, "HOME");
  if (exe_dir_writable || !home) return FileLocations::all_in(exe_dir);

  FileLocations where;
  where.settings_dir = base_directory(env, "XDG_CONFIG_HOME", *home, ".config") / kProgramName;
  where.statistics_dir = base_directory(env, "XDG_DATA_HOME", *home, ".local/share") / kProgramName;
  if (auto runtime = absolute_variable(env, "XDG_RUNTIME_DIR")) {
    where.buffer_dir = *runtime / kProgramName;
  } else {
    where.buffer_dir = base_directory(env, "XDG_CACHE_HOME", *home, ".cache") / kProgramName;
  }
  return where;
}

Environment process_environment() {
  return [](std::string_view name) -> std::optional<std::string> {
    const std::string key(name);
    if (const char* value = std::getenv(key.c_str())) return std::string(value);
    if (key == "HOME") {
      if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) {
        return std::string(entry->pw_dir);
      }
    }
    return std::nullopt;
  };
}

bool directory_is_writable(const std::filesystem::path& dir) {
  return ::access(dir.c_str(), W_OK | X_OK) == 0;
}

}  // namespace lumora
