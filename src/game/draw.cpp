// The draw: the player marks cards and presses Ok, she chooses hers, the
// new cards are dealt and the player's are turned up one per tick.
#include <string>

#include "cards/deck.h"
#include "cards/opponent_draw.h"
#include "game/game.h"
#include "table/panel.h"

namespace lumora {

namespace {

// For three ticks the message line keeps what the call left there.
constexpr int kDrawOpensOnTick = 4;

std::string announcement(int changed) {
  if (changed > 1) return "I change " + std::to_string(changed) + " cards";
  if (changed == 1) return "I change 1 card";
  return "I don't change cards";
}

}  // namespace

Flow Game::choose_cards_to_change() {
  if (++rec.step < kDrawOpensOnTick) return Flow::EndTick;
  if (rec.panel_mode == PanelMode::None) {
    rec.panel_mode = PanelMode::Ok;
    show_ok_button(table);
    table.message.caption = "Click on the cards you want to change, then click OK";
  }
  if (rec.panel_mode == PanelMode::Answered) {
    choose_opponent_discards(rec);
    hide_panel(table);
    replace_changed_cards(rec, ports_.random);
    rec.phase = Phase::TurnUpNewCards;
    rec.step = 0;
    table.message.caption = announcement(rec.opponent_changed);
  }
  return Flow::EndTick;
}

// One tick for each new card among positions 0 to 3; unchanged cards take no
// tick, and the last tick also shows position 4 and opens the last round.
Flow Game::turn_up_new_cards() {
  while (rec.change_marks[rec.step] != 1 && rec.step < 4) ++rec.step;
  if (rec.change_marks[rec.step] == 1) show_player_card(rec.step);
  if (++rec.step <= 4) return Flow::EndTick;
  rec.step = 0;
  rec.phase = Phase::StartLastRound;
  table.message.caption = "Your cards";
  return Flow::Continue;
}

}  // namespace lumora
