// The tick frame and the order in which the phases are offered each tick.
#include <array>
#include <string_view>

#include "game/game.h"

namespace lumora {

namespace {

// Which of the two sides a row belongs to, when the same phase name is
// handled differently depending on who opened the round.
enum class When { Always, PlayerOpens, OpponentOpens, PlayerOpensLast, OpponentOpensLast };

bool applies(When when, const GameRecord& r) {
  switch (when) {
    case When::Always:
      return true;
    case When::PlayerOpens:
      return r.first_turn == 1;
    case When::OpponentOpens:
      return r.first_turn == 0;
    case When::PlayerOpensLast:
      return r.last_round_first == 1;
    case When::OpponentOpensLast:
      return r.last_round_first == 0;
  }
  return false;
}

}  // namespace

struct PhaseTable {
  struct Row {
    std::string_view phase;
    When when;
    Flow (Game::*handler)();
  };

  // The dispatch order. A handler that moves to a phase further down lets
  // that phase run in the same tick when it returns `Continue`; a phase
  // higher up is always handled on the next tick.
  static constexpr std::array<Row, 30> rows{{
      {"dai", When::Always, &Game::phase_dai},
      {"metti", When::Always, &Game::phase_metti},
      {"metti2", When::Always, &Game::phase_metti2},
      {"prima scelta", When::PlayerOpens, &Game::prima_scelta_te},
      {"tocca a l'altro", When::PlayerOpens, &Game::tocca_a_l_altro_te},
      {"ritocca a te", When::PlayerOpens, &Game::ritocca_a_te},
      {"ritocca a l'altro", When::PlayerOpens, &Game::ritocca_a_l_altro_te},
      {"cambio C", When::PlayerOpens, &Game::cambio_C},
      {"ridai carte", When::PlayerOpens, &Game::ridai_carte},
      {"prima scelta", When::OpponentOpens, &Game::prima_scelta_me},
      {"tocca a l'altro", When::OpponentOpens, &Game::tocca_a_l_altro_me},
      {"ritocca a me", When::OpponentOpens, &Game::ritocca_a_me},
      {"ritocca a l'altro", When::OpponentOpens, &Game::ritocca_a_l_altro_me},
      {"cambio C", When::OpponentOpens, &Game::cambio_C},
      {"ridai carte", When::OpponentOpens, &Game::ridai_carte},
      {"ultima puntata", When::Always, &Game::ultima_puntata},
      {"ultima puntata te", When::PlayerOpensLast, &Game::ultima_puntata_te},
      {"tocca a l'altro ultima puntata", When::PlayerOpensLast, &Game::tocca_a_l_altro_ultima_te},
      {"ritocca a te ultima puntata", When::PlayerOpensLast, &Game::ritocca_a_te_ultima},
      {"ritocca a l'altro ultima puntata", When::PlayerOpensLast,
       &Game::ritocca_a_l_altro_ultima_te},
      {"ultima puntata me", When::OpponentOpensLast, &Game::ultima_puntata_me},
      {"tocca a l'altro ultima puntata", When::OpponentOpensLast, &Game::tocca_a_l_altro_ultima_me},
      {"ritocca a me ultima puntata", When::OpponentOpensLast, &Game::ritocca_a_me_ultima},
      {"ritocca a l'altro ultima puntata", When::OpponentOpensLast,
       &Game::ritocca_a_l_altro_ultima_me},
      {"controllo", When::Always, &Game::controllo},
      {"vedi carte mie", When::Always, &Game::vedi_carte_mie},
      {"vedi carte mie 2", When::Always, &Game::vedi_carte_mie_2},
      {"viste carte", When::Always, &Game::viste_carte},
      {"attesa lunga", When::Always, &Game::attesa_lunga},
      {"ultima attesa", When::Always, &Game::ultima_attesa},
  }};
};

// One tick. A tick that arrives while another is still running (from the
// nested event loop of a modal box or the full-screen window opened inside
// a tick) does nothing at all, so the game stands still until it returns.
void Game::Timer1_Timer() {
  if (in_tick_ || ended_) return;
  if (held_) {
    check_hold();
    return;
  }
  if (rec.paused) return;
  in_tick_ = true;
  agg_score();
  ++rec.ticks;
  if (rec.ticks == rec.intro_ticks) {
    loadpic(1);
    ports_.window.focus();
    table.Picture1_visible = false;
    rec.intro_ticks = 4;
  }
  if (rec.ticks >= rec.intro_ticks) dispatch();
  in_tick_ = false;
}

// Offers the tick to each row in turn; the phase and the side are tested
// when the row is reached, so a handler that moves on lets the rows below it
// see the new phase.
void Game::dispatch() {
  for (const auto& row : PhaseTable::rows) {
    if (ended_) return;
    if (rec.phase != row.phase || !applies(row.when, rec)) continue;
    if ((this->*row.handler)() == Flow::EndTick) return;
  }
}

}  // namespace lumora
