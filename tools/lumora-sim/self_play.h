// A headless table: the real game on silent ports, and a player that answers
// the panel with real presses and releases. Used by the soak tests and by
// lumora-sim to play many games fast and to trace any game tick by tick.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/runner.h"

namespace lumora::sim {

// What happened over the games played.
struct Summary {
  long long hands = 0;
  long long ticks = 0;
  long long player_folds = 0;
  long long opponent_folds = 0;
  long long both_stayed = 0;
  long long showdowns_won_by_player = 0;
  long long showdowns_won_by_opponent = 0;
  long long games_won = 0;
  long long games_lost = 0;
  std::map<int, long long> highest_level;  // games by the highest level reached
  // The player's money won in each hand that ended (lost money counts
  // negative): its sum and the sum of its squares.
  long long hands_ended = 0;
  double money_won = 0;
  double money_won_squares = 0;
  // Hands dealt in games that ended in a win, for the hands a won game takes.
  long long hands_in_won_games = 0;
  // Levels cleared (risen) over all games.
  long long levels_cleared = 0;
  // The coach's decisions where staying was free, and those where it put
  // Fold first (never, if staying is judged right).
  long long free_stays = 0;
  long long free_stays_folded = 0;
};

// Who plays the player's side: at random (the default, whose games the
// golden summary pins), as a caller (calls and stays, never folds, keeps
// pairs at the draw), as the coach advises, or as the coach would advise a
// player who sees her cards (a ceiling for the coach).
enum class Strategy { Random, Caller, Coach, Seer };

// One line of a trace, after a tick.
struct TickTrace {
  int ticks = 0;
  const Game* game = nullptr;
  std::string answer;         // the player's answer given just before the tick
  std::vector<double> drawn;  // every uniform number the tick drew
};

class SelfPlay {
 public:
  // Games from `seed`: the game's clock and the player's choices both
  // follow it, so the same seed plays the same games.
  explicit SelfPlay(std::uint64_t seed, Strategy strategy = Strategy::Random);
  ~SelfPlay();

  // Plays until `games` games have ended (won or lost).
  void play_games(int games);
  // Plays whole hands, `hands` deals in all.
  void play_hands(long long hands);

  const Summary& summary() const { return summary_; }
  const Game& game() const;
  // Types the hidden key sequence: from the next deal on, every deal climbs
  // a level.
  void enter_hidden_mode();
  // Called after every tick, when set.
  std::function<void(const TickTrace&)> on_tick;
  // Faults found by the check of the record after every tick.
  const std::vector<std::string>& faults() const { return faults_; }
  bool check_every_tick = true;

 private:
  struct Headless;
  void step();
  std::string answer_panel();
  std::string answer_by_rule();
  void count_money(bool phase_changed);
  void check(const Game& g, bool phase_changed);
  void count(bool phase_changed);

  std::unique_ptr<Headless> h_;
  std::mt19937_64 choices_;
  Summary summary_;
  std::vector<std::string> faults_;
  int game_highest_level_ = 0;
  Strategy strategy_ = Strategy::Random;
  int hand_start_money_ = 0;
  bool hand_open_ = false;
  long long game_hands_ = 0;
  int last_level_ = 0;
  int ticks_in_phase_ = 0;
  Phase last_phase_ = Phase::Deal;
  BettingRound last_betting_{};
  std::string last_message_;
};

}  // namespace lumora::sim
