// The first betting round, before the draw. The player's phases wait for an
// answer on the panel; the opponent's phases decide at once.
#include "game/game.h"
#include "table/panel.h"

namespace lumora {

// --- The player opens -------------------------------------------------------

Flow Game::player_opens_first_round() {
  table.message.caption = "Your cards. Make your choice";
  return player_opens(Phase::OpponentAnswersPlayerOpeningFirstRound);
}

// She answers the player's bet, or bets or stays after the player's stay;
// a bet of hers then counts as her opening.
Flow Game::opponent_answers_player_opening_first_round() {
  rec.panel_mode = PanelMode::None;
  if (rec.player_opened) {
    switch (answer_bet_rule()) {
      case Answer::Raise:
        opponent_raise();
        rec.phase = Phase::PlayerAnswersBetAfterPlayerOpenedFirstRound;
        return Flow::EndTick;
      case Answer::Fold:
        return opponent_fold();
      default:
        opponent_call();
        rec.phase = Phase::ChooseCardsToChange;
        return Flow::EndTick;
    }
  }
  if (answer_stay_rule(false) == Answer::Bet) {
    opponent_bet();
    rec.phase = Phase::PlayerAnswersBetAfterPlayerOpenedFirstRound;
    rec.opponent_opened = true;
  } else {
    rec.opponent_last_bet = 0;
    table.message.caption = "I Stay, then the pot stay there";
    hide_panel(table);
    rec.phase = Phase::WaitAfterNoShowdown;
  }
  return Flow::Continue;
}

// The player answers her bet or raise.
Flow Game::player_answers_bet_after_player_opened_first_round() {
  return player_answers_raise(
      {Phase::OpponentAnswersRaiseAfterPlayerOpenedFirstRound, Flow::Continue},
      {Phase::ChooseCardsToChange, Flow::EndTick}, true);
}

// She answers the player's raise.
Flow Game::opponent_answers_raise_after_player_opened_first_round() {
  return opponent_answers_raise(Phase::PlayerAnswersBetAfterPlayerOpenedFirstRound,
                                Phase::ChooseCardsToChange);
}

// --- The opponent opens -----------------------------------------------------

Flow Game::opponent_opens_first_round() {
  return opponent_opens(false, Phase::PlayerAnswersOpponentOpeningFirstRound);
}

// The player answers her bet, or her stay.
Flow Game::player_answers_opponent_opening_first_round() {
  if (rec.opponent_opened) {
    return player_answers_raise(
        {Phase::OpponentAnswersBetAfterOpponentOpenedFirstRound, Flow::Continue},
        {Phase::ChooseCardsToChange, Flow::EndTick}, true);
  }
  if (!ask(PanelMode::BetStayFold)) return Flow::EndTick;
  if (rec.player_action == Action::Bet) {
    player_bet();
    rec.player_opened = true;
    rec.phase = Phase::OpponentAnswersBetAfterOpponentOpenedFirstRound;
    return Flow::Continue;
  }
  if (rec.player_action == Action::Stay) {
    rec.player_last_bet = 0;
    table.message.caption = "You Stay, then the pot stay there";
    rec.phase = Phase::WaitAfterNoShowdown;
    hide_panel(table);
    return Flow::EndTick;
  }
  if (rec.player_action == Action::Fold) return player_fold();
  return Flow::EndTick;
}

// She answers the player's bet or raise.
Flow Game::opponent_answers_bet_after_opponent_opened_first_round() {
  return opponent_answers_raise(Phase::PlayerAnswersRaiseAfterOpponentOpenedFirstRound,
                                Phase::ChooseCardsToChange);
}

// The player answers her raise; she answers a raise on the next tick.
Flow Game::player_answers_raise_after_opponent_opened_first_round() {
  return player_answers_raise(
      {Phase::OpponentAnswersBetAfterOpponentOpenedFirstRound, Flow::EndTick},
      {Phase::ChooseCardsToChange, Flow::EndTick}, true);
}

}  // namespace lumora
