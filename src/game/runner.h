// Carries out what the game asks for, on the ports it is given: the three
// media players, the full-screen window, the buffer files, the settings
// file, the main window's services and whoever keeps count. The outcomes
// (a buffer written, the buffers removed) go back to the game as inputs; a
// box or the full-screen window tells the game itself when it closes, by
// `send`.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <string>

#include "base/clock.h"
#include "base/game_listener.h"
#include "game/game.h"
#include "media/buffer_files.h"
#include "media/player.h"

namespace lumora {

class Window {
 public:
  virtual ~Window() = default;
  // Shows the main window and paints it now.
  virtual void show_and_repaint() = 0;
  // Paints the table now, so a message is seen at once.
  virtual void repaint_now() = 0;
  virtual void focus() = 0;
  // Opens a box with one OK button and returns at once; its closing is
  // sent to the game as `BoxClosed`.
  virtual void open_box(const std::string& text, const std::string& title) = 0;
  // Ends the program: no further tick or event is handled.
  virtual void quit() = 0;
  // A message on the way out, when no box may open: one line on standard
  // error.
  virtual void report(const std::string& text);
};

struct Ports {
  MediaPlayer& clip;             // the level clip in the main window
  MediaPlayer& music;            // the background music
  MediaPlayer& fullscreen_clip;  // the level clip in the full-screen window
  FullScreen& fullscreen;
  Window& window;
  ResourceStore& resources;
  // Where the settings file lives, and where the media buffer files do:
  // in `buffer_dir`, or where a file finds no room there, in the first of
  // `buffer_fallbacks` that can take it.
  std::filesystem::path settings_dir;
  std::filesystem::path buffer_dir;
  std::vector<FilePlace> buffer_fallbacks = {};
};

class GameRunner {
 public:
  // `clock` gives each input its time of day.
  GameRunner(const Ports& ports, Clock& clock);

  // Someone to tell of games and hands won and lost; none by default.
  void set_listener(GameListener* listener) { listener_ = listener; }

  // Reads the settings file and starts the first game.
  void start();
  // Steps the game with the input and carries out what it asks. An input
  // sent while effects are being carried out is handled after them.
  void send(const Input& input);
  // The next buffer write, and every effect after it in the same step,
  // waits until `carry_on()` or the next input, whichever comes first: the
  // program starts so, and copies the music once its window is painted.
  // The game meanwhile waits for the write's outcome, as it always does.
  void defer_next_buffer_write() { defer_write_ = true; }
  void carry_on();

  const Game& game() const { return game_; }
  // Sets money and level directly, for tests and tools (as Game::arrange).
  void arrange(const Money& money, int level) { game_.arrange(money, level); }
  // Carries on from a saved game.
  void restore(const Game& saved) { game_ = saved; }
  // The game's chance, for tests and tools that script or record it.
  Chance& chance() { return game_.chance(); }
  // Someone to show each effect as it is carried out (a log); none by
  // default.
  void watch_effects(std::function<void(const Effect&)> watcher) { watcher_ = std::move(watcher); }

  std::filesystem::path clip_buffer_path() const { return buffers_.video_path(); }
  std::filesystem::path music_buffer_path() const { return buffers_.audio_path(); }
  // The program is crashing: the buffer files it holds go, by calls safe in
  // a signal handler.
  void remove_buffers_in_crash() const noexcept { buffers_.remove_ours_in_crash(); }

 private:
  void carry_out(const Effects& effects);
  void carry_out(const Effect& effect);
  void carry_out_inbox();
  void command_player(const effect::PlayerCommand& c);
  MediaPlayer& player(effect::Player which);

  Ports ports_;
  Clock* clock_;
  Game game_;
  BufferFiles buffers_;
  GameListener* listener_ = nullptr;
  std::function<void(const Effect&)> watcher_;
  std::deque<Input> inbox_;
  std::vector<Effect> deferred_;
  bool defer_write_ = false;
  bool busy_ = false;
  bool clip_written_ = false;
  bool music_written_ = false;
};

}  // namespace lumora
