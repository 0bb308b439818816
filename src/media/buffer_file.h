// One media buffer file on disk, written safely and held while in use.
//
// While a copy of the game uses a buffer file it keeps the file open with an
// exclusive advisory lock (flock) on it. Another copy of the game that finds
// the file locked leaves it alone: it can neither delete nor replace it. The
// lock belongs to the open file, so it goes when the file is closed or the
// program ends, however it ends; a file left by a copy that died is free.
#pragma once

#include <filesystem>
#include <string_view>

namespace lumora {

// What stands at a buffer's path, as far as removing it goes.
enum class EntryKind {
  Nothing,    // nothing by that name
  Ours,       // the file this object holds
  Free,       // a file no running copy holds, a link or another non-directory
  Held,       // a file another running copy of the game holds
  Directory,  // never ours to delete, whatever it holds
};

class BufferFile {
 public:
  explicit BufferFile(std::filesystem::path path) : path_(std::move(path)) {}
  ~BufferFile() { release(); }
  BufferFile(const BufferFile&) = delete;
  BufferFile& operator=(const BufferFile&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Replaces whatever file is at the path with `bytes`, made anew and
  // exclusively (never through a link), and holds it. The directory is made
  // when missing. False, leaving the old entry as it was, when it is held by
  // another copy or is a directory, or when the new file cannot be written.
  bool replace(std::string_view bytes) { return replace_at(path_, bytes) == Written::Yes; }

  // How a write went: written; kept from it by another copy of the game
  // (or a directory) at that name; no room for it (a full file system, a
  // quota, a size limit); or the directory cannot take it at all.
  enum class Written { Yes, Blocked, NoRoom, Unusable };
  // Writes `bytes` as the file at `path` (in an existing directory) and
  // holds it from then on; a file this object held elsewhere is removed
  // once the new one is whole. Whatever does not work leaves the file held
  // before (if any) where it was.
  Written replace_at(const std::filesystem::path& path, std::string_view bytes);

  // Deletes the file when nothing stops it. True when nothing is left at
  // the path that was ours to delete.
  bool remove();

  // What is at the path now.
  EntryKind look() const;

  // Whether this object holds a file now.
  bool holding() const { return fd_ >= 0; }

  // For a program that is crashing: deletes the file only when it is the one
  // this object holds, with nothing but calls that are safe in a signal
  // handler (no allocation, no lock).
  void remove_if_ours_in_crash() const noexcept;

 private:
  // Deletes a file that is ours or free; false when it is held or cannot be.
  bool delete_entry();
  void release();

  std::filesystem::path path_;
  int fd_ = -1;  // the file we wrote, open and locked, while we hold it
};

}  // namespace lumora
