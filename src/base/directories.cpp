/*
 * Makes directories for the game's files: one function creates every missing level of a path with
 * owner-only mode 0700, the other makes or checks a single directory and insists it is the
 * effective user's own and closed to others.
 */
#include "base/directories.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace lumora {

bool make_directories(const std::filesystem::path& dir) {
  if (dir.empty()) return false;
  // The missing part of the path, from the outermost directory inwards.
  std::vector<std::filesystem::path> missing;
  std::error_code ec;
  auto target = dir.lexically_normal();
  if (!target.has_filename()) target = target.parent_path();  // a trailing slash
  // Walks outward until an existing ancestor is found; the root is its own parent, so the loop
  // ends there.
  for (auto p = target; !p.empty(); p = p.parent_path()) {
    if (std::filesystem::exists(p, ec)) break;
    missing.insert(missing.begin(), p);
    if (p == p.parent_path()) break;
  }
  for (const auto& p : missing) {
    if (::mkdir(p.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  // Also false when the path already existed as a file.
  return std::filesystem::is_directory(target, ec);
}

bool make_private_directory(const std::filesystem::path& dir) {
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
  // With O_NOFOLLOW a symbolic link at the last component fails to open, so the checks apply to
  // the directory itself.
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  // Group or other permission bits are removed; if that fails, the directory is refused.
  bool ours = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
              ((st.st_mode & 077) == 0 || ::fchmod(fd, 0700) == 0);
  ::close(fd);
  return ours;
}

}  // namespace lumora
