// The start of a hand: settle the levels, deal, take the antes, lay the
// backs and turn the player's cards up one per tick.
#include "cards/deck.h"
#include "game/game.h"

namespace lumora {

namespace {
constexpr int kAnte = 5;
}  // namespace

// Writes the face cell for the given rank and suit into the table slot at this position and marks
// the slot visible.
void Game::show_card_face(int position, int rank, int suit) {
  table.player_cards[position] = {{Sheet::CardFaces, card_cell(rank, suit)}, true};
}

void Game::show_card_back(int position) {
  table.player_cards[position] = {{Sheet::CardBacks, kCardBackCell}, true};
}

// settle_levels runs first, and a won game stops here with the stake buttons hidden and nothing
// dealt. Otherwise both antes go into the pot (pot 0 becomes 10, each purse loses 5), openings and
// last bets are cleared, and the opener is flipped, so the first-round opener alternates from hand
// to hand.
Flow Game::deal() {
  // lay_card_backs takes its position from rec.step, so the count must start at card 0.
  rec.step = 0;
  settle_levels();
  for (auto& slot : table.stake_buttons) slot.visible = false;
  if (rec.phase == Phase::GameWon) return Flow::EndTick;
  clear_table();
  rec.phase = Phase::LayCardBacks;
  deal_hands(rec, ports_.random);
  listener().hand_dealt();
  rec.pot += 2 * kAnte;
  rec.opponent_money -= kAnte;
  rec.player_money -= kAnte;
  update_money_labels();
  rec.panel_mode = PanelMode::None;
  rec.opponent_opened = false;
  rec.player_opened = false;
  rec.opponent_last_bet = 0;
  rec.player_last_bet = 0;
  rec.player_opens_first = !rec.player_opens_first;
  return Flow::EndTick;
}

void Game::show_player_card(int i) {
  show_card_face(i, rec.player_rank[i], rec.player_suit[i]);
}

void Game::show_opponent_card(int i) {
  show_card_face(i, rec.opponent_rank[i], rec.opponent_suit[i]);
}

// Shows the card at position rec.step and moves on. After position 4 the count resets and the
// phase changes, so a hand takes five ticks, for positions 0 to 4.
Flow Game::one_card_per_tick(void (Game::*show)(int position), Phase next) {
  (this->*show)(rec.step);
  if (++rec.step > 4) {
    rec.step = 0;
    rec.phase = next;
  }
  return Flow::EndTick;
}

Flow Game::lay_card_backs() {
  return one_card_per_tick(&Game::show_card_back, Phase::TurnUpPlayerCards);
}

// The caption is set on every tick, the phase-changing one included.
Flow Game::turn_up_player_cards() {
  one_card_per_tick(&Game::show_player_card, rec.player_opens_first
                                                 ? Phase::PlayerOpensFirstRound
                                                 : Phase::OpponentOpensFirstRound);
  table.message.caption = "Your cards.";
  return Flow::EndTick;
}

}  // namespace lumora
