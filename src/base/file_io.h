// Small helpers over the system's file calls, shared by the files the game
// reads and writes.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace lumora {

// The two describe the same file: the same device and inode.
inline bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Writes all of `bytes` to `fd`, going on after an interrupted call. False
// when the system takes no more (a full disk, an error).
bool write_all(int fd, std::string_view bytes);

// What reading one of the game's small files found.
struct SmallFile {
  enum class State {
    Missing,     // nothing at that name
    Unreadable,  // something is there, but not a regular file this process may read
    Read,
  };
  State state = State::Missing;
  std::string text;     // Read: the file's first bytes, up to the limit
  bool whole = true;    // Read: false when the file holds more than the limit
  std::string problem;  // Unreadable: why, in a few words
};

// Reads a small file without ever waiting: it is opened without blocking
// and never through a link, and only a regular file is read, at most
// `limit` bytes of it. A named pipe, a device, a socket, a directory or a
// link at that name is Unreadable at once, as is a file without the right
// to read it.
SmallFile read_small_file(const std::filesystem::path& path, std::size_t limit);

// Opens `fd` on the regular file at `path` as read_small_file does; -1 with
// `problem` set when it is not one, or cannot be opened (errno then says
// why: EINVAL for something that is not a regular file). `create` makes an
// empty file when there is none.
int open_regular_file(const std::filesystem::path& path, bool create, std::string& problem);

// Reads from `fd` (at its current offset) up to `limit` bytes into `text`;
// `whole` is false when there is more. False on a read error.
bool read_up_to(int fd, std::size_t limit, std::string& text, bool& whole);

}  // namespace lumora
