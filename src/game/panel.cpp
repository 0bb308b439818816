// The button panel (three action buttons, five stake buttons, the Ok button)
// and the player's cards in the draw. A release only leaves the player's
// answer on the panel; the phase takes it on its next tick.
#include <array>

#include "game/poker_game.h"

namespace lumora {

namespace {

constexpr Action kBetStayFold[] = {Action::Bet, Action::Stay, Action::Fold};
constexpr Action kCallRaiseFold[] = {Action::Call, Action::Raise, Action::Fold};

}  // namespace

Action action_of_button(PanelMode mode, int index) {
  if (index < 0 || index > 2) return Action::None;
  if (mode == PanelMode::BetStayFold) return kBetStayFold[index];
  if (mode == PanelMode::CallRaiseFold) return kCallRaiseFold[index];
  return Action::None;
}

int button_of_action(PanelMode mode, Action action) {
  for (int i = 0; i < 3; ++i)
    if (action != Action::None && action_of_button(mode, i) == action) return i;
  return -1;
}

namespace {

// The picture of the button that answers `action`.
ButtonFace face_of(Action action) {
  switch (action) {
    case Action::Bet:
      return ButtonFace::Bet;
    case Action::Stay:
      return ButtonFace::Stay;
    case Action::Fold:
      return ButtonFace::Fold;
    case Action::Call:
      return ButtonFace::Call;
    case Action::Raise:
      return ButtonFace::Raise;
    case Action::None:
      break;
  }
  return ButtonFace::Ok;
}

// The question each panel mode asks, in the order of the modes: an answered
// panel asks nothing.
constexpr std::array<PanelQuestion, 6> kQuestions{
    PanelQuestion::None, PanelQuestion::BetStayFold, PanelQuestion::CallRaiseFold,
    PanelQuestion::Ok,   PanelQuestion::Stake,       PanelQuestion::None};

PanelQuestion question_of(PanelMode mode) {
  return kQuestions[static_cast<std::size_t>(mode)];
}

}  // namespace

void PokerGame::show_panel(PanelMode mode) {
  TableModel& t = s_.table;
  s_.panel.mode = mode;
  if (mode == PanelMode::BetStayFold || mode == PanelMode::CallRaiseFold) {
    for (int i = 0; i < 3; ++i)
      t.action_buttons[i] = {face_of(action_of_button(mode, i)), true, false};
    for (auto& b : t.stake_buttons) b.shown = false;
  } else if (mode == PanelMode::Ok) {
    for (auto& b : t.action_buttons) b.shown = false;
    t.action_buttons[kOkButton] = {ButtonFace::Ok, true, false};
    for (auto& b : t.stake_buttons) b.shown = false;
  } else if (mode == PanelMode::Stake) {
    for (auto& b : t.action_buttons) b.shown = false;
    for (auto& b : t.stake_buttons) b = {true, false};
  }
}

// Keys and screen readers follow the question the panel asks.
void PokerGame::sync_question() {
  s_.table.question = question_of(s_.panel.mode);
}

void PokerGame::hide_panel() {
  for (auto& b : s_.table.action_buttons) b.shown = false;
  for (auto& b : s_.table.stake_buttons) b.shown = false;
}

void PokerGame::ask_stake(Action action) {
  s_.table.message = "Select...";
  show_panel(PanelMode::Stake);
  s_.panel.action = action;
}

void PokerGame::answer(Action action) {
  s_.panel.mode = PanelMode::Answered;
  s_.panel.action = action;
}

// A press only shows the pressed picture of the panel that is up.
void PokerGame::press_action_button(int index) {
  if (index < 0 || index > 2) return;
  const PanelMode mode = s_.panel.mode;
  if (mode == PanelMode::BetStayFold || mode == PanelMode::CallRaiseFold ||
      (mode == PanelMode::Ok && index == 0)) {
    s_.table.action_buttons[index].pressed = true;
  }
}

void PokerGame::press_stake_button(int index) {
  if (index < 0 || index >= kStakeButtons || s_.panel.mode != PanelMode::Stake) return;
  s_.table.stake_buttons[index].pressed = true;
}

// Three tests in a row, each on the panel as the one before left it, so a
// release answered by one is not taken again by the next.
void PokerGame::release_action_button(int index) {
  if (index < 0 || index > 2) return;
  ActionButtonPlace& button = s_.table.action_buttons[index];
  if (s_.panel.mode == PanelMode::BetStayFold || s_.panel.mode == PanelMode::CallRaiseFold) {
    button.pressed = false;
    const Action action = action_of_button(s_.panel.mode, index);
    if (action == Action::Bet || action == Action::Raise) {
      ask_stake(action);
    } else {
      answer(action);
    }
  }
  if (s_.panel.mode == PanelMode::Ok && index == kOkButton) {
    button.pressed = true;  // Ok stays down until the panel goes
    s_.panel.mode = PanelMode::Answered;
  }
}

void PokerGame::release_stake_button(int index) {
  if (index < 0 || index >= kStakeButtons || s_.panel.mode != PanelMode::Stake) return;
  s_.table.stake_buttons[index].pressed = false;
  s_.panel.stake = stake_of_button(index);
  s_.panel.mode = PanelMode::Answered;
  hide_panel();
}

// A click on one of the player's cards while the Ok button is up marks it
// for the draw (it turns face down) or takes the mark away.
void PokerGame::click_card(int index) {
  if (index < 0 || index > 4 || s_.panel.mode != PanelMode::Ok) return;
  CardPlace& place = s_.table.cards[index];
  s_.change_marks[index] = !s_.change_marks[index];
  place.marked = s_.change_marks[index];
  place.shown = true;
  place.face_up = !place.marked;
}

}  // namespace lumora
