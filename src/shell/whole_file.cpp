#include "shell/whole_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>

#include "base/file_io.h"

namespace lumora {

namespace {

// The temporary file's names, in the order they are tried: the second and
// third serve when something the game cannot remove (a directory) stands at
// the first.
constexpr std::array<const char*, 3> kTempSuffixes{".tmp", ".tmp1", ".tmp2"};

std::filesystem::path temp_path(const std::filesystem::path& path, const char* suffix) {
  return path.parent_path() / (path.filename().string() + suffix);
}

enum class TempName {
  Free,     // nothing there, or nothing any more
  Blocked,  // a directory, or something else that cannot be removed
  InUse,    // another copy of the game is writing it right now
};

// A temporary file is stale unless a write holds its lock; it is removed
// while this copy holds the lock, and only if it is still the file there.
TempName clear_temp(const std::filesystem::path& temp_file) {
  std::string temp = temp_file.string();
  struct stat st;
  if (::lstat(temp.c_str(), &st) != 0) return errno == ENOENT ? TempName::Free : TempName::Blocked;
  if (S_ISDIR(st.st_mode)) return TempName::Blocked;
  auto unlinked = [&] { return ::unlink(temp.c_str()) == 0 || errno == ENOENT; };
  if (!S_ISREG(st.st_mode)) return unlinked() ? TempName::Free : TempName::Blocked;
  int fd = ::open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return TempName::Free;
    return unlinked() ? TempName::Free : TempName::Blocked;
  }
  TempName result = TempName::InUse;
  struct stat opened;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0) {
    if (::lstat(temp.c_str(), &st) != 0) {
      result = errno == ENOENT ? TempName::Free : TempName::Blocked;
    } else if (same_file(opened, st)) {
      result = unlinked() ? TempName::Free : TempName::Blocked;
    }
  }
  ::close(fd);
  return result;
}

}  // namespace

std::filesystem::path temp_path_for(const std::filesystem::path& path) {
  return temp_path(path, kTempSuffixes[0]);
}

bool remove_stale_temp(const std::filesystem::path& path) {
  bool removed = true;
  for (const char* suffix : kTempSuffixes) {
    removed = clear_temp(temp_path(path, suffix)) != TempName::InUse && removed;
  }
  return removed;
}

namespace {

// Moves the file at `temp` to `path` unless something is there: by a hard
// link (then the temporary name goes), or where the file system has none,
// by a rename that does not replace. False with errno EEXIST when
// something is there.
bool put_if_missing(const std::string& temp, const std::filesystem::path& path) {
  if (::link(temp.c_str(), path.c_str()) == 0) return ::unlink(temp.c_str()) == 0;
  if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) return false;
  return ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0;
}

// The temporary file written, then put at the name: renamed over whatever
// is there, or (`replace` false) linked there only while nothing is, and
// then its temporary name removed.
bool write_by_temp(const std::filesystem::path& path, std::string_view text,
                   const std::function<void(WriteStep)>& after_step, bool replace) {
  auto step = [&](WriteStep done) {
    if (after_step) after_step(done);
    return true;
  };
  std::string temp;
  for (const char* suffix : kTempSuffixes) {
    TempName name = clear_temp(temp_path(path, suffix));
    if (name == TempName::InUse) return false;  // the other copy's write goes first
    if (name == TempName::Free) {
      temp = temp_path(path, suffix).string();
      break;
    }
  }
  if (temp.empty()) return false;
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
            (replace ? ::rename(temp.c_str(), path.c_str()) == 0 : put_if_missing(temp, path)) &&
            step(WriteStep::Renamed);
  const int error = errno;
  if (!ok && ours) ::unlink(temp.c_str());
  ok = (::close(fd) == 0) && ok;
  step(WriteStep::Closed);
  errno = ok ? 0 : error;
  return ok;
}

}  // namespace

bool write_whole_file(const std::filesystem::path& path, std::string_view text,
                      const std::function<void(WriteStep)>& after_step) {
  return write_by_temp(path, text, after_step, true);
}

bool create_whole_file(const std::filesystem::path& path, std::string_view text,
                       const std::function<void(WriteStep)>& after_step) {
  return write_by_temp(path, text, after_step, false);
}

}  // namespace lumora
