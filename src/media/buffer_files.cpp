#include "media/buffer_files.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace lumora {

namespace {

constexpr const char* kVideoBuffer = "v_temp.wmv";
constexpr const char* kAudioBuffer = "a_temp.wma";
constexpr const char* kClipType = "WMV";
constexpr int kFirstClipId = 100;  // clip n is resource 100 + n
constexpr const char* kMusicType = "WAV";
constexpr int kMusicId = 201;

}  // namespace

BufferFiles::BufferFiles(ResourceStore& resources, const std::filesystem::path& dir,
                         std::vector<FilePlace> fallbacks)
    : resources_(resources),
      places_(std::move(fallbacks)),
      video_(dir / kVideoBuffer),
      audio_(dir / kAudioBuffer) {
  places_.insert(places_.begin(), FilePlace{dir, FilePlace::Making::WithParents});
}

BufferFiles::~BufferFiles() {
  // The files themselves are the game's to remove; an empty directory made
  // for them goes.
  if (!fresh_dir_.empty()) ::rmdir(fresh_dir_.c_str());
}

std::filesystem::path BufferFiles::ready(const FilePlace& place) {
  switch (place.making) {
    case FilePlace::Making::WithParents:
      return make_directories(place.dir) ? place.dir : std::filesystem::path();
    case FilePlace::Making::Private:
      return make_private_directory(place.dir) ? place.dir : std::filesystem::path();
    case FilePlace::Making::Fresh:
      if (fresh_dir_.empty()) {
        std::string pattern = place.dir.string();
        if (::mkdtemp(pattern.data())) fresh_dir_ = pattern;
      }
      // Still the player's own, and not a link (the directory it is in may
      // be written by others).
      return !fresh_dir_.empty() && make_private_directory(fresh_dir_) ? fresh_dir_
                                                                       : std::filesystem::path();
  }
  return {};
}

// Each place in turn, until one takes the file. The old buffer goes first
// where the new one is written, as it would before loading the resource.
bool BufferFiles::replace(BufferFile& file, const char* name, std::string_view bytes) {
  for (const FilePlace& place : places_) {
    const std::filesystem::path dir = ready(place);
    if (dir.empty()) continue;
    switch (file.replace_at(dir / name, bytes)) {
      case BufferFile::Written::Yes:
        return true;
      case BufferFile::Written::Blocked:
        return false;
      case BufferFile::Written::NoRoom:
      case BufferFile::Written::Unusable:
        break;
    }
  }
  return false;
}

bool BufferFiles::write_clip(int n) {
  auto bytes = resources_.load(kClipType, kFirstClipId + n);
  if (!bytes) {
    video_.remove();  // a missing resource leaves no buffer behind
    return false;
  }
  return replace(video_, kVideoBuffer, *bytes);
}

bool BufferFiles::write_music() {
  auto bytes = resources_.load(kMusicType, kMusicId);
  if (!bytes) {
    audio_.remove();
    return false;
  }
  return replace(audio_, kAudioBuffer, *bytes);
}

void BufferFiles::remove_fresh_directory() {
  if (fresh_dir_.empty() || video_.holding() || audio_.holding()) return;
  if (::rmdir(fresh_dir_.c_str()) == 0 || errno == ENOENT) fresh_dir_.clear();
}

bool BufferFiles::remove_both() {
  const bool removed = video_.remove() && audio_.remove();
  remove_fresh_directory();
  return removed;
}

bool BufferFiles::remove_each() {
  bool video = video_.remove();
  bool audio = audio_.remove();
  remove_fresh_directory();
  return video && audio;
}

}  // namespace lumora
