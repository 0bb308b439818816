// The phase table and the phases of a hand but the betting: the deal, the
// draw, the showdown and the waits that end every hand.
#include <array>
#include <cassert>
#include <initializer_list>

#include "cards/opponent_draw.h"
#include "game/poker_game.h"

namespace lumora {

namespace {

constexpr int kAnte = 5;
constexpr int kLastPlace = kHandSize - 1;
constexpr int kDrawOpensOnTick = 4;  // for three ticks the message keeps what the call left
constexpr int kShowdownWait = 4;     // ticks before the hands are shown
constexpr int kLongWait = 7;         // after a showdown
constexpr int kShortWait = 4;        // after a fold, or after both sides stayed

}  // namespace

// Each phase's row: its handler, and every phase it may go to with whether
// that phase runs in the same tick. A handler's decision that its row does
// not list is a fault of the program.
struct PhaseTable {
  struct Move {
    Phase to;
    PokerGame::When when;
  };
  struct Row {
    Phase phase;
    PokerGame::Next (PokerGame::*handler)();
    std::initializer_list<Move> moves;
  };
  using W = PokerGame::When;
  static inline const std::array<Row, 13> rows{{
      {Phase::Deal,
       &PokerGame::deal,
       {{Phase::LayCardBacks, W::NextTick}, {Phase::GameWon, W::NextTick}}},
      {Phase::LayCardBacks, &PokerGame::lay_card_backs, {{Phase::TurnUpPlayerCards, W::NextTick}}},
      {Phase::TurnUpPlayerCards, &PokerGame::turn_up_player_cards, {{Phase::Betting, W::NextTick}}},
      {Phase::Betting,
       &PokerGame::betting_turn,
       {{Phase::Betting, W::ThisTick},
        {Phase::Betting, W::NextTick},
        {Phase::ChooseCardsToChange, W::NextTick},
        {Phase::Showdown, W::ThisTick},
        {Phase::Showdown, W::NextTick},
        {Phase::WaitAfterNoShowdown, W::ThisTick},
        {Phase::WaitAfterNoShowdown, W::NextTick}}},
      {Phase::ChooseCardsToChange,
       &PokerGame::choose_cards_to_change,
       {{Phase::TurnUpNewCards, W::NextTick}}},
      {Phase::TurnUpNewCards,
       &PokerGame::turn_up_new_cards,
       {{Phase::StartLastRound, W::ThisTick}}},
      {Phase::StartLastRound, &PokerGame::start_last_round, {{Phase::Betting, W::ThisTick}}},
      {Phase::Showdown, &PokerGame::showdown, {{Phase::TurnDownPlayerCards, W::ThisTick}}},
      {Phase::TurnDownPlayerCards,
       &PokerGame::turn_down_player_cards,
       {{Phase::TurnUpOpponentCards, W::NextTick}}},
      {Phase::TurnUpOpponentCards,
       &PokerGame::turn_up_opponent_cards,
       {{Phase::AwardPot, W::NextTick}}},
      {Phase::AwardPot, &PokerGame::award_pot, {{Phase::WaitAfterShowdown, W::ThisTick}}},
      {Phase::WaitAfterShowdown, &PokerGame::wait_after_showdown, {{Phase::Deal, W::NextTick}}},
      {Phase::WaitAfterNoShowdown,
       &PokerGame::wait_after_no_showdown,
       {{Phase::Deal, W::NextTick}}},
  }};

