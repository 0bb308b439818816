// The button panel: three action buttons, five stake buttons and the Ok
// button. A release only leaves the player's answer in the record and moves
// `panel_mode`; the phases read the answer on a later tick.
#pragma once

#include "base/record.h"
#include "table/table_model.h"

namespace lumora {

void show_bet_stay_fold(TableModel& t);
void show_call_raise_fold(TableModel& t);
void show_stakes(TableModel& t);
void show_ok_button(TableModel& t);
void hide_panel(TableModel& t);

// Presses only change the picture to the pressed one of the panel shown.
void press_action_button(const GameRecord& r, TableModel& t, int index);
void press_stake_button(const GameRecord& r, TableModel& t, int index);
void release_action_button(GameRecord& r, TableModel& t, int index);
void release_stake_button(GameRecord& r, TableModel& t, int index);

// A click on one of the player's cards while the Ok panel is up marks it for
// the draw (showing its back) or takes the mark away (showing its face).
void click_card(GameRecord& r, TableModel& t, int index);

}  // namespace lumora
