// One media player: plays one file at a time, in a loop when asked.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lumora {

class MediaPlayer {
 public:
  virtual ~MediaPlayer() = default;
  // A path opens the file and starts it at once from the beginning;
  // "" stops and lets go of the file, so it can be deleted.
  virtual void set_url(const std::string& path) = 0;
  // Starts, or resumes after a pause; after a stop it starts from the
  // beginning. Without a file it does nothing.
  virtual void play() = 0;
  virtual void pause() = 0;
  // Ends playing and rewinds.
  virtual void stop() = 0;
  // Lasts until set again: play, pause, stop and a new file keep it.
  virtual void set_mute(bool on) = 0;
  virtual void set_volume(int percent) = 0;
  // At the end of the file, play it again from the start, without end.
  virtual void set_loop(bool on) = 0;
};

// The full-screen window that shows the level clip over the whole screen.
// It asks the game to close it (a key, a click) and tells it when its clip
// ends; the game hides it.
class FullScreen {
 public:
  virtual ~FullScreen() = default;
  // Covers the screen; returns at once.
  virtual void show() = 0;
  virtual void hide() = 0;
};

// The media carried with the program, by type ("WMV", "WAV") and id.
class ResourceStore {
 public:
  virtual ~ResourceStore() = default;
  // The whole resource's bytes, valid as long as the store lives; nothing
  // when there is no resource with that type and id.
  virtual std::optional<std::string_view> load(const std::string& type, int id) = 0;
};

}  // namespace lumora
