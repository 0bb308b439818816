// The poker game's step: the tick frame, the calls that start games, and the
// record's consistency check.
#include "game/poker_game.h"

#include <cassert>

namespace lumora {

// Action::None, like any value the switch does not return for, gives an empty string.
const char* action_letter(Action action) {
  switch (action) {
    case Action::Bet:
      return "B";
    case Action::Stay:
      return "S";
    case Action::Fold:
      return "F";
    case Action::Raise:
      return "R";
    case Action::Call:
      return "C";
    case Action::None:
      break;
  }
  return "";
}

const char* panel_mode_name(PanelMode mode) {
  // Indexed by the enum's value, so the names must stay in the order PanelMode declares its six
  // modes.
  static const char* const names[] = {"None", "BetStayFold", "CallRaiseFold",
                                      "Ok",   "Stake",       "Answered"};
  return names[static_cast<int>(mode)];
}

const PokerGame::Requests& PokerGame::step(const Input& in) {
  // Each input starts a fresh request list; an input that matches no alternative below changes
  // nothing, but finish still runs.
  begin();
  if (std::holds_alternative<input::Tick>(in)) {
    tick();
  } else if (auto* e = std::get_if<input::ActionButtonPressed>(&in)) {
    press_action_button(e->index);
  } else if (auto* e = std::get_if<input::ActionButtonReleased>(&in)) {
    release_action_button(e->index);
  } else if (auto* e = std::get_if<input::StakeButtonPressed>(&in)) {
    press_stake_button(e->index);
  } else if (auto* e = std::get_if<input::StakeButtonReleased>(&in)) {
    release_stake_button(e->index);
  } else if (auto* e = std::get_if<input::CardClicked>(&in)) {
    click_card(e->index);
  }
  return finish();
}

const PokerGame::Requests& PokerGame::finish() {
  // The question follows the panel before the check, so the check sees the table as the session
  // will; the assert does nothing in builds without assertions.
  sync_question();
  assert(consistent());
  return requests_;
}

const PokerGame::Requests& PokerGame::start(double seconds_since_midnight) {
  begin();
  // No phase runs until `ticks` reaches `title_ticks`, so the first deal waits 16 ticks, 4 s at
  // 250 ms.
  s_.title_ticks = kTitleTicksFirstGame;
  start_new_game(seconds_since_midnight);
  return finish();
}

const PokerGame::Requests& PokerGame::restart(double seconds_since_midnight) {
  begin();
  // With `ticks` back at 0 and `title_ticks` left as it is (4 once the first title has gone), the
  // title stands again until the fourth tick.
  s_.ticks = 0;
  start_new_game(seconds_since_midnight);
  return finish();
}

const PokerGame::Requests& PokerGame::restart_and_deal(double seconds_since_midnight) {
  begin();
  s_.ticks = 0;
  start_new_game(seconds_since_midnight);
  // The hand is dealt here without deal()'s settlement, and play resumes at LayCardBacks once
  // `ticks` reaches `title_ticks` again.
  deal_new_hand();
  enter(Phase::LayCardBacks);
  return finish();
}

bool PokerGame::switch_hidden_mode() {
  // The message is picked from the mode before it flips: turning it on shows the second one.
  s_.table.message = s_.hidden_mode ? "I'm a smart girl" : "You are a bad boy";
  s_.hidden_mode = !s_.hidden_mode;
  return s_.hidden_mode;
}

void PokerGame::show_menu(const Menu& menu) {
  s_.table.menu = menu;
  s_.table.silent_stroke_visible = menu.silent;
}

// One tick: the money labels follow the money, the title gives way to the
// first level when its time is up, and the phases run.
void PokerGame::tick() {
  update_money_labels();
  ++s_.ticks;
  // This fires once per game: at tick 16 `title_ticks` drops to 4, which `ticks` has already
  // passed, so only a restart's reset to 0 can meet it again.
  if (s_.ticks == s_.title_ticks) {
    show_level(1);
    requests_.push_back(TitleGone{});
    s_.table.title_visible = false;
    s_.title_ticks = kTitleTicksLaterGames;
  }
  // `>=` lets the phases run on the very tick the title goes.
  if (s_.ticks >= s_.title_ticks) run_phases();
}

void PokerGame::show_level(int clip) {
  s_.table.level = clip;
  requests_.push_back(ShowLevel{clip, s_.level_rose});
}

void PokerGame::arrange(const Money& money, int level) {
  s_.money = money;
  // The total is recomputed so the money check holds for the arranged standing.
  s_.money_in_play = money.player + money.opponent + money.pot;
  s_.level = level;
}

void PokerGame::note(Move move, Side side, int amount, const Hand& hand) {
  if (!s_.keep_history) return;
  // Each entry also keeps the betting, the pot and the player's last bet as they stand at that
  // move.
  s_.history.push_back({move, side, amount, hand, s_.betting, s_.money.pot, s_.player_last_bet});
}

void PokerGame::count(effect::Event event, int pot, bool at_showdown, int level) {
  requests_.push_back(effect::Count{event, pot, at_showdown, level});
}

std::string PokerGame::inconsistency() const {
  const Money& m = s_.money;
  if (m.player + m.opponent + m.pot != s_.money_in_play) return "money not conserved";
  if (m.pot < 0) return "a pot below 0";
  // Until any card has left the deck no hand has been dealt, so the hand checks are skipped.
  bool dealt = false;
  for (int r = 0; r < kRanks; ++r)
    for (int s = 0; s < kSuits; ++s) dealt = dealt || s_.deck.is_out({r, s});
  if (dealt) {
    std::array<std::array<bool, kSuits>, kRanks> held{};
    for (const Hand* hand : {&s_.opponent_hand, &s_.player_hand}) {
      for (Card c : *hand) {
        if (c.rank < 0 || c.rank >= kRanks || c.suit < 0 || c.suit >= kSuits)
          return "a card out of range";
        if (held[c.rank][c.suit]) return "a card twice in the hands";
        held[c.rank][c.suit] = true;
        if (!s_.deck.is_out(c)) return "a card in a hand still in the deck";
      }
    }
  }
  for (int i = 0; i < kHandSize; ++i) {
    const CardPlace& place = s_.table.cards[i];
    if (!place.shown) continue;
    const Hand& hand = place.owner == Side::Player ? s_.player_hand : s_.opponent_hand;
    // A face-down, unmarked place is not checked; marks are compared with the draw's only while
    // its Ok panel is up.
    if ((place.face_up || place.marked) && place.card != hand[i])
      return "a card on the table not the hand's";
    if (s_.panel.mode == PanelMode::Ok && place.owner == Side::Player &&
        place.marked != s_.change_marks[i]) {
      return "a card's mark not the draw's";
    }
  }
  return {};
}

}  // namespace lumora
