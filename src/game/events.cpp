// The player's input: clicks on the table, handed to the panel and the
// cards; the keyboard with the hidden sequence and the hold after it; the
// end of the program.
#include "game/game.h"
#include "shell/hidden_sequence.h"
#include "table/panel.h"

namespace lumora {

namespace {
constexpr int kEsc = 27;
constexpr double kHoldSeconds = 2.0;
}  // namespace

void Game::action_button_pressed(int index) {
  if (defer([=, this] { action_button_pressed(index); })) return;
  press_action_button(rec, table, index);
}

void Game::action_button_released(int index) {
  if (defer([=, this] { action_button_released(index); })) return;
  release_action_button(rec, table, index);
}

void Game::stake_button_pressed(int index) {
  if (defer([=, this] { stake_button_pressed(index); })) return;
  press_stake_button(rec, table, index);
}

void Game::stake_button_released(int index) {
  if (defer([=, this] { stake_button_released(index); })) return;
  release_stake_button(rec, table, index);
}

void Game::card_clicked(int index) {
  if (defer([=, this] { card_clicked(index); })) return;
  click_card(rec, table, index);
}

void Game::key_typed(int code) {
  if (defer([=, this] { key_typed(code); })) return;
  if (code == kEsc) {
    exit_command();
    return;
  }
  if (!completes_hidden_sequence(win.typed_sequence, static_cast<char>(code))) return;
  table.message.caption = win.climbing_mode ? "I'm a smart girl" : "You are a bad boy";
  win.climbing_mode = !win.climbing_mode;
  listener().hidden_mode_switched(win.climbing_mode);
  ports_.video.pause();
  ports_.window.repaint_now();
  held_ = true;
  hold_noted_ = ports_.clock.seconds_since_midnight();
}

// Input that arrives during the hold is kept, in order, for after it.
bool Game::defer(std::function<void()> event) {
  if (!held_) return false;
  held_input_.push_back(std::move(event));
  return true;
}

// Called by every tick while the hold lasts: two seconds on the time-of-day
// clock, starting again from the new reading if midnight passes.
void Game::check_hold() {
  double now = ports_.clock.seconds_since_midnight();
  if (now < hold_noted_) hold_noted_ = now;
  if (now < hold_noted_ + kHoldSeconds) return;
  held_ = false;
  ports_.video.play();
  while (!held_ && !ended_ && !held_input_.empty()) {
    auto event = std::move(held_input_.front());
    held_input_.pop_front();
    event();
  }
}

// Exit (the menu item, Del or Esc): both players let go of their files, the
// buffer files are removed, and the program ends.
void Game::exit_command() {
  if (defer([this] { exit_command(); })) return;
  end_program();
}

namespace {
constexpr const char* kBuffersHeld =
    "Problem deleting buffers (another session of the game is open)";
}  // namespace

void Game::release_players() {
  ports_.video.stop();
  ports_.music.stop();
  ports_.video.set_url("");
  ports_.music.set_url("");
}

// A failure on the video buffer skips the music's, and its box waits for
// the player; a signal that comes meanwhile ends the program at once.
void Game::end_program() {
  if (ended_ || ending_) return;
  ending_ = true;
  release_players();
  if (!buffers_.remove_both()) tell(kBuffersHeld);
  if (ended_) return;
  ended_ = true;
  ports_.window.quit();
}

// Nothing waits for a click on this path: no box opens from here on, a
// failure goes to standard error, and each buffer that can go goes.
void Game::end_at_once() {
  if (ended_) return;
  ended_ = true;
  ending_ = true;
  release_players();
  if (!buffers_.remove_each()) tell(kBuffersHeld);
  ports_.window.quit();
}

void Game::remove_buffers_at_exit() {
  if (ended_) return;
  ended_ = true;
  if (!buffers_.remove_each()) ports_.window.report(kBuffersHeld);
}

}  // namespace lumora
