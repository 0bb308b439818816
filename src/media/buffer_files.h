// The two buffer files: the players play only files on disk, so the level
// clip and the music are copied from the program's resources into
// `v_temp.wmv` and `a_temp.wma` before they play.
#pragma once

#include <filesystem>

#include "media/player.h"

namespace lumora {

class BufferFiles {
 public:
  BufferFiles(ResourceStore& resources, std::filesystem::path dir);

  std::filesystem::path video_path() const;
  std::filesystem::path audio_path() const;

  // Replaces the video buffer with level clip n, or the audio buffer with
  // the music: the old file is deleted first, the new one created anew.
  // False when either cannot be done.
  bool write_clip(int n);
  bool write_music();

  // Removes both files, the video buffer first; a failure on it leaves the
  // audio buffer alone. False when a file that is there was not removed.
  bool remove_both();

 private:
  ResourceStore& resources_;
  std::filesystem::path dir_;
};

}  // namespace lumora
