#include "table/panel.h"

#include <array>

#include "cards/deck.h"

namespace lumora {

namespace {

// Cells of the action sheet for each panel, top to bottom; pressed is six on.
constexpr std::array<int, 3> kBetStayFoldCells{0, 1, 5};
constexpr std::array<int, 3> kCallRaiseFoldCells{3, 4, 5};

void show_actions(TableModel& t, const std::array<int, 3>& cells) {
  for (int i = 0; i < 3; ++i) t.Image3[i] = {{Sheet::PictureClip2, cells[i]}, true};
  for (auto& slot : t.Image4) slot.visible = false;
}

void set_action_picture(TableModel& t, int index, int cell) {
  t.Image3[index].picture = {Sheet::PictureClip2, cell};
}

void ask_stake(GameRecord& r, TableModel& t, const char* action) {
  r.panel_mode = panel::kStake;
  t.Label1.caption = "Select...";
  attiva_5_25(t);
  r.player_action = action;
}

void answer(GameRecord& r, const char* action) {
  r.panel_mode = panel::kAnswered;
  r.player_action = action;
}

}  // namespace

void attiva_BSF(TableModel& t) {
  show_actions(t, kBetStayFoldCells);
}

void attiva_RCF(TableModel& t) {
  show_actions(t, kCallRaiseFoldCells);
}

void attiva_5_25(TableModel& t) {
  for (auto& slot : t.Image3) slot.visible = false;
  for (int i = 0; i < 5; ++i) t.Image4[i] = {{Sheet::PictureClip4, 2 * i}, true};
}

void attiva_ok(TableModel& t) {
  t.Image3[0].visible = true;
  t.Image3[1].visible = false;
  t.Image3[2].visible = false;
  t.Image3[0].picture = {Sheet::PictureClip5, 0};
  for (auto& slot : t.Image4) slot.visible = false;
}

void disattiva_tutto(TableModel& t) {
  for (auto& slot : t.Image3) slot.visible = false;
  for (auto& slot : t.Image4) slot.visible = false;
}

void press_action_button(const GameRecord& r, TableModel& t, int index) {
  if (index < 0 || index > 2) return;
  if (r.panel_mode == panel::kBetStayFold) {
    set_action_picture(t, index, kBetStayFoldCells[index] + kActionPressedOffset);
  } else if (r.panel_mode == panel::kRaiseCallFold) {
    set_action_picture(t, index, kCallRaiseFoldCells[index] + kActionPressedOffset);
  } else if (r.panel_mode == panel::kOk && index == 0) {
    t.Image3[0].picture = {Sheet::PictureClip5, 1};
  }
}

void press_stake_button(const GameRecord& r, TableModel& t, int index) {
  if (index < 0 || index > 4 || r.panel_mode != panel::kStake) return;
  t.Image4[index].picture = {Sheet::PictureClip4, 2 * index + 1};
}

// Three tests in a row, each on the panel mode as the one before left it, so
// a release answered by one is not taken again by the next.
void release_action_button(GameRecord& r, TableModel& t, int index) {
  if (index < 0 || index > 2) return;
  if (r.panel_mode == panel::kBetStayFold) {
    set_action_picture(t, index, kBetStayFoldCells[index]);
    if (index == 0) ask_stake(r, t, "B");
    if (index == 1) answer(r, "S");
    if (index == 2) answer(r, "F");
  }
  if (r.panel_mode == panel::kRaiseCallFold) {
    set_action_picture(t, index, kCallRaiseFoldCells[index]);
    if (index == 1) ask_stake(r, t, "R");
    if (index == 0) answer(r, "C");
    if (index == 2) answer(r, "F");
  }
  if (r.panel_mode == panel::kOk && index == 0) {
    t.Image3[0].picture = {Sheet::PictureClip5, 1};
    r.panel_mode = panel::kAnswered;
  }
}

void release_stake_button(GameRecord& r, TableModel& t, int index) {
  if (index < 0 || index > 4 || r.panel_mode != panel::kStake) return;
  t.Image4[index].picture = {Sheet::PictureClip4, 2 * index};
  r.player_stake = 5 * index + 5;
  r.panel_mode = panel::kAnswered;
  disattiva_tutto(t);
}

void click_card(GameRecord& r, TableModel& t, int index) {
  if (index < 0 || index > 4 || r.panel_mode != panel::kOk) return;
  if (r.change_marks[index] == 0) {
    r.change_marks[index] = 1;
    t.Image2[index] = {{Sheet::PictureClip3, kCardBack}, true};
  } else if (r.change_marks[index] == 1) {
    r.change_marks[index] = 0;
    t.Image2[index].picture = {Sheet::PictureClip1,
                               card_cell(r.player_rank[index], r.player_suit[index])};
  }
}

}  // namespace lumora
