// The table in words, for screen readers: every control the table paints,
// with what it is, what it says and whether it shows, read from the table
// model as the player would read them off the screen.
#pragma once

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
  bool marked = false;    // a card marked to change
  friend bool operator==(const TableControl&, const TableControl&) = default;
};

// The media buttons' names, as their tooltips give them, by index.
const char* media_button_name(int index);

// Every control, always the same ones in the same order (the order a reader
// goes through the table: the picture area, the message line, the panel,
// the pot, the cards and the money); a hidden control is listed with
// `visible` false.
std::vector<TableControl> describe_table(const TableModel& t);

}  // namespace lumora
