// The step: how each input is handled, the tick frame, the hold after the
// hidden key sequence, and the states the game waits in.
#include "game/game.h"

#include <cassert>

#include "base/overloaded.h"
#include "shell/hidden_sequence.h"

namespace lumora {

namespace {

constexpr int kEsc = 27;
constexpr double kHoldSeconds = 2.0;

// The player's input: held back during the hold, ignored while the game
// waits for a box or the full-screen window.
bool from_the_player(const Input& in) {
  return std::holds_alternative<input::ActionButtonPressed>(in) ||
         std::holds_alternative<input::ActionButtonReleased>(in) ||
         std::holds_alternative<input::StakeButtonPressed>(in) ||
         std::holds_alternative<input::StakeButtonReleased>(in) ||
         std::holds_alternative<input::CardClicked>(in) ||
         std::holds_alternative<input::MediaButtonClicked>(in) ||
         std::holds_alternative<input::KeyTyped>(in) ||
         std::holds_alternative<input::MenuCommand>(in);
}

}  // namespace

const Effects& Game::step(const Input& in, double seconds_since_midnight) {
  effects_.clear();
  now_ = seconds_since_midnight;
  handle(in);
  if (!session_.held_input.empty()) replay_held_input();
  return effects_;
}

void step_answered(Game& game, const Input& input, double seconds_since_midnight) {
  std::vector<Input> owed{input};
  for (std::size_t i = 0; i < owed.size(); ++i) {
    const Input next = owed[i];
    for (const Effect& e : game.step(next, seconds_since_midnight)) {
      if (std::holds_alternative<effect::WriteClipBuffer>(e))
        owed.push_back(input::BufferWritten{input::Buffer::Clip, true});
      if (std::holds_alternative<effect::WriteMusicBuffer>(e))
        owed.push_back(input::BufferWritten{input::Buffer::Music, true});
      if (std::holds_alternative<effect::RemoveBuffers>(e)) owed.push_back(input::BuffersRemoved{});
      if (std::holds_alternative<effect::ShowBox>(e)) owed.push_back(input::BoxClosed{});
    }
  }
}

void Game::handle(const Input& in) {
  // Most input is the timer's.
  if (std::holds_alternative<input::Tick>(in)) {
    if (session_.ended || waiting()) return;
    if (session_.held) return check_hold();
    return serve(poker_.step(in));
  }
  // The outcomes of effects come whatever the game is doing.
  if (auto* written = std::get_if<input::BufferWritten>(&in)) {
    if (session_.outcomes_awaited > 0) --session_.outcomes_awaited;
    buffer_written(*written);
    return;
  }
  if (auto* removed = std::get_if<input::BuffersRemoved>(&in)) {
    if (session_.outcomes_awaited > 0) --session_.outcomes_awaited;
    buffers_removed(removed->ok);
    return;
  }
  if (session_.ended) return;
  if (std::holds_alternative<input::EndNow>(in)) return end_now();
  if (std::holds_alternative<input::ProcessEnding>(in)) return process_ending();
  if (std::holds_alternative<input::BoxClosed>(in)) return box_closed();
  if (std::holds_alternative<input::FullScreenCloseRequested>(in)) return close_full_screen();
  if (std::holds_alternative<input::FullScreenClipEnded>(in)) {
    if (session_.menu.exit_full_screen_at_end) close_full_screen();
    return;
  }
  if (auto* s = std::get_if<input::Start>(&in)) return start(*s);
  if (waiting()) return;
  if (hold_back(in)) return;
  handle_held(in);
}

// The player's input, now or after the hold.
void Game::handle_held(const Input& in) {
  std::visit(Overloaded{
                 [this](const input::MediaButtonClicked& e) { media_button_clicked(e.index); },
                 [this](const input::KeyTyped& e) { key_typed(e.code); },
                 [this](const input::MenuCommand& e) { command(e.command); },
                 [this, &in](const auto&) { serve(poker_.step(in)); },
             },
             in);
}

// Input that arrives during the hold is kept, in order, for after it.
bool Game::hold_back(const Input& in) {
  if (!session_.held || !from_the_player(in)) return false;
  session_.held_input.push_back(in);
  return true;
}

// Once the hold is over, what was held is handled in order, until a box or
// a new hold stops it; the rest waits for the box to close.
void Game::replay_held_input() {
  while (!session_.held_input.empty() && !session_.held && !session_.ended && !waiting()) {
    Input in = std::move(session_.held_input.front());
    session_.held_input.erase(session_.held_input.begin());
    handle_held(in);
  }
}

void Game::key_typed(int code) {
  if (code == kEsc) return exit_program();
  if (!completes_hidden_sequence(session_.typed_sequence, static_cast<char>(code))) return;
  const bool on = poker_.switch_hidden_mode();
  request(effect::Count{effect::Event::HiddenModeSwitched, 0, false, 0, on});
  player(effect::Player::Clip, effect::PlayerOp::Pause);
  request(effect::RepaintNow{});
  session_.held = true;
  session_.hold_started = now_;
}

// Every tick while the hold lasts: two seconds on the time-of-day clock,
// starting again from the new reading if midnight passes.
void Game::check_hold() {
  if (now_ < session_.hold_started) session_.hold_started = now_;
  if (now_ < session_.hold_started + kHoldSeconds) return;
  session_.held = false;
  player(effect::Player::Clip, effect::PlayerOp::Play);
}

void Game::player(effect::Player which, effect::PlayerOp op) {
  request(effect::PlayerCommand{which, op});
}

// What the poker game asked for, in its order.
void Game::serve(const PokerGame::Requests& requests) {
  for (const PokerGame::Request& r : requests) {
    std::visit(Overloaded{
                   [this](const effect::Count& c) { request(c); },
                   [this](const PokerGame::ShowLevel& l) { show_level(l); },
                   [this](const PokerGame::TitleGone&) { request(effect::FocusWindow{}); },
                   [this](const PokerGame::GameLost&) {
                     tell("You LOSE! GAME OVER.", "Sorry but...", AfterBox::NewGameAndDeal);
                   },
               },
               r);
  }
}

// The window has loaded: the settings, then the first game. The timer is
// already running; its first ticks only count.
void Game::start(const input::Start& start) {
  session_.menu.silent = false;
  if (start.settings) {
    const std::vector<bool>& v = *start.settings;
    if (v.size() >= 1) session_.menu.silent = v[0];
    if (v.size() >= 2) session_.menu.auto_full_screen = v[1];
    if (v.size() >= 3) session_.menu.exit_full_screen_at_end = v[2];
  }
  menu_changed();
  new_game(poker_.start(now_));
}

// A new game, once the poker game has started it: the clip stopped until
// the title gives way, the window shown, and the music from its start.
void Game::new_game(const PokerGame::Requests& poker_requests) {
  player(effect::Player::Clip, effect::PlayerOp::Stop);
  request(effect::ShowWindow{});
  player(effect::Player::Clip, effect::PlayerOp::Mute);
  write_music_buffer();
  player(effect::Player::Music,
         session_.menu.silent ? effect::PlayerOp::Mute : effect::PlayerOp::Unmute);
  request(effect::Count{effect::Event::GameStarted});
  serve(poker_requests);
}

}  // namespace lumora
