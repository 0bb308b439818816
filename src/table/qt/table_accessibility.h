// The painted table for screen readers: Qt's accessibility tree gets one
// child of the table widget per control it paints (cards, buttons, labels,
// pictures), with a role, a name and a state, and the buttons can be pressed
// from there.
#pragma once

#include <QString>
#include <vector>

#include "table/table_description.h"

namespace lumora {

class TableWidget;

// Installs the factory that gives every table widget its accessible
// interface. Once is enough; more calls do nothing.
void install_table_accessibility();

// Tells screen readers what changed on the table since the last look: each
// control's own change at once (shown or hidden, renamed, pressed, marked),
// and the line `heard` owes, when it owes one (see TableNarration); then the
// reported focus moves to where the player's attention rests, after the
// line. When a panel goes away the reported focus stays where it was: the
// table is told as focused only when it gains the keyboard.
void announce_table_changes(TableWidget& table, TableNarration& heard, bool at_tick,
                            bool may_speak);

// Says a line of the program's own beside the table's changes (Demo
// starting or stopping), as those are said.
void say_on_table(TableWidget& table, const QString& line);

// The line last said, for tests.
QString last_spoken_line(TableWidget& table);

}  // namespace lumora
