#include "shell/file_locations.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "base/directories.h"

namespace lumora {

namespace {

constexpr const char* kProgramName = "lumora";

// The value of a variable, when it is set to an absolute path. A relative
// path is not valid there and is passed over.
std::optional<std::filesystem::path> absolute_variable(const Environment& env,
                                                       std::string_view name) {
  auto value = env(name);
  if (!value || value->empty()) return std::nullopt;
  std::filesystem::path path(*value);
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

// The base directory named by `variable`, or its default under $HOME.
std::optional<std::filesystem::path> base_directory(
    const Environment& env, std::string_view variable,
    const std::optional<std::filesystem::path>& home, const char* default_under_home) {
  if (auto path = absolute_variable(env, variable)) return *path;
  if (home) return *home / default_under_home;
  return std::nullopt;
}

// A directory that is there, or that can be made because the nearest
// directory above it that is there can be written.
bool can_hold_files(const DirectoryChecks& checks, std::filesystem::path dir) {
  for (;;) {
    DirectoryState state = checks.state_of(dir);
    if (state != DirectoryState::Missing) return state == DirectoryState::Writable;
    if (dir == dir.parent_path()) return false;
    dir = dir.parent_path();
  }
}

// Where the buffers may go, best first, each with whether it serves now.
struct Candidate {
  FilePlace place;
  std::function<bool()> serves;
};

void choose_buffer_places(const Environment& env, const std::optional<std::filesystem::path>& home,
                          const DirectoryChecks& checks, FileLocations& where) {
  std::vector<Candidate> candidates;
  // The session's runtime directory is made by the login; the game only
  // makes its own directory inside it.
  if (auto runtime = absolute_variable(env, "XDG_RUNTIME_DIR")) {
    candidates.push_back({{*runtime / kProgramName}, [&, runtime] {
                            return checks.state_of(*runtime) == DirectoryState::Writable;
                          }});
  }
  if (auto cache = base_directory(env, "XDG_CACHE_HOME", home, ".cache")) {
    candidates.push_back(
        {{*cache / kProgramName}, [&, cache] { return can_hold_files(checks, *cache); }});
  }
  const auto temp = absolute_variable(env, "TMPDIR").value_or("/tmp");
  const std::string mine = std::string(kProgramName) + "-" + std::to_string(checks.user);
  const auto private_dir = temp / mine;
  candidates.push_back({{private_dir, FilePlace::Making::Private},
                        [&] { return checks.make_private(private_dir); }});
  // Last, a directory of its own with a name no one can have taken before:
  // made only when every place above fails a write.
  candidates.push_back({{temp / (mine + "-XXXXXX"), FilePlace::Making::Fresh}, nullptr});

  // The first that serves now; nowhere serving, the first named, where the
  // buffers' writes fail and say so unless a later place takes them. The
  // places after it are the fallbacks, tried at every write.
  std::size_t first = 0;
  while (first + 1 < candidates.size() && !candidates[first].serves()) ++first;
  if (first + 1 == candidates.size()) first = 0;
  where.buffer_dir = candidates[first].place.dir;
  for (std::size_t i = first + 1; i < candidates.size(); ++i)
    where.buffer_fallbacks.push_back(candidates[i].place);
}

}  // namespace

DirectoryChecks system_directory_checks() {
  DirectoryChecks checks;
  checks.state_of = [](const std::filesystem::path& dir) {
    struct stat st;
    if (::stat(dir.c_str(), &st) != 0) {
      return errno == ENOENT ? DirectoryState::Missing : DirectoryState::NotWritable;
    }
    if (!S_ISDIR(st.st_mode)) return DirectoryState::NotADirectory;
    return directory_is_writable(dir) ? DirectoryState::Writable : DirectoryState::NotWritable;
  };
  checks.make_private = [](const std::filesystem::path& dir) {
    return make_private_directory(dir);
  };
  checks.user = ::geteuid();
  return checks;
}

FileLocations choose_file_locations(const std::filesystem::path& exe_dir, bool exe_dir_writable,
                                    const Environment& env, const DirectoryChecks& checks) {
  if (exe_dir_writable) return FileLocations::all_in(exe_dir);
  auto home = absolute_variable(env, "HOME");
  auto in_base = [&](std::string_view variable, const char* default_under_home) {
    auto base = base_directory(env, variable, home, default_under_home);
    return base ? *base / kProgramName : exe_dir;
  };
  FileLocations where;
  where.settings_dir = in_base("XDG_CONFIG_HOME", ".config");
  where.statistics_dir = in_base("XDG_DATA_HOME", ".local/share");
  choose_buffer_places(env, home, checks, where);
  return where;
}

Environment process_environment() {
  return [](std::string_view name) -> std::optional<std::string> {
    const std::string key(name);
    const char* value = std::getenv(key.c_str());
    if (key != "HOME") {
      if (value) return std::string(value);
      return std::nullopt;
    }
    if (value && value[0] == '/') return std::string(value);
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) {
      return std::string(entry->pw_dir);
    }
    return std::nullopt;
  };
}

bool directory_is_writable(const std::filesystem::path& dir) {
  return ::access(dir.c_str(), W_OK | X_OK) == 0;
}

}  // namespace lumora
