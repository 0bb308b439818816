/*
 * Carries out each effect the game asks for on the ports, and feeds the outcomes back as inputs.
 * `send` steps the game and carries out the returned effects with `busy_` set, so any input sent
 * meanwhile (a box or the full-screen window closing) waits in `inbox_` instead of re-entering the
 * game. Buffer writes and removals push their results into `inbox_`, and those queued inputs are
 * stepped once the current effects are done. After `defer_next_buffer_write`, the first buffer
 * write and the effects after it wait in `deferred_` until `carry_on` or the next `send`.
 */
#include "game/runner.h"

#include <cstdio>

#include "base/directories.h"
#include "base/overloaded.h"
#include "shell/settings.h"

namespace lumora {

void Window::report(const std::string& text) {
  std::fprintf(stderr, "lumora: %s\n", text.c_str());
}

// The clock is kept by pointer; the buffer files get the resource store, the buffer directory and
// its fallbacks.
GameRunner::GameRunner(const Ports& ports, Clock& clock)
    : ports_(ports),
      clock_(&clock),
      buffers_(ports.resources, ports.buffer_dir, ports.buffer_fallbacks) {}

// A write of the settings file that was cut off last time leaves nothing
// behind.
void GameRunner::start() {
  const std::filesystem::path file = ports_.settings_dir / kSettingsFile;
  remove_stale_temp(file);
  input::Start start;
  // Only the first `count` values read go into the start input; an unreadable file leaves the
  // start with no settings.
  if (auto read = read_settings_file(file)) {
    start.settings.emplace(read->values.begin(), read->values.begin() + read->count);
  }
  send(start);
}

void GameRunner::send(const Input& input) {
  if (busy_) {
    inbox_.push_back(input);
    return;
  }
  carry_on();  // what waited goes first
  // Most ticks ask for nothing.
  const Effects& effects = game_.step(input, clock_->seconds_since_midnight());
  if (effects.empty()) return;
  // Set before any effect runs, so a `send` from inside an effect is queued rather than stepping
  // the game re-entrantly.
  busy_ = true;
  carry_out(effects);
  // This also steps the `BufferWritten` and `BuffersRemoved` inputs that the effects just queued.
  carry_out_inbox();
  busy_ = false;
}

void GameRunner::carry_on() {
  // Inside a carry it does nothing, and what waits stays for the next `send`.
  if (deferred_.empty() || busy_) return;
  busy_ = true;
  std::vector<Effect> waiting;
  // Emptied before the carry, so the effects cannot run twice if a deferral happens during it.
  waiting.swap(deferred_);
  carry_out(waiting);
  carry_out_inbox();
  busy_ = false;
}

void GameRunner::carry_out_inbox() {
  // Each step may queue more outcomes, so the loop runs until none is pending.
  while (!inbox_.empty()) {
    Input next = std::move(inbox_.front());
    inbox_.pop_front();
    carry_out(game_.step(next, clock_->seconds_since_midnight()));
  }
}

void GameRunner::carry_out(const Effects& effects) {
  for (auto e = effects.begin(); e != effects.end(); ++e) {
    const bool write = std::holds_alternative<effect::WriteMusicBuffer>(*e) ||
                       std::holds_alternative<effect::WriteClipBuffer>(*e);
    // Only the first write after the request is held back, because the flag clears here. With
    // effects [ShowWindow, WriteMusicBuffer, Play], ShowWindow runs now and the other two go to
    // `deferred_`.
    if (write && defer_write_) {
      defer_write_ = false;
      deferred_.assign(e, effects.end());
      return;
    }
    // The watcher sees an effect just before it runs, so deferred effects are shown only when they
    // finally run.
    if (watcher_) watcher_(*e);
    carry_out(*e);
  }
}

// `Clip`, and any value outside the enum, means the main window's clip player.
MediaPlayer& GameRunner::player(effect::Player which) {
  switch (which) {
    case effect::Player::Music:
      return ports_.music;
    case effect::Player::FullScreenClip:
      return ports_.fullscreen_clip;
    case effect::Player::Clip:
      break;
  }
  return ports_.clip;
}

// A player told to open a buffer that could not be written stays without a
// file.
void GameRunner::command_player(const effect::PlayerCommand& c) {
  using effect::PlayerOp;
  MediaPlayer& p = player(c.player);
  switch (c.op) {
    case PlayerOp::OpenBuffer:
      if (c.player == effect::Player::Music) {
        // Music opens the audio buffer and either clip player opens the video buffer, each only
        // when that buffer's last write succeeded.
        if (music_written_) p.set_url(buffers_.audio_path().string());
      } else if (clip_written_) {
        p.set_url(buffers_.video_path().string());
      }
      break;
    case PlayerOp::Close:
      p.set_url("");
      break;
    case PlayerOp::Play:
      p.play();
      break;
    case PlayerOp::Pause:
      p.pause();
      break;
    case PlayerOp::Stop:
      p.stop();
      break;
    case PlayerOp::Mute:
      p.set_mute(true);
      break;
    case PlayerOp::Unmute:
      p.set_mute(false);
      break;
    case PlayerOp::Loop:
      p.set_loop(true);
      break;
    case PlayerOp::FullVolume:
      p.set_volume(100);
      break;
  }
}

void GameRunner::carry_out(const Effect& effect) {
  Window& w = ports_.window;
  std::visit(Overloaded{
                 [&](const effect::PlayerCommand& c) { command_player(c); },
                 [&](const effect::WriteClipBuffer& e) {
                   // Kept for a later `OpenBuffer`, and sent to the game after the current
                   // effects.
                   clip_written_ = buffers_.write_clip(e.clip);
                   inbox_.push_back(input::BufferWritten{input::Buffer::Clip, clip_written_});
                 },
                 [&](const effect::WriteMusicBuffer&) {
                   music_written_ = buffers_.write_music();
                   inbox_.push_back(input::BufferWritten{input::Buffer::Music, music_written_});
                 },
                 [&](const effect::RemoveBuffers& e) {
                   // `Each` and both-at-once removal are separate calls; either way the game
                   // learns whether it succeeded.
                   bool ok = e.how == effect::Removal::Each ? buffers_.remove_each()
                                                            : buffers_.remove_both();
                   inbox_.push_back(input::BuffersRemoved{ok});
                 },
                 [&](const effect::ShowBox& e) { w.open_box(e.text, e.title); },
                 [&](const effect::Report& e) { w.report(e.text); },
                 [&](const effect::ShowFullScreen&) { ports_.fullscreen.show(); },
                 [&](const effect::HideFullScreen&) { ports_.fullscreen.hide(); },
                 [&](const effect::WriteSettings& e) {
                   // Failures are silent: the values in memory stand and the old
                   // file is whole.
                   make_directories(ports_.settings_dir);
                   write_settings_file(ports_.settings_dir / kSettingsFile,
                                       {e.silent, e.auto_full_screen, e.exit_full_screen_at_end});
                 },
                 [&](const effect::ShowWindow&) { w.show_and_repaint(); },
                 [&](const effect::RepaintNow&) { w.repaint_now(); },
                 [&](const effect::FocusWindow&) { w.focus(); },
                 [&](const effect::Quit&) { w.quit(); },
                 [&](const effect::Count& c) {
                   // Counts are dropped when no listener is set.
                   if (!listener_) return;
                   using effect::Event;
                   switch (c.event) {
                     case Event::GameStarted:
                       return listener_->game_started();
                     case Event::HandDealt:
                       return listener_->hand_dealt();
                     case Event::HandWon:
                       return listener_->hand_won(c.pot, c.at_showdown);
                     case Event::HandLost:
                       return listener_->hand_lost(c.pot, c.at_showdown);
                     case Event::LevelShown:
                       return listener_->level_shown(c.level);
                     case Event::GameWon:
                       return listener_->game_won();
                     case Event::GameLost:
                       return listener_->game_lost();
                     case Event::HiddenModeSwitched:
                       return listener_->hidden_mode_switched(c.on);
                   }
                 },
             },
             effect);
}

}  // namespace lumora
