// The tick frame and the order in which the phases are offered each tick.
#include <array>

#include "game/game.h"

namespace lumora {

struct PhaseTable {
  struct Row {
    Phase phase;
    Flow (Game::*handler)();
  };

  // The dispatch order. A handler that moves to a phase further down lets
  // that phase run in the same tick when it returns `Continue`; a phase
  // higher up is always handled on the next tick.
  static constexpr std::array<Row, kPhaseCount - 1> rows{{
      {Phase::Deal, &Game::deal},
      {Phase::LayCardBacks, &Game::lay_card_backs},
      {Phase::TurnUpPlayerCards, &Game::turn_up_player_cards},

      {Phase::PlayerOpensFirstRound, &Game::player_opens_first_round},
      {Phase::OpponentAnswersPlayerOpeningFirstRound,
       &Game::opponent_answers_player_opening_first_round},
      {Phase::PlayerAnswersBetAfterPlayerOpenedFirstRound,
       &Game::player_answers_bet_after_player_opened_first_round},
      {Phase::OpponentAnswersRaiseAfterPlayerOpenedFirstRound,
       &Game::opponent_answers_raise_after_player_opened_first_round},

      {Phase::OpponentOpensFirstRound, &Game::opponent_opens_first_round},
      {Phase::PlayerAnswersOpponentOpeningFirstRound,
       &Game::player_answers_opponent_opening_first_round},
      {Phase::OpponentAnswersBetAfterOpponentOpenedFirstRound,
       &Game::opponent_answers_bet_after_opponent_opened_first_round},
      {Phase::PlayerAnswersRaiseAfterOpponentOpenedFirstRound,
       &Game::player_answers_raise_after_opponent_opened_first_round},

      {Phase::ChooseCardsToChange, &Game::choose_cards_to_change},
      {Phase::TurnUpNewCards, &Game::turn_up_new_cards},

      {Phase::StartLastRound, &Game::start_last_round},
      {Phase::PlayerOpensLastRound, &Game::player_opens_last_round},
      {Phase::OpponentAnswersPlayerOpeningLastRound,
       &Game::opponent_answers_player_opening_last_round},
      {Phase::PlayerAnswersBetAfterPlayerOpenedLastRound,
       &Game::player_answers_bet_after_player_opened_last_round},
      {Phase::OpponentAnswersRaiseAfterPlayerOpenedLastRound,
       &Game::opponent_answers_raise_after_player_opened_last_round},

      {Phase::OpponentOpensLastRound, &Game::opponent_opens_last_round},
      {Phase::PlayerAnswersOpponentOpeningLastRound,
       &Game::player_answers_opponent_opening_last_round},
      {Phase::OpponentAnswersBetAfterOpponentOpenedLastRound,
       &Game::opponent_answers_bet_after_opponent_opened_last_round},
      {Phase::PlayerAnswersRaiseAfterOpponentOpenedLastRound,
       &Game::player_answers_raise_after_opponent_opened_last_round},

      {Phase::Showdown, &Game::showdown},
      {Phase::TurnDownPlayerCards, &Game::turn_down_player_cards},
      {Phase::TurnUpOpponentCards, &Game::turn_up_opponent_cards},
      {Phase::AwardPot, &Game::award_pot},
      {Phase::WaitAfterShowdown, &Game::wait_after_showdown},
      {Phase::WaitAfterNoShowdown, &Game::wait_after_no_showdown},
  }};

  // Every phase has exactly one row, but for the won game, which waits
  // for a restart and has none.
  static constexpr bool one_row_per_phase() {
    for (int p = 0; p < kPhaseCount; ++p) {
      int n = 0;
      for (const Row& row : rows) n += static_cast<int>(row.phase) == p;
      if (n != (static_cast<Phase>(p) == Phase::GameWon ? 0 : 1)) return false;
    }
    return true;
  }
};
static_assert(PhaseTable::one_row_per_phase(),
              "a phase without exactly one row in the dispatch table");

// One tick. A tick that arrives while another is still running (from the
// nested event loop of a modal box or the full-screen window opened inside
// a tick) does nothing at all, so the game stands still until it returns.
void Game::tick() {
  if (in_tick_ || ended_) return;
  if (held_) {
    check_hold();
    return;
  }
  if (rec.paused) return;
  in_tick_ = true;
  update_money_labels();
  ++rec.ticks;
  if (rec.ticks == rec.intro_ticks) {
    show_level(1);
    ports_.window.focus();
    table.title_visible = false;
    rec.intro_ticks = 4;
  }
  if (rec.ticks >= rec.intro_ticks) dispatch();
  in_tick_ = false;
}

// Offers the tick to each row in turn; the phase is tested when the row is
// reached, so a handler that moves on lets the rows below it see the new
// phase.
void Game::dispatch() {
  for (const auto& row : PhaseTable::rows) {
    if (ended_) return;
    if (rec.phase != row.phase) continue;
    if ((this->*row.handler)() == Flow::EndTick) return;
  }
}

}  // namespace lumora
