// The game record: every piece of state a game of Lumora has, as plain data.
//
// The phases, the deck, the evaluator and the input handlers all read and
// write these fields directly; there are no accessors.
#pragma once

#include <array>
#include <string>

namespace lumora {

// Card ranks are 0..12 with the ace as 0; suits 0..3 are hearts, diamonds,
// clubs, spades. The lower suit number is the better suit where suits decide.
inline constexpr int kRanks = 13;
inline constexpr int kSuits = 4;
inline constexpr int kHandSize = 5;

// Which side's hand a procedure works on.
inline constexpr int kOpponent = 0;
inline constexpr int kPlayer = 1;

using HandArray = std::array<int, kHandSize>;

// Where a game stands. Each phase is handled by one row of the dispatch
// table (game/phase_table.cpp), except `GameWon`, where the game rests until
// it is restarted. In the betting rounds a phase names the round, who opened
// it and whose turn it is.
enum class Phase {
  Deal,
  LayCardBacks,
  TurnUpPlayerCards,

  // First round, the player opens.
  PlayerOpensFirstRound,
  OpponentAnswersPlayerOpeningFirstRound,
  PlayerAnswersBetAfterPlayerOpenedFirstRound,
  OpponentAnswersRaiseAfterPlayerOpenedFirstRound,
  // First round, the opponent opens.
  OpponentOpensFirstRound,
  PlayerAnswersOpponentOpeningFirstRound,
  OpponentAnswersBetAfterOpponentOpenedFirstRound,
  PlayerAnswersRaiseAfterOpponentOpenedFirstRound,

  ChooseCardsToChange,
  TurnUpNewCards,

  StartLastRound,
  // Last round, the player opens.
  PlayerOpensLastRound,
  OpponentAnswersPlayerOpeningLastRound,
  PlayerAnswersBetAfterPlayerOpenedLastRound,
  OpponentAnswersRaiseAfterPlayerOpenedLastRound,
  // Last round, the opponent opens.
  OpponentOpensLastRound,
  PlayerAnswersOpponentOpeningLastRound,
  OpponentAnswersBetAfterOpponentOpenedLastRound,
  PlayerAnswersRaiseAfterOpponentOpenedLastRound,

  Showdown,
  TurnDownPlayerCards,
  TurnUpOpponentCards,
  AwardPot,
  WaitAfterShowdown,
  WaitAfterNoShowdown,

  GameWon,
};
inline constexpr int kPhaseCount = static_cast<int>(Phase::GameWon) + 1;

// The phase's name, as traces print it.
const char* phase_name(Phase phase);

// Which question the button panel asks; a phase raises it, a release of a
// button answers it.
enum class PanelMode { None, BetStayFold, CallRaiseFold, Ok, Stake, Answered };

// The player's answer on the panel.
enum class Action { None, Bet, Stay, Fold, Raise, Call };

// The answer as one letter: B, S, F, R, C, or nothing.
const char* action_letter(Action action);

struct GameRecord {
  Phase phase = Phase::Deal;
  bool paused = false;
  int ticks = 0;
  int intro_ticks = 16;             // the tick that ends the title and starts play
  int step = 0;                     // ticks or cards counted within a phase
  bool player_opens_first = false;  // this hand's first betting round
  bool player_opens_last = false;   // this hand's last betting round

  int player_money = 100;
  int opponent_money = 100;
  int pot = 0;
  int level = 0;
  int money_per_level = 100;
  bool level_rose = false;

  HandArray opponent_rank{};
  HandArray opponent_suit{};
  HandArray player_rank{};
  HandArray player_suit{};
  // The evaluator's working copy of the hand it scores.
  HandArray evaluated_rank{};
  HandArray evaluated_suit{};
  std::array<std::array<int, kSuits>, kRanks> dealt{};  // [rank][suit], 1 = out of the deck
  HandArray change_marks{};  // 1 = the player's card at that position is to be changed
  int opponent_changed = 0;  // cards she changed at the draw

  double hand_score = 0.0;
  std::string hand_name;
  double opponent_score = 0.0;
  double player_score = 0.0;

  // What each side put in at its last bet or raise.
  int opponent_last_bet = 0;
  int player_last_bet = 0;
  bool opponent_opened = false;
  bool player_opened = false;

  PanelMode panel_mode = PanelMode::None;
  Action player_action = Action::None;
  int player_stake = 0;
};

// Variables of the main window that outlive every game.
struct WindowState {
  bool music_silenced = false;
  std::string typed_sequence;  // typed so far towards the hidden sequence
  bool climbing_mode = false;  // the hidden mode: every deal climbs a level
};

}  // namespace lumora
