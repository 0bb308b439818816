// The two buffer files: the players play only files on disk, so the level
// clip and the music are copied from the program's resources into
// `v_temp.wmv` and `a_temp.wma` before they play. Each is held (locked)
// while this copy of the game uses it, so that a second copy running in the
// same directory can neither delete nor replace it (see buffer_file.h).
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "base/directories.h"
#include "media/buffer_file.h"
#include "media/player.h"

namespace lumora {

class BufferFiles {
 public:
  // The files go into `dir`; where a file finds no room there, or `dir`
  // cannot take files at all, into the first of `fallbacks` that can take
  // it, tried in order at every write. Another copy of the game holding a
  // file at its name is not a reason to look further: the write fails.
  BufferFiles(ResourceStore& resources, const std::filesystem::path& dir,
              std::vector<FilePlace> fallbacks = {});
  ~BufferFiles();

  std::filesystem::path video_path() const { return video_.path(); }
  std::filesystem::path audio_path() const { return audio_.path(); }

  // Replaces the video buffer with level clip n, or the audio buffer with
  // the music: the old file is deleted first, the new one created anew.
  // False when either cannot be done: no such resource, a file another
  // copy of the game holds, a directory in its place, a failed write.
  bool write_clip(int n);
  bool write_music();

  // Removes both files, the video buffer first; a failure on it leaves the
  // audio buffer alone. False when a file that is there was not removed.
  // A directory made anew for them goes with them.
  bool remove_both();
  // Removes each file that can be removed, whatever happens to the other.
  // False when either was not removed.
  bool remove_each();
  // The files this copy holds, from a crashing program's signal handler.
  void remove_ours_in_crash() const noexcept {
    video_.remove_if_ours_in_crash();
    audio_.remove_if_ours_in_crash();
  }

 private:
  bool replace(BufferFile& file, const char* name, std::string_view bytes);
  // The directory of a place, ready to take files; empty when it cannot.
  std::filesystem::path ready(const FilePlace& place);
  void remove_fresh_directory();

  ResourceStore& resources_;
  std::vector<FilePlace> places_;    // the directory, then the fallbacks
  std::filesystem::path fresh_dir_;  // made from a Fresh place, once needed
  BufferFile video_;
  BufferFile audio_;
};

}  // namespace lumora
