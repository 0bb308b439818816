// The level clip and the music as the game drives them: showing a level, the
// buffer files behind the players, the Options menu's commands with their
// media buttons, the clip over the whole screen, and the settings file that
// keeps three of the menu's ticks.
#include <string>

#include "base/directories.h"
#include "game/game.h"
#include "media/commands.h"
#include "shell/settings.h"

namespace lumora {

namespace {
constexpr const char* kTitle = "Lumora";
}  // namespace

// Shows level clip n (1..9): the label, the clip from its start, the music
// going on, and after a rise the full screen when the player asked for it.
void Game::show_level(int n) {
  if (ended_) return;
  table.level_label.caption = "Level: " + std::to_string(n);
  listener().level_shown(n);
  write_video_buffer(n);
  if (ended_) return;  // ended while its message was up
  ports_.video.set_mute(true);
  play_clip_and_music(ports_.video, ports_.music, table.menu);
  if (table.menu.auto_full_screen && rec.level_rose) full_screen_command();
}

// Clip n into the video buffer, playing muted and looping. A failure leaves
// the player without a file and says so; the game goes on.
void Game::write_video_buffer(int n) {
  if (ended_) return;
  release_file(ports_.video);
  if (!buffers_.write_clip(n)) {
    tell("Problem with movie buffer");
    return;
  }
  ports_.video.set_url(buffers_.video_path().string());
  ports_.video.set_mute(true);
  ports_.video.set_loop(true);
}

// The music into the audio buffer, playing from its start, looping, at full
// volume. Its mute is the caller's.
void Game::write_audio_buffer() {
  if (ended_) return;
  release_file(ports_.music);
  if (!buffers_.write_music()) {
    tell("Problem with audio buffer");
    return;
  }
  ports_.music.set_url(buffers_.audio_path().string());
  ports_.music.set_loop(true);
  ports_.music.set_volume(100);
}

// A message box, or once the program is ending on its own (a signal, the
// session's end) a line on standard error: nothing may wait for a click then.
void Game::tell(const std::string& text) {
  if (ended_) {
    ports_.window.report(text);
    return;
  }
  ports_.window.message_box(text, kTitle);
}

void Game::play_command() {
  if (defer([this] { play_command(); })) return;
  play_clip_and_music(ports_.video, ports_.music, table.menu);
}

void Game::pause_command() {
  if (defer([this] { pause_command(); })) return;
  pause_clip_and_music(ports_.video, ports_.music, table.menu);
}

void Game::stop_command() {
  if (defer([this] { stop_command(); })) return;
  stop_clip_and_music(ports_.video, ports_.music, table.menu);
}

// Silent only mutes the music; whether it plays is left as it was.
void Game::silent_command() {
  if (defer([this] { silent_command(); })) return;
  win.music_silenced = !win.music_silenced;
  ports_.music.set_mute(win.music_silenced);
  table.menu.silent = win.music_silenced;
  table.silent_stroke_visible = win.music_silenced;
  save_settings();
}

// The media buttons under the clip, left to right as they are numbered.
void Game::media_button_clicked(int index) {
  switch (index) {
    case 0:
      stop_command();
      break;
    case 1:
      play_command();
      break;
    case 2:
      pause_command();
      break;
    case 3:
      silent_command();
      break;
    case 4:
      full_screen_command();
      break;
    default:
      break;
  }
}

// The clip over the whole screen while the game stands still. Returns when
// the full-screen window has closed; then the clip comes back if Play is
// ticked, and the music whenever Pause is not ticked and Silent is off.
void Game::full_screen_command() {
  if (defer([this] { full_screen_command(); })) return;
  if (ended_) return;
  if (rec.ticks < rec.intro_ticks) return;
  rec.paused = true;
  ports_.video.stop();
  start_full_screen_clip(ports_.fullscreen_video, buffers_.video_path());
  ports_.fullscreen.show_modal();
  if (ended_) return;  // ended while it was up
  if (table.menu.play) ports_.video.play();
  ports_.window.repaint_now();
  if (!table.menu.pause && !win.music_silenced) ports_.music.play();
}

void Game::close_full_screen() {
  release_file(ports_.fullscreen_video);
  ports_.fullscreen.hide();
  rec.paused = false;
}

void Game::fullscreen_clip_ended() {
  if (table.menu.exit_full_screen_at_end) close_full_screen();
}

void Game::auto_full_screen_command() {
  if (defer([this] { auto_full_screen_command(); })) return;
  table.menu.auto_full_screen = !table.menu.auto_full_screen;
  save_settings();
}

void Game::exit_full_screen_command() {
  if (defer([this] { exit_full_screen_command(); })) return;
  table.menu.exit_full_screen_at_end = !table.menu.exit_full_screen_at_end;
  save_settings();
}

// A write of the file that was cut off last time leaves nothing behind.
void Game::load_settings() {
  remove_stale_temp(ports_.settings_dir / kSettingsFile);
  auto read = read_settings_file(ports_.settings_dir / kSettingsFile);
  if (!read) return;
  if (read->count >= 1) {
    win.music_silenced = read->values[0];
    table.menu.silent = win.music_silenced;
    table.silent_stroke_visible = win.music_silenced;
  }
  if (read->count >= 2) table.menu.auto_full_screen = read->values[1];
  if (read->count >= 3) table.menu.exit_full_screen_at_end = read->values[2];
}

// Failures are silent: the values in memory stand and the old file is whole.
void Game::save_settings() {
  make_directories(ports_.settings_dir);
  write_settings_file(
      ports_.settings_dir / kSettingsFile,
      {win.music_silenced, table.menu.auto_full_screen, table.menu.exit_full_screen_at_end});
}

}  // namespace lumora
