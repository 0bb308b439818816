// What each side's actions do to the money, and how the opponent decides.
// Both betting rounds use these; only the thresholds of the opening and of
// the answer to a stay differ between the rounds.
#include <cmath>
#include <string>

#include "cards/evaluator.h"
#include "game/game.h"
#include "table/panel.h"

namespace lumora {

namespace {

// Thresholds on her hand score: above 100 at least a nine high, above 300 at
// least a pair, above 500 two pairs, above 1000 three of a kind.
constexpr double kOpenFirstRound = 300;
constexpr double kOpenLastRound = 500;
constexpr double kAnswerStayFirstRound = 300;  // at least
constexpr double kAnswerStayLastRound = 100;
constexpr double kRaiseOnBet = 500;
constexpr double kRaiseOnRaise = 1000;
constexpr int kBetSheCallsBelow = 20;
constexpr int kPotRaisesStop = 100;

// A number as a message shows it: one blank in place of the sign.
std::string signed_text(int n) {
  return (n >= 0 ? " " : "") + std::to_string(n);
}

int floor_times(double u, int n) {
  return static_cast<int>(std::floor(n * u));
}

}  // namespace

// Raises a question when none is open; true once the player has answered.
bool Game::ask(PanelMode mode) {
  if (rec.panel_mode == PanelMode::None) {
    rec.panel_mode = mode;
    if (mode == PanelMode::BetStayFold) show_bet_stay_fold(table);
    if (mode == PanelMode::CallRaiseFold) show_call_raise_fold(table);
  }
  return answer_ready();
}

void Game::evaluate_opponent() {
  evaluate_hand(rec, kOpponent);
  rec.opponent_score = rec.hand_score;
}

void Game::player_bet() {
  rec.player_last_bet = rec.player_stake;
  rec.pot += rec.player_last_bet;
  rec.player_money -= rec.player_last_bet;
}

void Game::player_stay() {
  rec.player_last_bet = 0;
}

void Game::player_raise() {
  rec.player_last_bet = rec.player_stake;
  rec.pot += rec.opponent_last_bet + rec.player_last_bet;
  rec.player_money -= rec.opponent_last_bet + rec.player_last_bet;
}

void Game::player_call() {
  rec.player_last_bet = 0;
  rec.player_money -= rec.opponent_last_bet;
  rec.pot += rec.opponent_last_bet;
  table.message.caption = "";
  hide_panel(table);
}

Flow Game::player_fold() {
  listener().hand_lost(rec.pot, false);
  rec.opponent_money += rec.pot;
  rec.pot = 0;
  rec.phase = Phase::WaitAfterNoShowdown;
  table.message.caption = "You fold... I take the pot";
  hide_panel(table);
  return Flow::EndTick;
}

void Game::opponent_bet() {
  rec.opponent_last_bet = 5 * (floor_times(ports_.random.next(), 5) + 1);
  table.message.caption = "I Bet " + signed_text(rec.opponent_last_bet) + "... and you?";
  rec.pot += rec.opponent_last_bet;
  rec.opponent_money -= rec.opponent_last_bet;
}

void Game::opponent_raise() {
  rec.opponent_last_bet = 5 * (floor_times(ports_.random.next(), 5) + 1);
  table.message.caption = "I Raise " + signed_text(rec.opponent_last_bet) + "... and you?";
  rec.pot += rec.opponent_last_bet + rec.player_last_bet;
  rec.opponent_money -= rec.opponent_last_bet + rec.player_last_bet;
}

void Game::opponent_call() {
  table.message.caption = "I Call";
  hide_panel(table);
  rec.opponent_last_bet = 0;
  rec.pot += rec.player_last_bet;
  rec.opponent_money -= rec.player_last_bet;
}

Flow Game::opponent_fold() {
  table.message.caption = "I Fold";
  listener().hand_won(rec.pot, false);
  rec.player_money += rec.pot;
  rec.pot = 0;
  rec.phase = Phase::WaitAfterNoShowdown;
  rec.step = 0;
  return Flow::EndTick;
}

// The player opens a round with Bet, Stay or Fold.
Flow Game::player_opens(Phase next) {
  if (!ask(PanelMode::BetStayFold)) return Flow::EndTick;
  if (rec.player_action == Action::Bet) {
    rec.player_opened = true;
    player_bet();
  } else if (rec.player_action == Action::Stay) {
    player_stay();
    rec.player_opened = false;
  } else if (rec.player_action == Action::Fold) {
    return player_fold();
  } else {
    return Flow::EndTick;
  }
  rec.phase = next;
  return Flow::Continue;
}

// She opens a round: a bet, or a stay that asks the player to speak.
Flow Game::opponent_opens(bool last_round, Phase next) {
  rec.panel_mode = PanelMode::None;
  if (open_rule(last_round) == Answer::Bet) {
    rec.opponent_opened = true;
    opponent_bet();
  } else {
    rec.opponent_last_bet = 0;
    rec.opponent_opened = false;
    table.message.caption = "I Stay... and you?";
  }
  rec.phase = next;
  return Flow::Continue;
}

// The player's answer to a bet or raise of hers, once the panel has it.
Flow Game::player_answers_raise(Next on_raise, Next on_call, bool clear_panel_on_call) {
  if (!ask(PanelMode::CallRaiseFold)) return Flow::EndTick;
  if (rec.player_action == Action::Raise) {
    player_raise();
    rec.phase = on_raise.phase;
    return on_raise.flow;
  }
  if (rec.player_action == Action::Call) {
    player_call();
    rec.phase = on_call.phase;
    if (clear_panel_on_call) rec.panel_mode = PanelMode::None;
    return on_call.flow;
  }
  if (rec.player_action == Action::Fold) return player_fold();
  return Flow::EndTick;
}

// Her answer to a raise of the player's, or to a bet made after she stayed.
Flow Game::opponent_answers_raise(Phase on_raise, Phase on_call) {
  rec.panel_mode = PanelMode::None;
  if (answer_raise_rule() == Answer::Raise) {
    opponent_raise();
    rec.phase = on_raise;
  } else {
    opponent_call();
    rec.phase = on_call;
  }
  return Flow::EndTick;
}

// She opens a round.
Game::Answer Game::open_rule(bool last_round) {
  evaluate_opponent();
  double threshold = last_round ? kOpenLastRound : kOpenFirstRound;
  return rec.hand_score > threshold ? Answer::Bet : Answer::Stay;
}

// She answers the player's Stay.
Game::Answer Game::answer_stay_rule(bool last_round) {
  evaluate_opponent();
  bool bet =
      last_round ? rec.hand_score > kAnswerStayLastRound : rec.hand_score >= kAnswerStayFirstRound;
  return bet ? Answer::Bet : Answer::Stay;
}

// She answers the player's opening Bet: a big bet against a weak hand is a
// coin toss between calling and folding.
Game::Answer Game::answer_bet_rule() {
  evaluate_opponent();
  if (rec.hand_score > kRaiseOnBet) return Answer::Raise;
  if (rec.player_last_bet < kBetSheCallsBelow) return Answer::Call;
  return floor_times(ports_.random.next(), 2) == 0 ? Answer::Call : Answer::Fold;
}

// She answers a raise, or a bet made after she stayed. She never folds here,
// and stops raising once the pot reaches 100, so every exchange ends.
Game::Answer Game::answer_raise_rule() {
  evaluate_opponent();
  int r = floor_times(ports_.random.next(), 4);
  bool raise = rec.pot < kPotRaisesStop && rec.player_last_bet > 0 &&
               (rec.hand_score > kRaiseOnRaise || r == 0);
  return raise ? Answer::Raise : Answer::Call;
}

}  // namespace lumora
