/*
 * Drives the level clip and the music players together, ticking exactly one of the menu's Play,
 * Pause and Stop items; also starts the full-screen clip and frees a player's file.
 */
#include "media/commands.h"

namespace lumora {

namespace {

// All three ticks are written each time, so the one in force before is cleared.
void tick_only(Menu& m, bool play, bool pause, bool stop) {
  m.play = play;
  m.pause = pause;
  m.stop = stop;
}

}  // namespace

void play_clip_and_music(MediaPlayer& video, MediaPlayer& music, Menu& menu) {
  video.play();
  music.play();
  tick_only(menu, true, false, false);
}

void pause_clip_and_music(MediaPlayer& video, MediaPlayer& music, Menu& menu) {
  video.pause();
  music.pause();
  tick_only(menu, false, true, false);
}

void stop_clip_and_music(MediaPlayer& video, MediaPlayer& music, Menu& menu) {
  video.stop();
  music.stop();
  tick_only(menu, false, false, true);
}

void start_full_screen_clip(MediaPlayer& player, const std::filesystem::path& clip) {
  // Mute comes before the file, because a path starts playing at once and would otherwise be heard
  // briefly.
  player.set_mute(true);
  player.set_url(clip.string());
  player.set_loop(true);
  player.play();
}

void release_file(MediaPlayer& player) {
  player.stop();
  player.set_url("");
}

}  // namespace lumora
