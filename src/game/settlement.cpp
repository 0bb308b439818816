// New games, and turning the opponent's money into levels at the
// start of every hand.
#include <cmath>

#include "game/poker_game.h"

namespace lumora {

namespace {
constexpr int kWinningLevel = 8;
constexpr int kWinClip = 9;
// In the hidden mode every deal gives the player this much and takes all of
// hers, so every hand climbs a level.
constexpr int kHiddenModePlayerMoney = 500;
}  // namespace

// A new game: level 0, both stacks full, a freshly seeded deck, the title
// picture over the video area. The first hand is dealt by the tick that
// reaches the title's end.
void PokerGame::start_new_game(double seconds_since_midnight) {
  s_.table.title_visible = true;
  s_.level = 0;
  s_.table.message = "Welcome to Lumora!";
  clear_table();
  s_.chance.seed(seconds_since_midnight);
  s_.table.cards_laid_out_anew = true;
  enter(Phase::Deal);
  s_.table.action_buttons = {};
  s_.table.stake_buttons = {};
  s_.money = {kMoneyPerLevel, kMoneyPerLevel, 0};
  s_.money_in_play = 2 * kMoneyPerLevel;
  bool player_first = static_cast<int>(2 * s_.chance.next()) == 1;
  s_.first_round_opener = player_first ? Side::Player : Side::Opponent;
}

// Before a deal: the whole deck back, the cards gone from the table and the
// player's marks with them.
void PokerGame::clear_table() {
  s_.deck.gather();
  for (int i = 0; i < kHandSize; ++i) {
    s_.table.cards[i].shown = false;
    s_.change_marks[i] = false;
  }
}

// Every tick: the labels read the money as it is now.
void PokerGame::update_money_labels() {
  s_.table.pot = s_.money.pot;
  s_.table.player_money = s_.money.player;
  s_.table.opponent_money = s_.money.opponent;
}

// Each level is worth 100 of her money: when it runs out the game climbs,
// when she holds more than a level's worth it goes back down (never below
// level 0, where she keeps any surplus). Reaching level 8 wins the game;
// the player's money at or below 0, with her level settled, loses it: then
// the new game's first hand is dealt when its box closes.
// Money comes into play and leaves it here only.
PokerGame::Settled PokerGame::settle_levels() {
  const Settled settled = settle_money_and_level();
  s_.money_in_play = s_.money.player + s_.money.opponent + s_.money.pot;
  return settled;
}

PokerGame::Settled PokerGame::settle_money_and_level() {
  Money& m = s_.money;
  if (s_.hidden_mode) {
    m.opponent = 0;
    m.player = kHiddenModePlayerMoney;
  }
  if (m.opponent > 0 && m.opponent <= kMoneyPerLevel) return Settled::Play;
  if (m.player <= 0) {
    count(effect::Event::GameLost);
    requests_.push_back(GameLost{});
    return Settled::GameLost;
  }
  if (s_.level == 0 && m.opponent > kMoneyPerLevel) return Settled::Play;
  while (m.opponent <= 0) {
    ++s_.level;
    m.opponent += kMoneyPerLevel;
    s_.level_rose = true;
  }
  while (m.opponent > kMoneyPerLevel && s_.level > 0) {
    --s_.level;
    m.opponent -= kMoneyPerLevel;
    s_.level_rose = false;
  }
  if (s_.level < kWinningLevel) {
    show_level(s_.level + 1);
    return Settled::Play;
  }
  show_level(kWinClip);
  count(effect::Event::GameWon);
  s_.table.message = kGameWonMessage;
  m.opponent = 0;
  update_money_labels();
  return Settled::GameWon;
}

}  // namespace lumora
