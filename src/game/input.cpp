// The player's clicks on the table, handed to the panel and the cards.
#include "game/game.h"
#include "table/panel.h"

namespace lumora {

// Each handler first offers itself to defer. During the hold, a lambda that copies index is queued
// and the call returns, so the same handler runs later with the same index. Otherwise the input
// goes straight to the panel or the cards.
void Game::Image3_MouseDown(int index) {
  if (defer([=, this] { Image3_MouseDown(index); })) return;
  press_action_button(rec, table, index);
}

void Game::Image3_MouseUp(int index) {
  if (defer([=, this] { Image3_MouseUp(index); })) return;
  release_action_button(rec, table, index);
}

void Game::Image4_MouseDown(int index) {
  if (defer([=, this] { Image4_MouseDown(index); })) return;
  press_stake_button(rec, table, index);
}

void Game::Image4_MouseUp(int index) {
  if (defer([=, this] { Image4_MouseUp(index); })) return;
  release_stake_button(rec, table, index);
}

void Game::Image2_Click(int index) {
  if (defer([=, this] { Image2_Click(index); })) return;
  click_card(rec, table, index);
}

}  // namespace lumora
