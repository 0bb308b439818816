#include "media/buffer_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/directories.h"
#include "base/file_io.h"

namespace lumora {

namespace {

// Opens a regular file to test its lock without following a link and
// without blocking on anything that took its place.
int open_to_test(const std::filesystem::path& path) {
  return ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

}  // namespace

EntryKind BufferFile::look() const {
  struct stat st;
  if (::lstat(path_.c_str(), &st) != 0)
    return errno == ENOENT ? EntryKind::Nothing : EntryKind::Held;
  if (S_ISDIR(st.st_mode)) return EntryKind::Directory;
  struct stat held;
  if (fd_ >= 0 && ::fstat(fd_, &held) == 0 && same_file(st, held)) return EntryKind::Ours;
  if (!S_ISREG(st.st_mode)) return EntryKind::Free;
  int fd = open_to_test(path_);
  if (fd < 0) return errno == ENOENT ? EntryKind::Nothing : EntryKind::Free;
  bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return locked ? EntryKind::Held : EntryKind::Free;
}

// A file that no copy holds is deleted while this copy holds its lock, and
// only when it is still the file at the path, so two copies never delete a
// file the other has just written. A file that cannot even be opened is no
// running copy's buffer (ours are readable by all): it goes if the
// directory lets it.
bool BufferFile::delete_entry() {
  struct stat st;
  if (::lstat(path_.c_str(), &st) != 0) return errno == ENOENT;
  if (S_ISDIR(st.st_mode)) return false;
  struct stat held;
  bool ours = fd_ >= 0 && ::fstat(fd_, &held) == 0 && same_file(st, held);
  if (ours || !S_ISREG(st.st_mode)) return ::unlink(path_.c_str()) == 0 || errno == ENOENT;

  int fd = open_to_test(path_);
  if (fd < 0) {
    if (errno == ENOENT) return true;
    return ::unlink(path_.c_str()) == 0 || errno == ENOENT;
  }
  bool deleted = false;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    struct stat opened, now;
    if (::fstat(fd, &opened) == 0 && ::lstat(path_.c_str(), &now) == 0 && same_file(opened, now)) {
      deleted = ::unlink(path_.c_str()) == 0 || errno == ENOENT;
    }
  }
  ::close(fd);
  return deleted;
}

namespace {

BufferFile::Written why_not_written(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return BufferFile::Written::NoRoom;
    case EEXIST:
      return BufferFile::Written::Blocked;  // another copy made it meanwhile
    default:
      return BufferFile::Written::Unusable;
  }
}

}  // namespace

BufferFile::Written BufferFile::replace_at(const std::filesystem::path& path,
                                           std::string_view bytes) {
  if (path != path_) {
    // The file held now stays until the new one is whole.
    BufferFile moved(path);
    const Written written = moved.replace_at(path, bytes);
    if (written != Written::Yes) return written;
    remove();
    path_ = path;
    fd_ = moved.fd_;
    moved.fd_ = -1;
    return written;
  }
  if (!make_directories(path_.parent_path())) return Written::Unusable;
  if (!delete_entry()) return Written::Blocked;
  release();
  int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return why_not_written(errno);
  // Locked at once: another copy that found the new file first owns it now.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return Written::Blocked;
  }
  if (!write_all(fd, bytes)) {
    const int error = errno;
    ::unlink(path_.c_str());
    ::close(fd);
    return why_not_written(error);
  }
  fd_ = fd;
  return Written::Yes;
}

bool BufferFile::remove() {
  if (!delete_entry()) return false;
  release();
  return true;
}

void BufferFile::remove_if_ours_in_crash() const noexcept {
  struct stat named, held;
  if (fd_ >= 0 && ::fstat(fd_, &held) == 0 && ::lstat(path_.c_str(), &named) == 0 &&
      same_file(named, held)) {
    ::unlink(path_.c_str());
  }
}

void BufferFile::release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace lumora
