// The game behind the main window: the game record, the table it shows and
// every procedure and event of the window, talking to the world only through
// the ports it is given.
//
// The procedures keep the game's own names (`inizializza`, `azzera`,
// `loadpic` ...) and share the record instead of passing arguments. Events
// are named by control and event, as the window delivers them.
#pragma once

#include <array>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>

#include "game/random.h"
#include "game/record.h"
#include "media/player.h"
#include "table/services.h"
#include "table/table_model.h"

namespace lumora {

struct Ports {
  MediaPlayer& video;             // the level clip in the main window
  MediaPlayer& music;             // the background music
  MediaPlayer& fullscreen_video;  // the level clip in the full-screen window
  FullScreen& fullscreen;
  Window& window;
  ResourceStore& resources;
  Clock& clock;
  RandomSource& random;
  // Where the settings file and the media buffer files live.
  std::filesystem::path program_dir;
};

// What a phase handler leaves to the rest of the tick: `Continue` lets the
// handlers after it in the dispatch order run in the same tick.
enum class Flow { EndTick, Continue };

class Game {
 public:
  explicit Game(const Ports& ports);

  GameRecord rec;
  WindowState win;
  TableModel table;

  // Start-up and new games.
  void Load();
  void inizializza();
  void azzera();
  void rg_Click();  // Restart Game

  // One tick of `Timer1`, every 250 ms.
  void Timer1_Timer();

  void agg_score();
  void loadpic(int n);
  void cambia_picture();

  // The action and stake buttons and the player's cards.
  void Image3_MouseDown(int index);
  void Image3_MouseUp(int index);
  void Image4_MouseDown(int index);
  void Image4_MouseUp(int index);
  void Image2_Click(int index);

  // The level clip and the music.
  void playvideo_Click();
  void pausevideo_Click();
  void stopvideo_Click();
  void volume_Click();
  void fullscreenvideo_Click();
  void Image6_Click(int index);
  void autofullscreen_Click();
  void exitfullmode_Click();
  // The full-screen window closes (a key, or the end of its clip).
  void chiudi();
  void fullscreen_clip_ended();

  // The keyboard and the end of the program.
  void KeyPress(int code);
  void ex_Click();
  // The Exit steps at once, also during the hold: for the window manager's
  // close, a logout or a signal.
  void end_program();
  bool ended() const { return ended_; }
  bool held() const { return held_; }

  std::filesystem::path video_buffer_path() const;
  std::filesystem::path audio_buffer_path() const;

 private:
  // The phases, in their files: deal.cpp, first_round.cpp, draw.cpp,
  // last_round.cpp, showdown.cpp.
  Flow phase_dai();
  Flow phase_metti();
  Flow phase_metti2();

  Flow prima_scelta_te();
  Flow tocca_a_l_altro_te();
  Flow ritocca_a_te();
  Flow ritocca_a_l_altro_te();
  Flow prima_scelta_me();
  Flow tocca_a_l_altro_me();
  Flow ritocca_a_me();
  Flow ritocca_a_l_altro_me();

  Flow cambio_C();
  Flow ridai_carte();

  Flow ultima_puntata();
  Flow ultima_puntata_te();
  Flow tocca_a_l_altro_ultima_te();
  Flow ritocca_a_te_ultima();
  Flow ritocca_a_l_altro_ultima_te();
  Flow ultima_puntata_me();
  Flow tocca_a_l_altro_ultima_me();
  Flow ritocca_a_me_ultima();
  Flow ritocca_a_l_altro_ultima_me();

  Flow controllo();
  Flow vedi_carte_mie();
  Flow vedi_carte_mie_2();
  Flow viste_carte();
  Flow attesa_lunga();
  Flow ultima_attesa();

  void dispatch();
  void show_card_face(int position, int rank, int suit);
  void show_card_back(int position);
  void show_player_card(int position);
  void show_opponent_card(int position);
  // One card a tick at position `step`; after the fifth, on to `next`.
  Flow one_card_per_tick(void (Game::*show)(int position), const char* next);

  // The betting, shared by both rounds (betting.cpp).
  bool ask(const char* mode);
  bool answer_ready() const { return rec.panel_mode == "fatto"; }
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
    const char* phase;
    Flow flow;
  };
  Flow player_answers_raise(Next on_raise, Next on_call, bool clear_panel_on_call);
  Flow opponent_answers_raise(const char* on_raise, const char* on_call);
  Flow player_opens(const char* next);
  Flow opponent_opens(bool last_round, const char* next);

  void load_settings();
  void save_settings();
  void write_video_buffer(int n);
  void write_audio_buffer();
  bool video_buffer_exists() const;
  bool audio_buffer_exists() const;
  void remove_buffers();

  // The two-second hold after the hidden key sequence: the game stands
  // still and input waits in `held_input_`, to be handled after it in order.
  bool defer(std::function<void()> event);
  void check_hold();

  Ports ports_;
  std::array<int, 3> shown_money_{0, 100, 100};  // pot, player, opponent as the labels read
  bool in_tick_ = false;
  bool ended_ = false;
  bool held_ = false;
  double hold_noted_ = 0;
  std::deque<std::function<void()>> held_input_;

  friend struct PhaseTable;
};

}  // namespace lumora
