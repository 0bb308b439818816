// Small helpers over the system's file calls, shared by the files the game
// writes.
#pragma once

#include <sys/stat.h>

#include <string_view>

namespace lumora {

// The two describe the same file: the same device and inode.
inline bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Writes all of `bytes` to `fd`, going on after an interrupted call. False
// when the system takes no more (a full disk, an error).
bool write_all(int fd, std::string_view bytes);

}  // namespace lumora
