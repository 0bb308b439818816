/*
 * Runs the button panel on the right of the table. It sets which three action buttons or five
 * stake buttons show, and which cell of their picture sheet each one draws. A press only changes a
 * picture. A release puts the picture back and moves the GameRecord's panel mode on, to Stake or
 * to Answered, keeping the chosen action and stake. The show functions change only the table, so
 * the caller sets panel_mode to match. Card clicks toggle draw marks only while the Ok panel is
 * up.
 */
#include "table/panel.h"

#include <array>

#include "cards/deck.h"

namespace lumora {

namespace {

// Cells of the action sheet for each panel, top to bottom; pressed is six on.
constexpr std::array<int, 3> kBetStayFoldCells{0, 1, 5};
// The index into either array is the button's place from the top. Both panels share Fold's cell in
// the bottom place.
constexpr std::array<int, 3> kCallRaiseFoldCells{3, 4, 5};

// Hides every stake button, so the action and stake panels never show together.
void show_actions(TableModel& t, const std::array<int, 3>& cells) {
  for (int i = 0; i < 3; ++i) t.action_buttons[i] = {{Sheet::ActionButtons, cells[i]}, true};
  for (auto& slot : t.stake_buttons) slot.visible = false;
}

void set_action_picture(TableModel& t, int index, int cell) {
  t.action_buttons[index].picture = {Sheet::ActionButtons, cell};
}

// Bet and Raise need a stake next. The action waits in player_action until release_stake_button
// gives the stake and ends the answer.
void ask_stake(GameRecord& r, TableModel& t, Action action) {
  r.panel_mode = PanelMode::Stake;
  t.message.caption = "Select...";
  show_stakes(t);
  r.player_action = action;
}

void answer(GameRecord& r, Action action) {
  r.panel_mode = PanelMode::Answered;
  r.player_action = action;
}

}  // namespace

void show_bet_stay_fold(TableModel& t) {
  show_actions(t, kBetStayFoldCells);
}

void show_call_raise_fold(TableModel& t) {
  show_actions(t, kCallRaiseFoldCells);
}

// Stake button i shows cell 2i, and cell 2i+1 while pressed. For example, button 2 (stake 15) uses
// cells 4 and 5.
void show_stakes(TableModel& t) {
  for (auto& slot : t.action_buttons) slot.visible = false;
  for (int i = 0; i < 5; ++i) t.stake_buttons[i] = {{Sheet::Stakes, 2 * i}, true};
}

// The draw's Ok uses only the top slot: cell 0, or cell 1 while pressed.
void show_ok_button(TableModel& t) {
  t.action_buttons[0].visible = true;
  t.action_buttons[1].visible = false;
  t.action_buttons[2].visible = false;
  t.action_buttons[0].picture = {Sheet::OkButton, 0};
  for (auto& slot : t.stake_buttons) slot.visible = false;
}

void hide_panel(TableModel& t) {
  for (auto& slot : t.action_buttons) slot.visible = false;
  for (auto& slot : t.stake_buttons) slot.visible = false;
}

// Indexes outside 0 to 2 are ignored. In the Ok mode only the top slot reacts.
void press_action_button(const GameRecord& r, TableModel& t, int index) {
  if (index < 0 || index > 2) return;
  if (r.panel_mode == PanelMode::BetStayFold) {
    set_action_picture(t, index, kBetStayFoldCells[index] + kActionPressedOffset);
  } else if (r.panel_mode == PanelMode::CallRaiseFold) {
    set_action_picture(t, index, kCallRaiseFoldCells[index] + kActionPressedOffset);
  } else if (r.panel_mode == PanelMode::Ok && index == 0) {
    t.action_buttons[0].picture = {Sheet::OkButton, 1};
  }
}

void press_stake_button(const GameRecord& r, TableModel& t, int index) {
  if (index < 0 || index > 4 || r.panel_mode != PanelMode::Stake) return;
  t.stake_buttons[index].picture = {Sheet::Stakes, 2 * index + 1};
}

// Three tests in a row, each on the panel mode as the one before left it, so
// a release answered by one is not taken again by the next.
void release_action_button(GameRecord& r, TableModel& t, int index) {
  // In the CallRaiseFold panel the top button is Call and the middle one is Raise.
  if (index < 0 || index > 2) return;
  if (r.panel_mode == PanelMode::BetStayFold) {
    set_action_picture(t, index, kBetStayFoldCells[index]);
    if (index == 0) ask_stake(r, t, Action::Bet);
    if (index == 1) answer(r, Action::Stay);
    if (index == 2) answer(r, Action::Fold);
  }
  if (r.panel_mode == PanelMode::CallRaiseFold) {
    set_action_picture(t, index, kCallRaiseFoldCells[index]);
    if (index == 1) ask_stake(r, t, Action::Raise);
    if (index == 0) answer(r, Action::Call);
    if (index == 2) answer(r, Action::Fold);
  }
  if (r.panel_mode == PanelMode::Ok && index == 0) {
    t.action_buttons[0].picture = {Sheet::OkButton, 1};
    r.panel_mode = PanelMode::Answered;
  }
}

void release_stake_button(GameRecord& r, TableModel& t, int index) {
  if (index < 0 || index > 4 || r.panel_mode != PanelMode::Stake) return;
  t.stake_buttons[index].picture = {Sheet::Stakes, 2 * index};
  // Turns the place into the stake: index 0 gives 5, and index 4 gives 25.
  r.player_stake = 5 * index + 5;
  r.panel_mode = PanelMode::Answered;
  hide_panel(t);
}

void click_card(GameRecord& r, TableModel& t, int index) {
  if (index < 0 || index > 4 || r.panel_mode != PanelMode::Ok) return;
  // The marks toggle only between 0 and 1; any other value is left alone. A marked card shows its
  // back, and unmarking shows its face again from the stored rank and suit.
  if (r.change_marks[index] == 0) {
    r.change_marks[index] = 1;
    t.player_cards[index] = {{Sheet::CardBacks, kCardBackCell}, true};
  } else if (r.change_marks[index] == 1) {
    r.change_marks[index] = 0;
    t.player_cards[index].picture = {Sheet::CardFaces,
                                     card_cell(r.player_rank[index], r.player_suit[index])};
  }
}

}  // namespace lumora
