#include "media/buffer_files.h"

#include <string>

namespace lumora {

namespace {

constexpr const char* kVideoBuffer = "v_temp.wmv";
constexpr const char* kAudioBuffer = "a_temp.wma";
constexpr const char* kClipType = "WMV";
constexpr int kFirstClipId = 100;  // clip n is resource 100 + n
constexpr const char* kMusicType = "WAV";
constexpr int kMusicId = 201;

// The old buffer goes first, as it would before loading the resource: a
// missing resource leaves no buffer behind.
bool replace_buffer(ResourceStore& store, const std::string& type, int id, BufferFile& file) {
  auto bytes = store.load(type, id);
  if (!bytes) {
    file.remove();
    return false;
  }
  return file.replace(*bytes);
}

}  // namespace

BufferFiles::BufferFiles(ResourceStore& resources, const std::filesystem::path& dir)
    : resources_(resources), video_(dir / kVideoBuffer), audio_(dir / kAudioBuffer) {}

bool BufferFiles::write_clip(int n) {
  return replace_buffer(resources_, kClipType, kFirstClipId + n, video_);
}

bool BufferFiles::write_music() {
  return replace_buffer(resources_, kMusicType, kMusicId, audio_);
}

bool BufferFiles::remove_both() {
  return video_.remove() && audio_.remove();
}

bool BufferFiles::remove_each() {
  bool video = video_.remove();
  bool audio = audio_.remove();
  return video && audio;
}

}  // namespace lumora
