// Turning the opponent's money into levels at the start of every hand.
#include "game/game.h"

namespace lumora {

namespace {
constexpr int kWinningLevel = 8;
constexpr int kWinClip = 9;
}  // namespace

// Each level is worth `level_money` of her money: when it runs out the game
// climbs, when she holds more than a level's worth it goes back down (never
// below level 0, where she keeps any surplus). Reaching level 8 wins the
// game; the player's money at or below 0, with her level settled, loses it.
void Game::cambia_picture() {
  if (win.c_mode) {
    rec.opponent_money = 0;
    rec.player_money = 500;
  }
  if (rec.opponent_money > 0 && rec.opponent_money <= rec.level_money) return;
  if (rec.player_money <= 0) {
    ports_.window.message_box("You LOSE! GAME OVER.", "Sorry but...");
    rec.ticks = 0;
    rec.phase = "";
    inizializza();
    return;
  }
  if (rec.level == 0 && rec.opponent_money > rec.level_money) return;
  while (rec.opponent_money <= 0) {
    ++rec.level;
    rec.opponent_money += rec.level_money;
    rec.level_rose = true;
  }
  while (rec.opponent_money > rec.level_money && rec.level > 0) {
    --rec.level;
    rec.opponent_money -= rec.level_money;
    rec.level_rose = false;
  }
  if (rec.level < kWinningLevel) {
    loadpic(rec.level + 1);
    return;
  }
  loadpic(kWinClip);
  table.Label1.caption = "You win the game!";
  rec.phase = "vinto";
  rec.opponent_money = 0;
  agg_score();
}

}  // namespace lumora
