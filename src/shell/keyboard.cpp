// The keyboard, the hidden key sequence and the end of the program.
#include <string_view>

#include "game/game.h"

namespace lumora {

namespace {

constexpr int kEsc = 27;
constexpr std::string_view kHiddenSequence = "tundrapike";
constexpr double kHoldSeconds = 2.0;

}  // namespace

void Game::KeyPress(int code) {
  if (defer([=, this] { KeyPress(code); })) return;
  if (code == kEsc) {
    ex_Click();
    return;
  }
  win.keyseq += static_cast<char>(code);
  if (win.keyseq == kHiddenSequence) {
    table.Label1.caption = win.c_mode ? "I'm a smart girl" : "You are a bad boy";
    win.c_mode = !win.c_mode;
    win.keyseq.clear();
    ports_.video.pause();
    ports_.window.repaint_now();
    held_ = true;
    hold_noted_ = ports_.clock.seconds_since_midnight();
  }
  if (!kHiddenSequence.starts_with(win.keyseq)) win.keyseq.clear();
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
void Game::ex_Click() {
  if (defer([this] { ex_Click(); })) return;
  end_program();
}

void Game::end_program() {
  if (ended_) return;
  ports_.video.stop();
  ports_.music.stop();
  ports_.video.set_url("");
  ports_.music.set_url("");
  remove_buffers();
  ended_ = true;
  ports_.window.quit();
}

}  // namespace lumora
