// The betting of both rounds: one set of rules for whichever side's turn it
// is, with what differs between the rounds given as data.
#include <cmath>
#include <string>

#include "game/opponent_rules.h"
#include "game/poker_game.h"

namespace lumora {

namespace {

// What makes the last round differ from the first, but her thresholds
// (opponent_rules.h).
struct RoundRules {
  const char* prompt;  // shown every tick while the player opens; none in the last round
  Phase after_a_call;
  Phase after_both_stay;
  const char* opponent_stays_after_a_stay;
  const char* player_stays_after_a_stay;
  bool call_clears_the_panel;
  bool first_bet_opens_the_next_round;
};

constexpr RoundRules kFirstRound{
    "Your cards. Make your choice",
    Phase::ChooseCardsToChange,
    Phase::WaitAfterNoShowdown,
    "I Stay, then the pot stay there",
    "You Stay, then the pot stay there",
    true,
    true,
};

constexpr RoundRules kLastRound{
    nullptr, Phase::Showdown, Phase::Showdown, "I Stay.", "You stay...", false, false,
};

const RoundRules& rules_of(Round round) {
  return round == Round::First ? kFirstRound : kLastRound;
}

// A number as a message shows it: one blank in place of the sign.
std::string signed_text(int n) {
  return (n >= 0 ? " " : "") + std::to_string(n);
}

const char* side_name(Side s) {
  return s == Side::Player ? "Player" : "Opponent";
}

}  // namespace

std::string betting_state_name(const BettingRound& b) {
  std::string name = b.round == Round::First ? "FirstRound." : "LastRound.";
  name += side_name(b.to_act);
  if (b.to_act == b.opener) {
    name += b.facing == Facing::Nothing ? "Opens" : "AnswersBet";
  } else {
    name += b.facing == Facing::Raise ? "AnswersRaise" : "AnswersOpening";
  }
  return name;
}

PokerGame::Next PokerGame::betting_turn() {
  return s_.betting.to_act == Side::Player ? player_acts() : opponent_acts();
}

// Raises a question when none is open; true once the player has answered.
bool PokerGame::ask(PanelMode mode) {
  if (s_.panel.mode == PanelMode::None) show_panel(mode);
  return s_.panel.mode == PanelMode::Answered;
}

// The player's turn: the panel asks, and the answer is taken on the tick
// after it was given.
PokerGame::Next PokerGame::player_acts() {
  BettingRound& b = s_.betting;
  const RoundRules& rules = rules_of(b.round);
  const bool opening = b.facing == Facing::Nothing;
  const Next next_tick{Phase::Betting, When::NextTick};

  if (b.facing == Facing::Nothing || b.facing == Facing::Stay) {
    if (opening && rules.prompt) s_.table.message = rules.prompt;
    if (!ask(PanelMode::BetStayFold)) return next_tick;
    switch (s_.panel.action) {
      case Action::Bet:
        player_bets();
        if (rules.first_bet_opens_the_next_round && !s_.first_bettor) {
          s_.first_bettor = Side::Player;
        }
        b = {b.round, b.opener, Side::Opponent, Facing::Bet};
        return {Phase::Betting, When::ThisTick};
      case Action::Stay:
        s_.player_last_bet = 0;
        note(Move::Stays, Side::Player);
        if (opening) {
          b = {b.round, b.opener, Side::Opponent, Facing::Stay};
          return {Phase::Betting, When::ThisTick};
        }
        s_.table.message = rules.player_stays_after_a_stay;
        if (rules.after_both_stay != Phase::Showdown)
          note(Move::PotStays, Side::Player, s_.money.pot);
        hide_panel();
        return {rules.after_both_stay, When::NextTick};
      case Action::Fold:
        return player_folds();
      default:
        return next_tick;
    }
  }

  // A bet or a raise of hers.
  if (!ask(PanelMode::CallRaiseFold)) return next_tick;
  const bool opener = b.opener == Side::Player;
  switch (s_.panel.action) {
    case Action::Raise: {
      player_raises();
      // Her answer to a raise on her own raise waits for the next tick.
      When when = !opener && b.facing == Facing::Raise ? When::NextTick : When::ThisTick;
      b = {b.round, b.opener, Side::Opponent, Facing::Raise};
      return {Phase::Betting, when};
    }
    case Action::Call: {
      player_calls();
      if (rules.call_clears_the_panel) s_.panel.mode = PanelMode::None;
      // A call of her opening bet before the showdown starts its wait at once.
      bool now = rules.after_a_call == Phase::Showdown && !opener && b.facing == Facing::Bet;
      return {rules.after_a_call, now ? When::ThisTick : When::NextTick};
    }
    case Action::Fold:
      return player_folds();
    default:
      return next_tick;
  }
}

// Her turn: she decides at once, by her rules on her hand's score and her
// random draws.
PokerGame::Next PokerGame::opponent_acts() {
  BettingRound& b = s_.betting;
  const RoundRules& rules = rules_of(b.round);
  s_.panel.mode = PanelMode::None;
  const opponent::Odds odds =
      opponent::odds({b, opponent_score(), s_.money.pot, s_.player_last_bet});
  const Move move = odds.pick(odds.tosses ? s_.chance.next() : 0.0);

  if (b.facing == Facing::Nothing) {
    if (move == Move::Bets) {
      if (rules.first_bet_opens_the_next_round) s_.first_bettor = Side::Opponent;
      opponent_bets();
      b = {b.round, b.opener, Side::Player, Facing::Bet};
    } else {
      s_.opponent_last_bet = 0;
      note(Move::Stays, Side::Opponent);
      s_.table.message = "I Stay... and you?";
      b = {b.round, b.opener, Side::Player, Facing::Stay};
    }
    return {Phase::Betting, When::ThisTick};
  }

  if (b.facing == Facing::Stay) {
    if (move == Move::Bets) {
      opponent_bets();
      if (rules.first_bet_opens_the_next_round && !s_.first_bettor) {
        s_.first_bettor = Side::Opponent;
      }
      b = {b.round, b.opener, Side::Player, Facing::Bet};
      return {Phase::Betting, When::ThisTick};
    }
    s_.opponent_last_bet = 0;
    note(Move::Stays, Side::Opponent);
    if (rules.after_both_stay != Phase::Showdown)
      note(Move::PotStays, Side::Opponent, s_.money.pot);
    s_.table.message = rules.opponent_stays_after_a_stay;
    hide_panel();
    return {rules.after_both_stay, When::ThisTick};
  }

  // Her answer to a bet or a raise.
  if (move == Move::Raises) {
    opponent_raises();
    b = {b.round, b.opener, Side::Player, Facing::Raise};
    return {Phase::Betting, When::NextTick};
  }
  if (move == Move::Folds) return opponent_folds();
  opponent_calls();
  // A call of the player's opening bet starts the next step afresh.
  if (b.facing == Facing::Bet && b.opener == Side::Player) s_.step = 0;
  return {rules.after_a_call, When::NextTick};
}

double PokerGame::opponent_score() const {
  return score(evaluate(s_.opponent_hand));
}

int PokerGame::stake_draw() {
  return opponent::stake(s_.chance.next());
}

void PokerGame::player_bets() {
  s_.player_last_bet = s_.panel.stake;
  note(Move::Bets, Side::Player, s_.player_last_bet);
  s_.money.pot += s_.player_last_bet;
  s_.money.player -= s_.player_last_bet;
}

void PokerGame::player_raises() {
  s_.player_last_bet = s_.panel.stake;
  note(Move::Raises, Side::Player, s_.player_last_bet);
  s_.money.pot += s_.opponent_last_bet + s_.player_last_bet;
  s_.money.player -= s_.opponent_last_bet + s_.player_last_bet;
}

void PokerGame::player_calls() {
  note(Move::Calls, Side::Player, s_.opponent_last_bet);
  s_.player_last_bet = 0;
  s_.money.player -= s_.opponent_last_bet;
  s_.money.pot += s_.opponent_last_bet;
  s_.table.message = "";
  hide_panel();
}

PokerGame::Next PokerGame::player_folds() {
  note(Move::Folds, Side::Player);
  note(Move::TakesPot, Side::Opponent, s_.money.pot);
  count(effect::Event::HandLost, s_.money.pot, false);
  s_.money.opponent += s_.money.pot;
  s_.money.pot = 0;
  s_.table.message = "You fold... I take the pot";
  hide_panel();
  return {Phase::WaitAfterNoShowdown, When::NextTick};
}

void PokerGame::opponent_bets() {
  s_.opponent_last_bet = stake_draw();
  note(Move::Bets, Side::Opponent, s_.opponent_last_bet);
  s_.table.message = "I Bet " + signed_text(s_.opponent_last_bet) + "... and you?";
  s_.money.pot += s_.opponent_last_bet;
  s_.money.opponent -= s_.opponent_last_bet;
}

void PokerGame::opponent_raises() {
  s_.opponent_last_bet = stake_draw();
  note(Move::Raises, Side::Opponent, s_.opponent_last_bet);
  s_.table.message = "I Raise " + signed_text(s_.opponent_last_bet) + "... and you?";
  s_.money.pot += s_.opponent_last_bet + s_.player_last_bet;
  s_.money.opponent -= s_.opponent_last_bet + s_.player_last_bet;
}

void PokerGame::opponent_calls() {
  note(Move::Calls, Side::Opponent, s_.player_last_bet);
  s_.table.message = "I Call";
  hide_panel();
  s_.opponent_last_bet = 0;
  s_.money.pot += s_.player_last_bet;
  s_.money.opponent -= s_.player_last_bet;
}

PokerGame::Next PokerGame::opponent_folds() {
  note(Move::Folds, Side::Opponent);
  note(Move::TakesPot, Side::Player, s_.money.pot);
  s_.table.message = "I Fold";
  count(effect::Event::HandWon, s_.money.pot, false);
  s_.money.player += s_.money.pot;
  s_.money.pot = 0;
  s_.step = 0;
  return {Phase::WaitAfterNoShowdown, When::NextTick};
}

}  // namespace lumora
