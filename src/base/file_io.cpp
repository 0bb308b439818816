#include "base/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace lumora {

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// O_NONBLOCK keeps a named pipe without a writer from holding the open (and
// a device from waiting for its line); the type is checked on what was
// opened, so nothing can be swapped in between.
int open_regular_file(const std::filesystem::path& path, bool create, std::string& problem) {
  int flags = O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | (create ? O_CREAT : 0);
  int fd = ::open(path.c_str(), flags, 0644);
  if (fd < 0) {
    int error = errno;
    problem = error == ELOOP ? "a link, not a file" : std::strerror(error);
    errno = error;
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    problem = S_ISDIR(st.st_mode) ? "a directory, not a file" : "not a regular file";
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  return fd;
}

bool read_up_to(int fd, std::size_t limit, std::string& text, bool& whole) {
  text.assign(limit + 1, '\0');
  std::size_t got = 0;
  while (got < text.size()) {
    ssize_t n = ::read(fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  whole = got <= limit;
  text.resize(whole ? got : limit);
  return true;
}

SmallFile read_small_file(const std::filesystem::path& path, std::size_t limit) {
  SmallFile out;
  std::string problem;
  int fd = open_regular_file(path, false, problem);
  if (fd < 0) {
    // A missing parent directory, or a file in a parent's place, means no
    // file either.
    if (errno == ENOENT || errno == ENOTDIR) return out;
    out.state = SmallFile::State::Unreadable;
    out.problem = problem;
    return out;
  }
  if (read_up_to(fd, limit, out.text, out.whole)) {
    out.state = SmallFile::State::Read;
  } else {
    out.state = SmallFile::State::Unreadable;
    out.problem = std::strerror(errno);
    out.text.clear();
  }
  ::close(fd);
  return out;
}

}  // namespace lumora
