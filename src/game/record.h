// The game record: every piece of state a game of Lumora has, as plain data.
//
// The sequencer, the deck, the evaluator and the input handlers all read and
// write these fields directly; there are no accessors. Field names are the
// game's own vocabulary (Italian for the procedures and phases), so that the
// code reads like the rules it implements.
#pragma once

#include <array>
#include <string>

namespace lumora {

// Card ranks are 0..12 with the ace as 0; suits 0..3 are hearts, diamonds,
// clubs, spades. The lower suit number is the better suit where suits decide.
inline constexpr int kRanks = 13;
inline constexpr int kSuits = 4;
inline constexpr int kHandSize = 5;

// Who a procedure works for: `chi` of the evaluator.
inline constexpr int kOpponent = 0;
inline constexpr int kPlayer = 1;

using HandArray = std::array<int, kHandSize>;

struct GameRecord {
  std::string phase = "dai";
  bool paused = false;
  int ticks = 0;
  int intro_ticks = 16;
  int step = 0;
  int first_turn = 0;        // 1 = the player opens the first round
  int last_round_first = 0;  // 1 = the player opens the last round

  int player_money = 100;
  int opponent_money = 100;
  int pot = 0;
  int level = 0;
  int level_money = 100;
  bool level_rose = false;

  HandArray opp_rank{};
  HandArray opp_suit{};
  HandArray player_rank{};
  HandArray player_suit{};
  HandArray eval_rank{};
  HandArray eval_suit{};
  std::array<std::array<int, kSuits>, kRanks> dealt{};  // [rank][suit]
  HandArray change_marks{};
  int opp_changed = 0;

  double hand_score = 0.0;
  std::string hand_name;
  double opp_score = 0.0;
  double player_score = 0.0;

  int opp_raise = 0;
  int player_raise = 0;
  bool opp_opened = false;
  bool player_opened = false;

  std::string panel_mode;
  std::string player_action;
  int player_stake = 0;
};

// Variables of the main window that outlive every game.
struct WindowState {
  bool spegni_volume = false;  // the background music is switched off
  std::string keyseq;          // typed so far towards the hidden sequence
  bool c_mode = false;         // the hidden mode: every deal climbs a level
};

}  // namespace lumora
