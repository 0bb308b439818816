// The button panel (three action buttons, five stake buttons, the Ok button)
// and the player's cards in the draw. A release only leaves the player's
// answer on the panel; the phase takes it on its next tick.
#include <array>

#include "game/game.h"

namespace lumora {

namespace {

constexpr std::array<ButtonFace, 3> kBetStayFold{ButtonFace::Bet, ButtonFace::Stay,
                                                 ButtonFace::Fold};
constexpr std::array<ButtonFace, 3> kCallRaiseFold{ButtonFace::Call, ButtonFace::Raise,
                                                   ButtonFace::Fold};

// The question each panel mode asks, in the order of the modes: an answered
// panel asks nothing.
constexpr std::array<PanelQuestion, 6> kQuestions{
    PanelQuestion::None, PanelQuestion::BetStayFold, PanelQuestion::CallRaiseFold,
    PanelQuestion::Ok,   PanelQuestion::Stake,       PanelQuestion::None};

PanelQuestion question_of(PanelMode mode) {
  return kQuestions[static_cast<std::size_t>(mode)];
}

}  // namespace

void Game::show_panel(PanelMode mode) {
  TableModel& t = s_.table;
  s_.panel.mode = mode;
  if (mode == PanelMode::BetStayFold || mode == PanelMode::CallRaiseFold) {
    const auto& faces = mode == PanelMode::BetStayFold ? kBetStayFold : kCallRaiseFold;
    for (int i = 0; i < 3; ++i) t.action_buttons[i] = {faces[i], true, false};
    for (auto& b : t.stake_buttons) b.shown = false;
  } else if (mode == PanelMode::Ok) {
    t.action_buttons[0] = {ButtonFace::Ok, true, false};
    t.action_buttons[1].shown = false;
    t.action_buttons[2].shown = false;
    for (auto& b : t.stake_buttons) b.shown = false;
  } else if (mode == PanelMode::Stake) {
    for (auto& b : t.action_buttons) b.shown = false;
    for (auto& b : t.stake_buttons) b = {true, false};
  }
}

// Keys and screen readers follow the question the panel asks.
void Game::sync_question() {
  s_.table.question = question_of(s_.panel.mode);
}

void Game::hide_panel() {
  for (auto& b : s_.table.action_buttons) b.shown = false;
  for (auto& b : s_.table.stake_buttons) b.shown = false;
}

void Game::ask_stake(Action action) {
  s_.table.message = "Select...";
  show_panel(PanelMode::Stake);
  s_.panel.action = action;
}

void Game::answer(Action action) {
  s_.panel.mode = PanelMode::Answered;
  s_.panel.action = action;
}

// A press only shows the pressed picture of the panel that is up.
void Game::press_action_button(int index) {
  if (index < 0 || index > 2) return;
  const PanelMode mode = s_.panel.mode;
  if (mode == PanelMode::BetStayFold || mode == PanelMode::CallRaiseFold ||
      (mode == PanelMode::Ok && index == 0)) {
    s_.table.action_buttons[index].pressed = true;
  }
}

void Game::press_stake_button(int index) {
  if (index < 0 || index > 4 || s_.panel.mode != PanelMode::Stake) return;
  s_.table.stake_buttons[index].pressed = true;
}

// Three tests in a row, each on the panel as the one before left it, so a
// release answered by one is not taken again by the next.
void Game::release_action_button(int index) {
  if (index < 0 || index > 2) return;
  ActionButtonPlace& button = s_.table.action_buttons[index];
  if (s_.panel.mode == PanelMode::BetStayFold) {
    button.pressed = false;
    if (index == 0) ask_stake(Action::Bet);
    if (index == 1) answer(Action::Stay);
    if (index == 2) answer(Action::Fold);
  }
  if (s_.panel.mode == PanelMode::CallRaiseFold) {
    button.pressed = false;
    if (index == 1) ask_stake(Action::Raise);
    if (index == 0) answer(Action::Call);
    if (index == 2) answer(Action::Fold);
  }
  if (s_.panel.mode == PanelMode::Ok && index == 0) {
    button.pressed = true;  // Ok stays down until the panel goes
    s_.panel.mode = PanelMode::Answered;
  }
}

void Game::release_stake_button(int index) {
  if (index < 0 || index > 4 || s_.panel.mode != PanelMode::Stake) return;
  s_.table.stake_buttons[index].pressed = false;
  s_.panel.stake = 5 * index + 5;
  s_.panel.mode = PanelMode::Answered;
  hide_panel();
}

// A click on one of the player's cards while the Ok button is up marks it
// for the draw (it turns face down) or takes the mark away.
void Game::click_card(int index) {
  if (index < 0 || index > 4 || s_.panel.mode != PanelMode::Ok) return;
  CardPlace& place = s_.table.cards[index];
  s_.change_marks[index] = !s_.change_marks[index];
  place.marked = s_.change_marks[index];
  place.shown = true;
  place.face_up = !place.marked;
}

}  // namespace lumora
