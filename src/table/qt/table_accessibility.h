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

// Tells screen readers what changed on the table since `last` (a name, a
// control shown or hidden, a button pressed, a card marked), says the
// change in one line (spoken_change), moves the reported focus to where the
// player's attention rests, and makes `last` the table as it is now. The
// first call only notes the table.
void announce_table_changes(TableWidget& table, std::vector<TableControl>& last);

// Says a line of the program's own beside the table's changes (Demo
// starting or stopping), as those are said.
void say_on_table(TableWidget& table, const QString& line);

// The line last said, for tests.
QString last_spoken_line(TableWidget& table);

}  // namespace lumora
