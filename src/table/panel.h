// The button panel: three action buttons, five stake buttons and the Ok
// button. A release only leaves the player's answer in the record and moves
// `panel_mode`; the sequencer reads the answer on a later tick.
#pragma once

#include "game/record.h"
#include "table/table_model.h"

namespace lumora {

// Which question the panel asks; the sequencer raises it, a release answers.
namespace panel {
inline constexpr const char* kNone = "";
inline constexpr const char* kBetStayFold = "BSF";
inline constexpr const char* kRaiseCallFold = "RCF";
inline constexpr const char* kOk = "OK";
inline constexpr const char* kStake = "5-25";
inline constexpr const char* kAnswered = "fatto";
}  // namespace panel

void attiva_BSF(TableModel& t);
void attiva_RCF(TableModel& t);
void attiva_5_25(TableModel& t);
void attiva_ok(TableModel& t);
void disattiva_tutto(TableModel& t);

// Presses only change the picture to the pressed one of the panel shown.
void press_action_button(const GameRecord& r, TableModel& t, int index);
void press_stake_button(const GameRecord& r, TableModel& t, int index);
void release_action_button(GameRecord& r, TableModel& t, int index);
void release_stake_button(GameRecord& r, TableModel& t, int index);

// A click on one of the player's cards while the Ok panel is up marks it for
// the draw (showing its back) or takes the mark away (showing its face).
void click_card(GameRecord& r, TableModel& t, int index);

}  // namespace lumora
