// The game: a session of Lumora, holding the poker game and everything
// around it that is not poker (the boxes, the full-screen window, the buffer
// files behind the players, the settings, the hidden key sequence's hold,
// the program's end), with one step that takes an input and returns what the
// game asks of the world. The core runs no event loop and is never
// re-entered: a box or the full-screen window is a state the game waits in,
// and the shell tells it when that state is over.
#pragma once

#include <string>
#include <vector>

#include "game/io.h"
#include "game/poker_game.h"

namespace lumora {

class Game {
 public:
  // The one way the game changes: what the game asks for, in order, valid
  // until the next step. `seconds_since_midnight` is the time of day of the
  // input, which seeds a new game's deck and times the hold after the
  // hidden key sequence.
  const Effects& step(const Input& input, double seconds_since_midnight);

  // The poker game within.
  const PokerGame& poker() const { return poker_; }

  // The poker game's chance: scripted, recorded or switched to the quick
  // generator by tests and tools.
  Chance& chance() { return poker_.chance(); }
  const Chance& chance() const { return poker_.chance(); }

  // The poker game's views, for the shell and the tools.
  const TableModel& table() const { return poker_.table(); }
  Phase phase() const { return poker_.phase(); }
  std::string phase_name() const { return poker_.phase_name(); }
  int ticks() const { return poker_.ticks(); }
  int title_ticks() const { return poker_.title_ticks(); }
  const BettingRound& betting() const { return poker_.betting(); }
  const Money& money() const { return poker_.money(); }
  int level() const { return poker_.level(); }
  const Hand& hand(Side side) const { return poker_.hand(side); }
  const Deck& deck() const { return poker_.deck(); }
  const std::array<bool, kHandSize>& change_marks() const { return poker_.change_marks(); }
  int cards_opponent_changed() const { return poker_.cards_opponent_changed(); }
  int last_bet(Side side) const { return poker_.last_bet(side); }
  PanelMode panel_mode() const { return poker_.panel_mode(); }
  Action panel_answer() const { return poker_.panel_answer(); }
  int panel_stake() const { return poker_.panel_stake(); }
  Side first_round_opener() const { return poker_.first_round_opener(); }
  bool hidden_mode() const { return poker_.hidden_mode(); }
  const HandHistory& history() const { return poker_.history(); }
  const HandHistory& last_history() const { return poker_.last_history(); }
  bool consistent() const { return poker_.consistent(); }
  std::string inconsistency() const { return poker_.inconsistency(); }

  // The session's own state.
  bool held() const { return session_.held; }
  bool box_up() const { return !session_.boxes.empty(); }
  bool full_screen_up() const { return session_.full_screen_up; }
  // A box, the full-screen window or an effect's outcome is awaited: no
  // tick counts, and the player's input goes nowhere (the shell cannot
  // deliver it either).
  bool waiting() const {
    return !session_.boxes.empty() || session_.full_screen_up || session_.outcomes_awaited > 0;
  }
  bool ended() const { return session_.ended; }

  // Sets money and level directly: for tests and tools that start from a
  // given standing.
  void arrange(const Money& money, int level) { poker_.arrange(money, level); }

  friend bool operator==(const Game& a, const Game& b) {
    return a.poker_ == b.poker_ && a.session_ == b.session_;
  }

 private:
  // What the game does after a box closes.
  enum class AfterBox { Nothing, NewGameAndDeal, Quit };
  // A box asked for: the one up, or one waiting for it to close (the
  // boxes come one after the other).
  struct Box {
    std::string text, title;
    AfterBox after = AfterBox::Nothing;
    friend bool operator==(const Box&, const Box&) = default;
  };
  // What the game does once the buffer files' removal is known.
  enum class AfterRemoval { TellThenQuit, ReportThenQuit, Report };

  // The session around the poker: the menu's ticks and the settings' music
  // switch, the keys typed towards the hidden sequence and the hold after
  // it, the boxes, the full-screen window, the effects' outcomes awaited and
  // the program's end.
  struct Session {
    Menu menu;
    std::string typed_sequence;  // typed so far towards the hidden sequence

    // The two seconds after the hidden sequence: input waits, in order.
    bool held = false;
    double hold_started = 0;
    std::vector<Input> held_input;  // few, and seldom any

    std::vector<Box> boxes;
    bool full_screen_up = false;
    int outcomes_awaited = 0;
    AfterRemoval after_removal = AfterRemoval::Report;
    bool ending = false;  // the exit steps have begun
    bool ended = false;

    friend bool operator==(const Session&, const Session&) = default;
  };

  // The input's handling (game.cpp).
  void handle(const Input& input);
  void handle_held(const Input& input);
  bool hold_back(const Input& input);
  void replay_held_input();
  void key_typed(int code);
  void check_hold();
  // What the poker game asked for, turned into effects in its order.
  void serve(const PokerGame::Requests& requests);

  // Start-up and new games (game.cpp).
  void start(const input::Start& start);
  void new_game(const PokerGame::Requests& poker_requests);

  // The clip, the music, the full screen, the settings and the end (media.cpp).
  void show_level(const PokerGame::ShowLevel& level);
  void write_clip_buffer(int n);
  void write_music_buffer();
  void buffer_written(const input::BufferWritten& written);
  void command(input::Command command);
  void media_button_clicked(int index);
  void play();
  void pause();
  void stop();
  void silent();
  void full_screen();
  void close_full_screen();
  void menu_changed();
  void save_settings();
  void tell(const std::string& text, const std::string& title = "Lumora",
            AfterBox after = AfterBox::Nothing);
  void box_closed();
  void exit_program();
  void end_now();
  void process_ending();
  void buffers_removed(bool ok);
  void release_players();
  void player(effect::Player which, effect::PlayerOp op);
  template <class E>
  void request(E e) {
    effects_.push_back(std::move(e));
  }

  PokerGame poker_;
  Session session_;
  Effects effects_;  // what the step in progress asks for
  double now_ = 0;   // the time of day of the step in progress
};

// Steps the game as a world without files or windows would answer it, at
// once: every buffer written and removed, every box closed; at midnight
// unless a time is given. For tools and tests that play the game on its own.
void step_answered(Game& game, const Input& input, double seconds_since_midnight = 0);

}  // namespace lumora
