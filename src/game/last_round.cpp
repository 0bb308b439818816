// The last betting round, after the draw. It is opened by the side that
// opened the first round with a bet, and ends in the showdown unless a side
// folds.
#include "game/game.h"
#include "table/panel.h"

namespace lumora {

Flow Game::ultima_puntata() {
  rec.panel_mode = panel::kNone;
  if (rec.opp_opened) {
    rec.phase = "ultima puntata me";
    rec.last_round_first = 0;
  } else {
    rec.phase = "ultima puntata te";
    rec.last_round_first = 1;
  }
  rec.player_opened = false;
  rec.opp_opened = false;
  return Flow::Continue;
}

// --- The player opens -------------------------------------------------------

Flow Game::ultima_puntata_te() {
  return player_opens("tocca a l'altro ultima puntata");
}

// She answers the player's opening.
Flow Game::tocca_a_l_altro_ultima_te() {
  rec.panel_mode = panel::kNone;
  if (rec.player_opened) {
    switch (answer_bet_rule()) {
      case Answer::Raise:
        opponent_raise();
        rec.phase = "ritocca a te ultima puntata";
        return Flow::EndTick;
      case Answer::Fold:
        return opponent_fold();
      default:
        opponent_call();
        rec.phase = "controllo";
        rec.step = 0;
        return Flow::EndTick;
    }
  }
  if (answer_stay_rule(true) == Answer::Bet) {
    opponent_bet();
    rec.phase = "ritocca a te ultima puntata";
  } else {
    rec.opp_raise = 0;
    table.Label1.caption = "I Stay.";
    rec.phase = "controllo";
    disattiva_tutto(table);
  }
  return Flow::Continue;
}

Flow Game::ritocca_a_te_ultima() {
  return player_answers_raise({"ritocca a l'altro ultima puntata", Flow::Continue},
                              {"controllo", Flow::EndTick}, false);
}

Flow Game::ritocca_a_l_altro_ultima_te() {
  return opponent_answers_raise("ritocca a te ultima puntata", "controllo");
}

// --- The opponent opens -----------------------------------------------------

Flow Game::ultima_puntata_me() {
  return opponent_opens(true, "tocca a l'altro ultima puntata");
}

// The player answers her opening; a call starts the showdown's wait at once.
Flow Game::tocca_a_l_altro_ultima_me() {
  if (rec.opp_opened) {
    return player_answers_raise({"ritocca a me ultima puntata", Flow::Continue},
                                {"controllo", Flow::Continue}, false);
  }
  if (!ask(panel::kBetStayFold)) return Flow::EndTick;
  if (rec.player_action == "B") {
    player_bet();
    rec.phase = "ritocca a me ultima puntata";
    return Flow::Continue;
  }
  if (rec.player_action == "S") {
    rec.player_raise = 0;
    rec.phase = "controllo";
    table.Label1.caption = "You stay...";
    disattiva_tutto(table);
    return Flow::EndTick;
  }
  if (rec.player_action == "F") return player_fold();
  return Flow::EndTick;
}

Flow Game::ritocca_a_me_ultima() {
  return opponent_answers_raise("ritocca a l'altro ultima puntata", "controllo");
}

Flow Game::ritocca_a_l_altro_ultima_me() {
  return player_answers_raise({"ritocca a me ultima puntata", Flow::EndTick},
                              {"controllo", Flow::EndTick}, false);
}

}  // namespace lumora
