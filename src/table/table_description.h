// The table in words, for screen readers: every control the table paints,
// with what it is, what it says and whether it shows, read from the table
// model as the player would read them off the screen.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "table/table_model.h"

namespace lumora {

enum class ControlKind {
  TitlePicture,
  LevelClip,
  MediaButton,  // index 0..4: Stop, Play, Pause, Audio on/off, Full screen video
  MessageLine,
  LevelLabel,
  ActionButton,  // index 0..2 from the top; button 0 is also the Ok button
  StakeButton,   // index 0..4: 5 to 25
  PotLabel,
  PlayerCard,  // index 0..4 from the left
  OpponentMoneyLabel,
  PlayerMoneyLabel,
};

enum class ControlRole { Picture, Animation, Button, Card, Text };

struct TableControl {
  ControlKind kind = ControlKind::TitlePicture;
  int index = 0;
  ControlRole role = ControlRole::Picture;
  std::string name;
  std::string description;
  bool visible = false;
  bool pressed = false;   // a button showing its pressed picture
  bool markable = false;  // a card that a click marks or unmarks now
  bool face_up = false;   // a card lying face up
  bool marked = false;    // a card marked to change
  std::string key;        // the key that works it now ("1", "Enter", "F3"), if any
  friend bool operator==(const TableControl&, const TableControl&) = default;
};

// The media buttons' names, as their tooltips give them, by index.
const char* media_button_name(int index);

// Every control, always the same ones in the same order (the order a reader
// goes through the table: the picture area, the message line, the panel,
// the pot, the cards and the money); a hidden control is listed with
// `visible` false.
std::vector<TableControl> describe_table(const TableModel& t);

// Where the player's attention rests, as a position in describe_table's
// list `all`: the first card while the draw asks for the cards to change,
// else the first button of the panel while it asks for an action or a
// stake; none (the table as a whole) while nothing is asked.
std::optional<int> attention(const std::vector<TableControl>& all);

// What a screen reader says of a change of the table, as one line: the
// messages shown meanwhile (`earlier_messages`, in order), then the new
// message, level, pot and money figures, and each card that has come face
// up or been marked or unmarked, in the order the table is read. Empty when
// nothing worth saying changed (a card laid face down, a button shown).
// `was` and `is` are describe_table's lists before and after.
std::string spoken_change(const std::vector<TableControl>& was, const std::vector<TableControl>& is,
                          const std::vector<std::string>& earlier_messages = {});

// What a screen reader has heard of the table, look by look. A line is owed
// once the change is whole: when a tick of the timer finds the table as the
// look before left it (a hand is dealt a card a tick and is said after its
// fifth; the stakes go in one after the other and the pot is said once), and
// while the player may be spoken to (not while a menu, a box or another
// window has the keyboard). Everything that changed meanwhile is said then,
// in one line, every message shown on the way included.
class TableNarration {
 public:
  // The table after an event; the line to say now, empty if none. The
  // control at `focused`, if any, is left out of the line: a screen reader
  // reads the control it has the focus on itself when that changes.
  std::string look(const std::vector<TableControl>& now, bool at_tick, bool may_speak,
                   std::optional<int> focused = std::nullopt);
  // The table at the last look (empty before the first).
  const std::vector<TableControl>& seen() const { return seen_; }
  // Whether the last look said what there was to say: the table has been
  // still for a tick and the player could be spoken to.
  bool caught_up() const { return caught_up_; }

 private:
  std::vector<TableControl> said_;  // the table as the last line left it
  std::vector<TableControl> seen_;
  std::vector<std::string> messages_;  // the messages shown since the last line
  bool caught_up_ = false;
};

}  // namespace lumora
