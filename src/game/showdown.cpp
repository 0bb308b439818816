// The showdown and the waits that end every hand.
#include "cards/evaluator.h"
#include "game/game.h"
#include "table/panel.h"

namespace lumora {

namespace {
constexpr int kShowdownWait = 4;  // ticks before the hands are evaluated
constexpr int kLongWait = 7;      // after a showdown
constexpr int kShortWait = 4;     // after a fold, or after both sides stayed
}  // namespace

Flow Game::controllo() {
  if (++rec.step < kShowdownWait) return Flow::EndTick;
  controlla(rec, kOpponent);
  rec.opp_score = rec.hand_score;
  controlla(rec, kPlayer);
  rec.player_score = rec.hand_score;
  table.Label1.caption = "My cards...";
  rec.phase = "vedi carte mie";
  rec.step = 0;
  return Flow::Continue;
}

// The player's cards go face down, one per tick...
Flow Game::vedi_carte_mie() {
  return one_card_per_tick(&Game::show_card_back, "vedi carte mie 2");
}

// ...and hers come up in the same places.
Flow Game::vedi_carte_mie_2() {
  return one_card_per_tick(&Game::show_opponent_card, "viste carte");
}

// The pot goes to the better hand; equal scores would go to the player.
Flow Game::viste_carte() {
  if (rec.opp_score > rec.player_score) {
    rec.opponent_money += rec.pot;
    table.Label1.caption = "Sorry. I win.";
  } else {
    rec.player_money += rec.pot;
    table.Label1.caption = "You win!";
  }
  rec.pot = 0;
  rec.phase = "attesa lunga";
  rec.step = 0;
  return Flow::Continue;
}

Flow Game::wait_then_deal(int ticks) {
  if (rec.step == 0) disattiva_tutto(table);
  if (++rec.step < ticks) return Flow::EndTick;
  rec.step = 0;
  rec.phase = "dai";
  return Flow::EndTick;
}

Flow Game::attesa_lunga() {
  return wait_then_deal(kLongWait);
}

Flow Game::ultima_attesa() {
  return wait_then_deal(kShortWait);
}

}  // namespace lumora
