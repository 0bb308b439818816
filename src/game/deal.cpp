// The start of a hand: settle the levels, deal, take the antes, lay the
// backs and turn the player's cards up one per tick.
#include "cards/deck.h"
#include "game/game.h"

namespace lumora {

namespace {
constexpr int kAnte = 5;
}  // namespace

void Game::show_card_face(int position, int rank, int suit) {
  table.Image2[position] = {{Sheet::PictureClip1, card_cell(rank, suit)}, true};
}

void Game::show_card_back(int position) {
  table.Image2[position] = {{Sheet::PictureClip3, kCardBack}, true};
}

Flow Game::phase_dai() {
  rec.step = 0;
  cambia_picture();
  for (auto& slot : table.Image4) slot.visible = false;
  if (rec.phase == "vinto") return Flow::EndTick;
  azzera();
  rec.phase = "metti";
  dai_crd(rec, ports_.random);
  rec.pot += 2 * kAnte;
  rec.opponent_money -= kAnte;
  rec.player_money -= kAnte;
  agg_score();
  rec.panel_mode = "";
  rec.opp_opened = false;
  rec.player_opened = false;
  rec.opp_raise = 0;
  rec.player_raise = 0;
  rec.first_turn = 1 - rec.first_turn;
  return Flow::EndTick;
}

void Game::show_player_card(int i) {
  show_card_face(i, rec.player_rank[i], rec.player_suit[i]);
}

void Game::show_opponent_card(int i) {
  show_card_face(i, rec.opp_rank[i], rec.opp_suit[i]);
}

Flow Game::one_card_per_tick(void (Game::*show)(int position), const char* next) {
  (this->*show)(rec.step);
  if (++rec.step > 4) {
    rec.step = 0;
    rec.phase = next;
  }
  return Flow::EndTick;
}

Flow Game::phase_metti() {
  return one_card_per_tick(&Game::show_card_back, "metti2");
}

Flow Game::phase_metti2() {
  one_card_per_tick(&Game::show_player_card, "prima scelta");
  table.Label1.caption = "Your cards.";
  return Flow::EndTick;
}

}  // namespace lumora
