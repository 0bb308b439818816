// The game behind the main window: the game record, the table it shows and
// every procedure and event of the window, talking to the world only through
// the ports it is given.
//
// The procedures share the record instead of passing arguments, and events
// are named by what happened on the table or in the menu.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>

#include "base/game_listener.h"
#include "base/record.h"
#include "game/ports.h"
#include "media/buffer_files.h"
#include "table/table_model.h"

namespace lumora {

// What a phase handler leaves to the rest of the tick: `Continue` lets the
// handlers after it in the dispatch order run in the same tick.
enum class Flow { EndTick, Continue };

class Game {
 public:
  explicit Game(const Ports& ports);

  // Someone to tell of games and hands won and lost; none by default.
  void set_listener(GameListener* listener) { listener_ = listener; }

  GameRecord rec;
  WindowState win;
  TableModel table;

  // Start-up and new games.
  void load();
  void new_game();
  void clear_table();
  void restart_game();

  // One tick of the 250 ms timer.
  void tick();

  void update_money_labels();
  void show_level(int n);
  void settle_levels();

  // Presses and releases of the action and stake buttons, clicks on the
  // player's cards.
  void action_button_pressed(int index);
  void action_button_released(int index);
  void stake_button_pressed(int index);
  void stake_button_released(int index);
  void card_clicked(int index);

  // The level clip and the music: the Options menu and the media buttons.
  void play_command();
  void pause_command();
  void stop_command();
  void silent_command();
  void full_screen_command();
  void media_button_clicked(int index);
  void auto_full_screen_command();
  void exit_full_screen_command();
  // The full-screen window closes (a key, or the end of its clip).
  void close_full_screen();
  void fullscreen_clip_ended();

  // The keyboard and the end of the program.
  void key_typed(int code);
  void exit_command();
  // The exit steps at once, also during the hold: for the window manager's
  // close. A buffer that cannot be removed is reported in a box.
  void end_program();
  // The same steps for a signal or the session's end, which must not wait
  // for anyone: also from inside an open box, never a new box, and every
  // buffer that can be removed is.
  void end_at_once();
  // The process is ending under the game (its display is gone and the
  // toolkit exits): only the buffer files are removed, quietly.
  void remove_buffers_at_exit();
  // The program is crashing: the buffer files it holds go, by calls safe in
  // a signal handler.
  void remove_buffers_in_crash() const noexcept { buffers_.remove_ours_in_crash(); }
  bool ended() const { return ended_; }
  bool held() const { return held_; }

  std::filesystem::path video_buffer_path() const { return buffers_.video_path(); }
  std::filesystem::path audio_buffer_path() const { return buffers_.audio_path(); }

 private:
  // The phases, in their files: deal.cpp, first_round.cpp, draw.cpp,
  // last_round.cpp, showdown.cpp.
  Flow deal();
  Flow lay_card_backs();
  Flow turn_up_player_cards();

  Flow player_opens_first_round();
  Flow opponent_answers_player_opening_first_round();
  Flow player_answers_bet_after_player_opened_first_round();
  Flow opponent_answers_raise_after_player_opened_first_round();
  Flow opponent_opens_first_round();
  Flow player_answers_opponent_opening_first_round();
  Flow opponent_answers_bet_after_opponent_opened_first_round();
  Flow player_answers_raise_after_opponent_opened_first_round();

  Flow choose_cards_to_change();
  Flow turn_up_new_cards();

  Flow start_last_round();
  Flow player_opens_last_round();
  Flow opponent_answers_player_opening_last_round();
  Flow player_answers_bet_after_player_opened_last_round();
  Flow opponent_answers_raise_after_player_opened_last_round();
  Flow opponent_opens_last_round();
  Flow player_answers_opponent_opening_last_round();
  Flow opponent_answers_bet_after_opponent_opened_last_round();
  Flow player_answers_raise_after_opponent_opened_last_round();

  Flow showdown();
  Flow turn_down_player_cards();
  Flow turn_up_opponent_cards();
  Flow award_pot();
  Flow wait_after_showdown();
  Flow wait_after_no_showdown();

  void dispatch();
  void show_card_face(int position, int rank, int suit);
  void show_card_back(int position);
  void show_player_card(int position);
  void show_opponent_card(int position);
  // One card a tick at position `step`; after the fifth, on to `next`.
  Flow one_card_per_tick(void (Game::*show)(int position), Phase next);

  // The betting, shared by both rounds (betting.cpp).
  bool ask(PanelMode mode);
  bool answer_ready() const { return rec.panel_mode == PanelMode::Answered; }
  void evaluate_opponent();
  void player_bet();
  void player_stay();
  void player_raise();
  void player_call();
  Flow player_fold();
  void opponent_bet();
  void opponent_raise();
  void opponent_call();
  Flow opponent_fold();
  enum class Answer { Bet, Stay, Raise, Call, Fold };
  Answer open_rule(bool last_round);
  Answer answer_stay_rule(bool last_round);
  Answer answer_bet_rule();
  Answer answer_raise_rule();
  Flow wait_then_deal(int ticks);
  // Where a betting answer leads: the next phase, and whether the tick goes on.
  struct Next {
    Phase phase;
    Flow flow;
  };
  Flow player_answers_raise(Next on_raise, Next on_call, bool clear_panel_on_call);
  Flow opponent_answers_raise(Phase on_raise, Phase on_call);
  Flow player_opens(Phase next);
  Flow opponent_opens(bool last_round, Phase next);

  // The settings file and the buffer files (media.cpp).
  void load_settings();
  void save_settings();
  void write_video_buffer(int n);
  void write_audio_buffer();
  void release_players();
  // A message for the player (media.cpp).
  void tell(const std::string& text);

  // The two-second hold after the hidden key sequence: the game stands
  // still and input waits in `held_input_`, to be handled after it in order.
  bool defer(std::function<void()> event);
  void check_hold();

  Ports ports_;
  GameListener* listener_ = nullptr;
  GameListener& listener() {
    static GameListener nobody;
    return listener_ ? *listener_ : nobody;
  }
  BufferFiles buffers_;
  std::array<int, 3> shown_money_{0, 100, 100};  // pot, player, opponent as the labels read
  bool in_tick_ = false;
  bool ending_ = false;  // the exit steps have begun
  bool ended_ = false;
  bool held_ = false;
  double hold_noted_ = 0;
  std::deque<std::function<void()>> held_input_;

  friend struct PhaseTable;
};

}  // namespace lumora
