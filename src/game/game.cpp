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

const char* action_letter(Action action) {
  switch (action) {
    case Action::Bet:
      return "B";
    case Action::Stay:
      return "S";
    case Action::Fold:
      return "F";
    case Action::Raise:
      return "R";
    case Action::Call:
      return "C";
    case Action::None:
      break;
  }
  return "";
}

const char* panel_mode_name(PanelMode mode) {
  static const char* const names[] = {"None", "BetStayFold", "CallRaiseFold",
                                      "Ok",   "Stake",       "Answered"};
  return names[static_cast<int>(mode)];
}

const Effects& Game::step(const Input& in, double seconds_since_midnight) {
  effects_.clear();
  now_ = seconds_since_midnight;
  handle(in);
  if (!session_.held_input.empty()) replay_held_input();
  sync_question();
  assert(consistent());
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

void Game::arrange(const Money& money, int level) {
  s_.money = money;
  s_.money_in_play = money.player + money.opponent + money.pot;
  s_.level = level;
}

std::string Game::inconsistency() const {
  const Money& m = s_.money;
  if (m.player + m.opponent + m.pot != s_.money_in_play) return "money not conserved";
  if (m.pot < 0) return "a pot below 0";
  bool dealt = false;
  for (int r = 0; r < kRanks; ++r)
    for (int s = 0; s < kSuits; ++s) dealt = dealt || s_.deck.is_out({r, s});
  if (dealt) {
    std::array<std::array<bool, kSuits>, kRanks> held{};
    for (const Hand* hand : {&s_.opponent_hand, &s_.player_hand}) {
      for (Card c : *hand) {
        if (c.rank < 0 || c.rank >= kRanks || c.suit < 0 || c.suit >= kSuits)
          return "a card out of range";
        if (held[c.rank][c.suit]) return "a card twice in the hands";
        held[c.rank][c.suit] = true;
        if (!s_.deck.is_out(c)) return "a card in a hand still in the deck";
      }
    }
  }
  for (int i = 0; i < kHandSize; ++i) {
    const CardPlace& place = s_.table.cards[i];
    if (!place.shown) continue;
    const Hand& hand = place.owner == Side::Player ? s_.player_hand : s_.opponent_hand;
    if ((place.face_up || place.marked) && place.card != hand[i])
      return "a card on the table not the hand's";
    if (s_.panel.mode == PanelMode::Ok && place.owner == Side::Player &&
        place.marked != s_.change_marks[i]) {
      return "a card's mark not the draw's";
    }
  }
  return {};
}

void Game::handle(const Input& in) {
  // Most input is the timer's.
  if (std::holds_alternative<input::Tick>(in)) {
    if (session_.ended || waiting()) return;
    if (session_.held) return check_hold();
    return tick();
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
    if (s_.table.menu.exit_full_screen_at_end) close_full_screen();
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
                 [this](const input::ActionButtonPressed& e) { press_action_button(e.index); },
                 [this](const input::ActionButtonReleased& e) { release_action_button(e.index); },
                 [this](const input::StakeButtonPressed& e) { press_stake_button(e.index); },
                 [this](const input::StakeButtonReleased& e) { release_stake_button(e.index); },
                 [this](const input::CardClicked& e) { click_card(e.index); },
                 [this](const input::MediaButtonClicked& e) { media_button_clicked(e.index); },
                 [this](const input::KeyTyped& e) { key_typed(e.code); },
                 [this](const input::MenuCommand& e) { command(e.command); },
                 [](const auto&) {},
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

// One tick: the money labels follow the money, the title gives way to the
// first level when its time is up, and the phases run.
void Game::tick() {
  update_money_labels();
  ++s_.ticks;
  if (s_.ticks == s_.title_ticks) {
    show_level(1);
    request(effect::FocusWindow{});
    s_.table.title_visible = false;
    s_.title_ticks = kTitleTicksLaterGames;
  }
  if (s_.ticks >= s_.title_ticks) run_phases();
}

void Game::key_typed(int code) {
  if (code == kEsc) return exit_program();
  if (!completes_hidden_sequence(session_.typed_sequence, static_cast<char>(code))) return;
  s_.table.message = s_.hidden_mode ? "I'm a smart girl" : "You are a bad boy";
  s_.hidden_mode = !s_.hidden_mode;
  request(effect::Count{effect::Event::HiddenModeSwitched, 0, false, 0, s_.hidden_mode});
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

void Game::note(Move move, Side side, int amount, const Hand& hand) {
  if (!s_.keep_history) return;
  s_.history.push_back({move, side, amount, hand, s_.betting, s_.money.pot, s_.player_last_bet});
}

void Game::count(effect::Event event, int pot, bool at_showdown, int level) {
  request(effect::Count{event, pot, at_showdown, level});
}

}  // namespace lumora
