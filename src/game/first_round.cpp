// The first betting round, before the draw. The player's phases wait for an
// answer on the panel; the opponent's phases decide at once.
#include "game/game.h"
#include "table/panel.h"

namespace lumora {

// --- The player opens -------------------------------------------------------

Flow Game::prima_scelta_te() {
  table.Label1.caption = "Your cards. Make your choice";
  return player_opens("tocca a l'altro");
}

// She answers the player's opening.
Flow Game::tocca_a_l_altro_te() {
  rec.panel_mode = panel::kNone;
  if (rec.player_opened) {
    switch (answer_bet_rule()) {
      case Answer::Raise:
        opponent_raise();
        rec.phase = "ritocca a te";
        return Flow::EndTick;
      case Answer::Fold:
        return opponent_fold();
      default:
        opponent_call();
        rec.phase = "cambio C";
        return Flow::EndTick;
    }
  }
  if (answer_stay_rule(false) == Answer::Bet) {
    opponent_bet();
    rec.phase = "ritocca a te";
    rec.opp_opened = true;
  } else {
    rec.opp_raise = 0;
    table.Label1.caption = "I Stay, then the pot stay there";
    disattiva_tutto(table);
    rec.phase = "ultima attesa";
  }
  return Flow::Continue;
}

// The player answers her bet or raise.
Flow Game::ritocca_a_te() {
  return player_answers_raise({"ritocca a l'altro", Flow::Continue}, {"cambio C", Flow::EndTick},
                              true);
}

// She answers the player's raise.
Flow Game::ritocca_a_l_altro_te() {
  return opponent_answers_raise("ritocca a te", "cambio C");
}

// --- The opponent opens -----------------------------------------------------

Flow Game::prima_scelta_me() {
  return opponent_opens(false, "tocca a l'altro");
}

// The player answers her opening.
Flow Game::tocca_a_l_altro_me() {
  if (rec.opp_opened) {
    return player_answers_raise({"ritocca a me", Flow::Continue}, {"cambio C", Flow::EndTick},
                                true);
  }
  if (!ask(panel::kBetStayFold)) return Flow::EndTick;
  if (rec.player_action == "B") {
    player_bet();
    rec.player_opened = true;
    rec.phase = "ritocca a me";
    return Flow::Continue;
  }
  if (rec.player_action == "S") {
    rec.player_raise = 0;
    table.Label1.caption = "You Stay, then the pot stay there";
    rec.phase = "ultima attesa";
    disattiva_tutto(table);
    return Flow::EndTick;
  }
  if (rec.player_action == "F") return player_fold();
  return Flow::EndTick;
}

// She answers the player's bet or raise.
Flow Game::ritocca_a_me() {
  return opponent_answers_raise("ritocca a l'altro", "cambio C");
}

// The player answers her raise; she answers a raise on the next tick.
Flow Game::ritocca_a_l_altro_me() {
  return player_answers_raise({"ritocca a me", Flow::EndTick}, {"cambio C", Flow::EndTick}, true);
}

}  // namespace lumora
