// The level clip and the music: showing a level, the Play, Pause, Stop and
// Silent commands with their menu ticks and media buttons, and the clip over
// the whole screen.
#include <string>

#include "game/game.h"

namespace lumora {

namespace {

void tick_only(Menu& m, bool play, bool pause, bool stop) {
  m.playvideo = play;
  m.pausevideo = pause;
  m.stopvideo = stop;
}

}  // namespace

// Shows level clip n (1..9): the label, the clip from its start, the music
// going on, and after a rise the full screen when the player asked for it.
void Game::loadpic(int n) {
  table.Label5.caption = "Level: " + std::to_string(n);
  write_video_buffer(n);
  ports_.video.set_mute(true);
  ports_.video.play();
  ports_.music.play();
  tick_only(table.menu, true, false, false);
  if (table.menu.autofullscreen && rec.level_rose) fullscreenvideo_Click();
}

void Game::playvideo_Click() {
  if (defer([this] { playvideo_Click(); })) return;
  ports_.video.play();
  ports_.music.play();
  tick_only(table.menu, true, false, false);
}

void Game::pausevideo_Click() {
  if (defer([this] { pausevideo_Click(); })) return;
  ports_.video.pause();
  ports_.music.pause();
  tick_only(table.menu, false, true, false);
}

void Game::stopvideo_Click() {
  if (defer([this] { stopvideo_Click(); })) return;
  ports_.video.stop();
  ports_.music.stop();
  tick_only(table.menu, false, false, true);
}

// Silent only mutes the music; whether it plays is left as it was.
void Game::volume_Click() {
  if (defer([this] { volume_Click(); })) return;
  win.spegni_volume = !win.spegni_volume;
  ports_.music.set_mute(win.spegni_volume);
  table.menu.volume = win.spegni_volume;
  table.Line1_visible = win.spegni_volume;
  save_settings();
}

void Game::Image6_Click(int index) {
  switch (index) {
    case 0:
      stopvideo_Click();
      break;
    case 1:
      playvideo_Click();
      break;
    case 2:
      pausevideo_Click();
      break;
    case 3:
      volume_Click();
      break;
    case 4:
      fullscreenvideo_Click();
      break;
    default:
      break;
  }
}

// The clip over the whole screen while the game stands still. Returns when
// the full-screen window has closed; then the clip comes back if Play is
// ticked, and the music whenever Pause is not ticked and Silent is off.
void Game::fullscreenvideo_Click() {
  if (defer([this] { fullscreenvideo_Click(); })) return;
  if (rec.ticks < rec.intro_ticks) return;
  rec.paused = true;
  ports_.video.stop();
  ports_.fullscreen_video.set_mute(true);
  ports_.fullscreen_video.set_url(video_buffer_path().string());
  ports_.fullscreen_video.set_loop(true);
  ports_.fullscreen_video.play();
  ports_.fullscreen.show_modal();
  if (table.menu.playvideo) ports_.video.play();
  ports_.window.repaint_now();
  if (!table.menu.pausevideo && !win.spegni_volume) ports_.music.play();
}

void Game::chiudi() {
  ports_.fullscreen_video.stop();
  ports_.fullscreen_video.set_url("");
  ports_.fullscreen.hide();
  rec.paused = false;
}

void Game::fullscreen_clip_ended() {
  if (table.menu.exitfullmode) chiudi();
}

void Game::autofullscreen_Click() {
  if (defer([this] { autofullscreen_Click(); })) return;
  table.menu.autofullscreen = !table.menu.autofullscreen;
  save_settings();
}

void Game::exitfullmode_Click() {
  if (defer([this] { exitfullmode_Click(); })) return;
  table.menu.exitfullmode = !table.menu.exitfullmode;
  save_settings();
}

}  // namespace lumora
