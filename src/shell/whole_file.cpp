#include "shell/whole_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "base/file_io.h"

namespace lumora {

std::filesystem::path temp_path_for(const std::filesystem::path& path) {
  return path.parent_path() / (path.filename().string() + ".tmp");
}

// A temporary file is stale unless a write holds its lock; it is removed
// while this copy holds the lock, and only if it is still the file there.
bool remove_stale_temp(const std::filesystem::path& path) {
  std::string temp = temp_path_for(path).string();
  struct stat st;
  if (::lstat(temp.c_str(), &st) != 0) return errno == ENOENT;
  if (S_ISDIR(st.st_mode)) return false;
  if (!S_ISREG(st.st_mode)) return ::unlink(temp.c_str()) == 0 || errno == ENOENT;
  int fd = ::open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT || ::unlink(temp.c_str()) == 0;
  bool removed = false;
  struct stat opened;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 &&
      ::lstat(temp.c_str(), &st) == 0 && same_file(opened, st)) {
    removed = ::unlink(temp.c_str()) == 0 || errno == ENOENT;
  }
  ::close(fd);
  return removed;
}

bool write_whole_file(const std::filesystem::path& path, std::string_view text,
                      const std::function<void(WriteStep)>& after_step) {
  auto step = [&](WriteStep done) {
    if (after_step) after_step(done);
    return true;
  };
  std::string temp = temp_path_for(path).string();
  if (!remove_stale_temp(path)) return false;
  step(WriteStep::StaleRemoved);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  step(WriteStep::Created);
  // Until it is locked another copy may take the new file for a stale one;
  // then it is no longer the file at that name, and this write gives up.
  struct stat opened, named;
  bool ours = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 &&
              ::lstat(temp.c_str(), &named) == 0 && same_file(opened, named);
  bool ok = ours && step(WriteStep::Locked) && write_all(fd, text) && step(WriteStep::Written) &&
            ::fsync(fd) == 0 && step(WriteStep::Synced) &&
            ::rename(temp.c_str(), path.c_str()) == 0 && step(WriteStep::Renamed);
  if (!ok && ours) ::unlink(temp.c_str());
  ok = (::close(fd) == 0) && ok;
  step(WriteStep::Closed);
  return ok;
}

}  // namespace lumora
