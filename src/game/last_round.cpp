// The last betting round, after the draw. It is opened by the side that
// opened the first round with a bet, and ends in the showdown unless a side
// folds.
#include "game/game.h"
#include "table/panel.h"

namespace lumora {

Flow Game::start_last_round() {
  rec.panel_mode = PanelMode::None;
  if (rec.opponent_opened) {
    rec.phase = Phase::OpponentOpensLastRound;
    rec.player_opens_last = false;
  } else {
    rec.phase = Phase::PlayerOpensLastRound;
    rec.player_opens_last = true;
  }
  rec.player_opened = false;
  rec.opponent_opened = false;
  return Flow::Continue;
}

// --- The player opens -------------------------------------------------------

Flow Game::player_opens_last_round() {
  return player_opens(Phase::OpponentAnswersPlayerOpeningLastRound);
}

// She answers the player's bet, or bets or stays after the player's stay.
Flow Game::opponent_answers_player_opening_last_round() {
  rec.panel_mode = PanelMode::None;
  if (rec.player_opened) {
    switch (answer_bet_rule()) {
      case Answer::Raise:
        opponent_raise();
        rec.phase = Phase::PlayerAnswersBetAfterPlayerOpenedLastRound;
        return Flow::EndTick;
      case Answer::Fold:
        return opponent_fold();
      default:
        opponent_call();
        rec.phase = Phase::Showdown;
        rec.step = 0;
        return Flow::EndTick;
    }
  }
  if (answer_stay_rule(true) == Answer::Bet) {
    opponent_bet();
    rec.phase = Phase::PlayerAnswersBetAfterPlayerOpenedLastRound;
  } else {
    rec.opponent_last_bet = 0;
    table.message.caption = "I Stay.";
    rec.phase = Phase::Showdown;
    hide_panel(table);
  }
  return Flow::Continue;
}

Flow Game::player_answers_bet_after_player_opened_last_round() {
  return player_answers_raise(
      {Phase::OpponentAnswersRaiseAfterPlayerOpenedLastRound, Flow::Continue},
      {Phase::Showdown, Flow::EndTick}, false);
}

Flow Game::opponent_answers_raise_after_player_opened_last_round() {
  return opponent_answers_raise(Phase::PlayerAnswersBetAfterPlayerOpenedLastRound, Phase::Showdown);
}

// --- The opponent opens -----------------------------------------------------

Flow Game::opponent_opens_last_round() {
  return opponent_opens(true, Phase::PlayerAnswersOpponentOpeningLastRound);
}

// The player answers her opening; a call starts the showdown's wait at once.
Flow Game::player_answers_opponent_opening_last_round() {
  if (rec.opponent_opened) {
    return player_answers_raise(
        {Phase::OpponentAnswersBetAfterOpponentOpenedLastRound, Flow::Continue},
        {Phase::Showdown, Flow::Continue}, false);
  }
  if (!ask(PanelMode::BetStayFold)) return Flow::EndTick;
  if (rec.player_action == Action::Bet) {
    player_bet();
    rec.phase = Phase::OpponentAnswersBetAfterOpponentOpenedLastRound;
    return Flow::Continue;
  }
  if (rec.player_action == Action::Stay) {
    rec.player_last_bet = 0;
    rec.phase = Phase::Showdown;
    table.message.caption = "You stay...";
    hide_panel(table);
    return Flow::EndTick;
  }
  if (rec.player_action == Action::Fold) return player_fold();
  return Flow::EndTick;
}

Flow Game::opponent_answers_bet_after_opponent_opened_last_round() {
  return opponent_answers_raise(Phase::PlayerAnswersRaiseAfterOpponentOpenedLastRound,
                                Phase::Showdown);
}

Flow Game::player_answers_raise_after_opponent_opened_last_round() {
  return player_answers_raise(
      {Phase::OpponentAnswersBetAfterOpponentOpenedLastRound, Flow::EndTick},
      {Phase::Showdown, Flow::EndTick}, false);
}

}  // namespace lumora