  // A phase's row, found by its number: the rows are kept in the order of the
  // phases for that alone (checked where the table is first used).
  static const Row* row(Phase p) {
    auto i = static_cast<std::size_t>(p);
    if (i >= rows.size()) return nullptr;  // the won game waits for a restart
    assert(rows[i].phase == p);
    return &rows[i];
  }
  static bool allows(const Row& r, PokerGame::Next n) {
    if (n.phase == r.phase && n.when == W::NextTick) return true;  // staying is always allowed
    for (const Move& m : r.moves) {
      if (m.to == n.phase && m.when == n.when) return true;
    }
    return false;
  }
};

// A game starts at its deal (and a lost game's box, once closed, deals the
// next game's first hand at once): the only phases entered from outside the
// table.
void PokerGame::enter(Phase phase) {
  assert(phase == Phase::Deal || phase == Phase::LayCardBacks);
  s_.phase = phase;
}

// The phases of this tick: each handler decides where the hand goes and
// whether that phase runs now.
void PokerGame::run_phases() {
  for (;;) {
    const PhaseTable::Row* row = PhaseTable::row(s_.phase);
    if (!row) return;
    Next next = (this->*row->handler)();
    assert(PhaseTable::allows(*row, next));
    s_.phase = next.phase;
    if (next.when == When::NextTick) return;
  }
}

const char* phase_name(Phase phase) {
  switch (phase) {
    case Phase::Deal:
      return "Deal";
    case Phase::LayCardBacks:
      return "LayCardBacks";
    case Phase::TurnUpPlayerCards:
      return "TurnUpPlayerCards";
    case Phase::Betting:
      return "Betting";
    case Phase::ChooseCardsToChange:
      return "ChooseCardsToChange";
    case Phase::TurnUpNewCards:
      return "TurnUpNewCards";
    case Phase::StartLastRound:
      return "StartLastRound";
    case Phase::Showdown:
      return "Showdown";
    case Phase::TurnDownPlayerCards:
      return "TurnDownPlayerCards";
    case Phase::TurnUpOpponentCards:
      return "TurnUpOpponentCards";
    case Phase::AwardPot:
      return "AwardPot";
    case Phase::WaitAfterShowdown:
      return "WaitAfterShowdown";
    case Phase::WaitAfterNoShowdown:
      return "WaitAfterNoShowdown";
    case Phase::GameWon:
      return "GameWon";
  }
  return "?";
}

std::string PokerGame::phase_name() const {
  if (s_.phase == Phase::Betting) return betting_state_name(s_.betting);
  return lumora::phase_name(s_.phase);
}

// --- The deal ---------------------------------------------------------------

// Every deal settles the levels first; a lost game ends in a box, and the new
// game's first hand is dealt when it closes.
PokerGame::Next PokerGame::deal() {
  s_.step = 0;
  switch (settle_levels()) {
    case Settled::GameLost:
      return {Phase::Deal, When::NextTick};
    case Settled::GameWon:
      for (auto& b : s_.table.stake_buttons) b.shown = false;
      return {Phase::GameWon, When::NextTick};
    case Settled::Play:
      break;
  }
  deal_new_hand();
  return {Phase::LayCardBacks, When::NextTick};
}

void PokerGame::deal_new_hand() {
  for (auto& b : s_.table.stake_buttons) b.shown = false;
  clear_table();
  std::swap(s_.last_history, s_.history);
  s_.history.clear();
  for (Card& c : s_.opponent_hand) c = s_.deck.deal(s_.chance);
  for (Card& c : s_.player_hand) c = s_.deck.deal(s_.chance);
  count(effect::Event::HandDealt);
  s_.money.pot += 2 * kAnte;
  s_.money.opponent -= kAnte;
  s_.money.player -= kAnte;
  note(Move::Antes, Side::Player, kAnte);
  update_money_labels();
  s_.panel.mode = PanelMode::None;
  s_.first_bettor.reset();
  s_.opponent_last_bet = 0;
  s_.player_last_bet = 0;
  s_.first_round_opener = other(s_.first_round_opener);
}

CardPlace PokerGame::card_back(int) const {
  return {true, Side::Player, {}, false, false};
}

CardPlace PokerGame::player_card(int i) const {
  return {true, Side::Player, s_.player_hand[i], true, false};
}

CardPlace PokerGame::opponent_card(int i) const {
  return {true, Side::Opponent, s_.opponent_hand[i], true, false};
}

// One card a tick at position `step`; after the fifth, on to `next`.
PokerGame::Next PokerGame::one_card_per_tick(CardPlace (PokerGame::*place)(int) const, Phase next) {
  s_.table.cards[s_.step] = (this->*place)(s_.step);
  if (++s_.step <= kLastPlace) return {s_.phase, When::NextTick};
  s_.step = 0;
  return {next, When::NextTick};
}

PokerGame::Next PokerGame::lay_card_backs() {
  return one_card_per_tick(&PokerGame::card_back, Phase::TurnUpPlayerCards);
}

PokerGame::Next PokerGame::turn_up_player_cards() {
  Next next = one_card_per_tick(&PokerGame::player_card, Phase::Betting);
  s_.table.message = "Your cards.";
  if (next.phase == Phase::Betting) {
    Side opener = s_.first_round_opener;
    s_.betting = {Round::First, opener, opener, Facing::Nothing};
    note(Move::Opens, opener);
  }
  return next;
}

// --- The draw ---------------------------------------------------------------

namespace {

std::string announcement(int changed) {
  if (changed > 1) return "I change " + std::to_string(changed) + " cards";
  if (changed == 1) return "I change 1 card";
  return "I don't change cards";
}

}  // namespace

PokerGame::Next PokerGame::choose_cards_to_change() {
  if (++s_.step < kDrawOpensOnTick) return {s_.phase, When::NextTick};
  if (s_.panel.mode == PanelMode::None) {
    show_panel(PanelMode::Ok);
    s_.table.message = "Click on the cards you want to change, then click OK";
  }
  if (s_.panel.mode != PanelMode::Answered) return {s_.phase, When::NextTick};
  // Her cards go first, then the player's marked ones, each from the deck.
  const Discards opponent_discards = cards_opponent_changes(s_.opponent_hand);
  const Hand before_the_draw = s_.player_hand;
  hide_panel();
  s_.opponent_changed = 0;
  for (int i = 0; i < kHandSize; ++i) {
    if (!opponent_discards[i]) continue;
    s_.opponent_hand[i] = s_.deck.deal(s_.chance);
    ++s_.opponent_changed;
  }
  for (int i = 0; i < kHandSize; ++i) {
    if (!s_.change_marks[i]) continue;
    s_.player_hand[i] = s_.deck.deal(s_.chance);
    s_.table.cards[i] = {true, Side::Player, s_.player_hand[i], false,
                         false};  // face down until its tick
  }
  int changed = 0;
  for (bool marked : s_.change_marks) changed += marked;
  note(Move::Changes, Side::Player, changed, before_the_draw);
  note(Move::Changes, Side::Opponent, s_.opponent_changed);
  s_.step = 0;
  s_.table.message = announcement(s_.opponent_changed);
  return {Phase::TurnUpNewCards, When::NextTick};
}

// One tick for each new card among positions 0 to 3; unchanged cards take no
// tick, and the last tick also shows position 4 and opens the last round.
PokerGame::Next PokerGame::turn_up_new_cards() {
  while (!s_.change_marks[s_.step] && s_.step < kLastPlace) ++s_.step;
  if (s_.change_marks[s_.step]) s_.table.cards[s_.step] = player_card(s_.step);
  if (++s_.step <= kLastPlace) return {s_.phase, When::NextTick};
  s_.step = 0;
  s_.table.message = "Your cards";
  return {Phase::StartLastRound, When::ThisTick};
}

// The last round is opened by the side that made the first bet of the first.
PokerGame::Next PokerGame::start_last_round() {
  s_.panel.mode = PanelMode::None;
  const Side opener = last_round_opener();
  s_.betting = {Round::Last, opener, opener, Facing::Nothing};
  note(Move::Opens, opener);
  return {Phase::Betting, When::ThisTick};
}

// --- The showdown -----------------------------------------------------------

PokerGame::Next PokerGame::showdown() {
  if (++s_.step < kShowdownWait) return {s_.phase, When::NextTick};
  s_.table.message = "My cards...";
  s_.step = 0;
  return {Phase::TurnDownPlayerCards, When::ThisTick};
}

// The player's cards go face down, one per tick...
PokerGame::Next PokerGame::turn_down_player_cards() {
  return one_card_per_tick(&PokerGame::card_back, Phase::TurnUpOpponentCards);
}

// ...and hers come up in the same places.
PokerGame::Next PokerGame::turn_up_opponent_cards() {
  return one_card_per_tick(&PokerGame::opponent_card, Phase::AwardPot);
}

// The pot goes to the better hand; hands worth the same would go to the
// player (two hands from one deck never are).
PokerGame::Next PokerGame::award_pot() {
  const int pot = s_.money.pot;
  for (Side side : {Side::Opponent, Side::Player}) note(Move::Shows, side, 0, hand(side));
  const bool opponent_wins = compare(evaluate(s_.opponent_hand), evaluate(s_.player_hand)) > 0;
  note(Move::TakesPot, opponent_wins ? Side::Opponent : Side::Player, pot);
  if (opponent_wins) {
    count(effect::Event::HandLost, pot, true);
    s_.money.opponent += pot;
    s_.table.message = "Sorry. I win.";
  } else {
    count(effect::Event::HandWon, pot, true);
    s_.money.player += pot;
    s_.table.message = "You win!";
  }
  s_.money.pot = 0;
  s_.step = 0;
  return {Phase::WaitAfterShowdown, When::ThisTick};
}

PokerGame::Next PokerGame::wait_then_deal(int ticks) {
  if (s_.step == 0) hide_panel();
  if (++s_.step < ticks) return {s_.phase, When::NextTick};
  s_.step = 0;
  return {Phase::Deal, When::NextTick};
}

PokerGame::Next PokerGame::wait_after_showdown() {
  return wait_then_deal(kLongWait);
}

PokerGame::Next PokerGame::wait_after_no_showdown() {
  return wait_then_deal(kShortWait);
}

}  // namespace lumora
