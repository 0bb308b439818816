// The two buffer files: the players play only files on disk, so the level
// clip and the music are copied from the program's resources into
// `v_temp.wmv` and `a_temp.wma` in the program's directory before they play.
#include <filesystem>
#include <string>

#include "game/game.h"
#include "media/buffer_file.h"

namespace lumora {

namespace {

constexpr const char* kVideoBuffer = "v_temp.wmv";
constexpr const char* kAudioBuffer = "a_temp.wma";
constexpr const char* kClipType = "WMV";
constexpr int kFirstClipId = 100;  // clip n is resource 100 + n
constexpr const char* kMusicType = "WAV";
constexpr int kMusicId = 201;
constexpr const char* kTitle = "Lumora";

// Replaces the buffer file with the resource's bytes: the old file is
// deleted first, the new one created anew.
bool replace_buffer(ResourceStore& store, const std::string& type, int id,
                    const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  if (entry_exists(path) && !std::filesystem::remove(path, ec)) return false;
  auto bytes = store.load(type, id);
  return bytes && write_new_file(path, *bytes);
}

}  // namespace

std::filesystem::path Game::video_buffer_path() const {
  return ports_.program_dir / kVideoBuffer;
}

std::filesystem::path Game::audio_buffer_path() const {
  return ports_.program_dir / kAudioBuffer;
}

bool Game::video_buffer_exists() const {
  return entry_exists(video_buffer_path());
}

bool Game::audio_buffer_exists() const {
  return entry_exists(audio_buffer_path());
}

// Clip n into the video buffer, playing muted and looping. A failure leaves
// the player without a file and says so; the game goes on.
void Game::write_video_buffer(int n) {
  ports_.video.stop();
  ports_.video.set_url("");
  if (!replace_buffer(ports_.resources, kClipType, kFirstClipId + n, video_buffer_path())) {
    ports_.window.message_box("Problem with movie buffer", kTitle);
    return;
  }
  ports_.video.set_url(video_buffer_path().string());
  ports_.video.set_mute(true);
  ports_.video.set_loop(true);
}

// The music into the audio buffer, playing from its start, looping, at full
// volume. Its mute is the caller's.
void Game::write_audio_buffer() {
  ports_.music.stop();
  ports_.music.set_url("");
  if (!replace_buffer(ports_.resources, kMusicType, kMusicId, audio_buffer_path())) {
    ports_.window.message_box("Problem with audio buffer", kTitle);
    return;
  }
  ports_.music.set_url(audio_buffer_path().string());
  ports_.music.set_loop(true);
  ports_.music.set_volume(100);
}

// At exit, after the players have let go of them. A failure on the video
// buffer skips the audio buffer.
void Game::remove_buffers() {
  std::error_code ec;
  bool ok = true;
  if (video_buffer_exists()) ok = std::filesystem::remove(video_buffer_path(), ec);
  if (ok && audio_buffer_exists()) ok = std::filesystem::remove(audio_buffer_path(), ec);
  if (!ok) {
    ports_.window.message_box("Problem deleting buffers (another session of the game is open)",
                              kTitle);
  }
}

}  // namespace lumora
