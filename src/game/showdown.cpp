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

Flow Game::showdown() {
  if (++rec.step < kShowdownWait) return Flow::EndTick;
  evaluate_hand(rec, kOpponent);
  rec.opponent_score = rec.hand_score;
  evaluate_hand(rec, kPlayer);
  rec.player_score = rec.hand_score;
  table.message.caption = "My cards...";
  rec.phase = Phase::TurnDownPlayerCards;
  rec.step = 0;
  return Flow::Continue;
}

// The player's cards go face down, one per tick...
Flow Game::turn_down_player_cards() {
  return one_card_per_tick(&Game::show_card_back, Phase::TurnUpOpponentCards);
}

// ...and hers come up in the same places.
Flow Game::turn_up_opponent_cards() {
  return one_card_per_tick(&Game::show_opponent_card, Phase::AwardPot);
}

// The pot goes to the better hand; equal scores would go to the player.
Flow Game::award_pot() {
  if (rec.opponent_score > rec.player_score) {
    listener().hand_lost(rec.pot, true);
    rec.opponent_money += rec.pot;
    table.message.caption = "Sorry. I win.";
  } else {
    listener().hand_won(rec.pot, true);
    rec.player_money += rec.pot;
    table.message.caption = "You win!";
  }
  rec.pot = 0;
  rec.phase = Phase::WaitAfterShowdown;
  rec.step = 0;
  return Flow::Continue;
}

Flow Game::wait_then_deal(int ticks) {
  if (rec.step == 0) hide_panel(table);
  if (++rec.step < ticks) return Flow::EndTick;
  rec.step = 0;
  rec.phase = Phase::Deal;
  return Flow::EndTick;
}

Flow Game::wait_after_showdown() {
  return wait_then_deal(kLongWait);
}

Flow Game::wait_after_no_showdown() {
  return wait_then_deal(kShortWait);
}

}  // namespace lumora
