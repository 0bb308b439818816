#include "media/buffer_files.h"

#include <string>

#include "base/directories.h"
#include "media/buffer_file.h"

namespace lumora {

namespace {

constexpr const char* kVideoBuffer = "v_temp.wmv";
constexpr const char* kAudioBuffer = "a_temp.wma";
constexpr const char* kClipType = "WMV";
constexpr int kFirstClipId = 100;  // clip n is resource 100 + n
constexpr const char* kMusicType = "WAV";
constexpr int kMusicId = 201;

bool replace_buffer(ResourceStore& store, const std::string& type, int id,
                    const std::filesystem::path& path) {
  std::error_code ec;
  make_directories(path.parent_path());
  if (entry_exists(path) && !std::filesystem::remove(path, ec)) return false;
  auto bytes = store.load(type, id);
  return bytes && write_new_file(path, *bytes);
}

bool remove_if_there(const std::filesystem::path& path) {
  std::error_code ec;
  return !entry_exists(path) || std::filesystem::remove(path, ec);
}

}  // namespace

BufferFiles::BufferFiles(ResourceStore& resources, std::filesystem::path dir)
    : resources_(resources), dir_(std::move(dir)) {}

std::filesystem::path BufferFiles::video_path() const {
  return dir_ / kVideoBuffer;
}

std::filesystem::path BufferFiles::audio_path() const {
  return dir_ / kAudioBuffer;
}

bool BufferFiles::write_clip(int n) {
  return replace_buffer(resources_, kClipType, kFirstClipId + n, video_path());
}

bool BufferFiles::write_music() {
  return replace_buffer(resources_, kMusicType, kMusicId, audio_path());
}

bool BufferFiles::remove_both() {
  return remove_if_there(video_path()) && remove_if_there(audio_path());
}

}  // namespace lumora
