// Turning the opponent's money into levels at the start of every hand.
#include "game/game.h"

namespace lumora {

namespace {
constexpr int kWinningLevel = 8;
constexpr int kWinClip = 9;
}  // namespace

// Each level is worth `money_per_level` of her money: when it runs out the game
// climbs, when she holds more than a level's worth it goes back down (never
// below level 0, where she keeps any surplus). Reaching level 8 wins the
// game; the player's money at or below 0, with her level settled, loses it.
void Game::settle_levels() {
  if (win.climbing_mode) {
    rec.opponent_money = 0;
    rec.player_money = 500;
  }
  if (rec.opponent_money > 0 && rec.opponent_money <= rec.money_per_level) return;
  if (rec.player_money <= 0) {
    listener().game_lost();
    ports_.window.message_box("You LOSE! GAME OVER.", "Sorry but...");
    if (ended_) return;  // the program was ended while the box was up
    rec.ticks = 0;
    new_game();
    return;
  }
  if (rec.level == 0 && rec.opponent_money > rec.money_per_level) return;
  while (rec.opponent_money <= 0) {
    ++rec.level;
    rec.opponent_money += rec.money_per_level;
    rec.level_rose = true;
  }
  while (rec.opponent_money > rec.money_per_level && rec.level > 0) {
    --rec.level;
    rec.opponent_money -= rec.money_per_level;
    rec.level_rose = false;
  }
  if (rec.level < kWinningLevel) {
    show_level(rec.level + 1);
    return;
  }
  show_level(kWinClip);
  listener().game_won();
  table.message.caption = "You win the game!";
  rec.phase = Phase::GameWon;
  rec.opponent_money = 0;
  update_money_labels();
}

}  // namespace lumora
