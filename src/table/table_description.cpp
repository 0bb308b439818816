#include "table/table_description.h"

#include <array>

#include "cards/card_text.h"
#include "cards/deck.h"

namespace lumora {

namespace {

constexpr std::array<const char*, 5> kMediaNames{"Stop", "Play", "Pause", "Audio on/off",
                                                 "Full screen video"};
// The media buttons as they sit under the clip, from the left.
constexpr std::array<int, 5> kMediaOrder{3, 0, 1, 2, 4};
// The words on the action sheet's cells; the pressed pictures follow.
constexpr std::array<const char*, kActionPressedOffset> kActionNames{"Bet",  "Stay",  "Fold",
                                                                     "Call", "Raise", "Fold"};

TableControl control(ControlKind kind, int index, ControlRole role, bool visible) {
  TableControl c;
  c.kind = kind;
  c.index = index;
  c.role = role;
  c.visible = visible;
  return c;
}

TableControl text(ControlKind kind, std::string name) {
  TableControl c = control(kind, 0, ControlRole::Text, true);
  c.name = std::move(name);
  return c;
}

TableControl button(const ImageSlot& slot, ControlKind kind, int index) {
  TableControl c = control(kind, index, ControlRole::Button, slot.visible);
  int cell = slot.picture.cell;
  switch (slot.picture.sheet) {
    case Sheet::ActionButtons:
      if (cell >= 0 && cell < 2 * kActionPressedOffset) {
        c.name = kActionNames[cell % kActionPressedOffset];
        c.pressed = cell >= kActionPressedOffset;
      }
      break;
    case Sheet::OkButton:
      c.name = "Ok";
      c.pressed = cell == 1;
      break;
    case Sheet::Stakes:
      c.pressed = cell % 2 == 1;
      break;
    default:
      break;
  }
  return c;
}

// Her cards lie in the player's places from the showdown to the next deal.
bool shows_her_cards(Phase p) {
  return p == Phase::TurnUpOpponentCards || p == Phase::AwardPot || p == Phase::WaitAfterShowdown;
}

// A card says what its picture shows; a card the player has marked shows
// its back, but the player still knows it, so it keeps its name.
TableControl card(const GameRecord& r, const TableModel& t, int i) {
  const ImageSlot& slot = t.player_cards[i];
  TableControl c = control(ControlKind::PlayerCard, i, ControlRole::Card, slot.visible);
  bool choosing = r.phase == Phase::ChooseCardsToChange;
  c.markable = choosing && r.panel_mode == PanelMode::Ok;
  c.marked = choosing && r.change_marks[i] == 1;
  if (slot.picture.sheet == Sheet::CardFaces) {
    int cell = slot.picture.cell;
    c.name = card_name(cell % kRanks, cell / kRanks);
    c.description = shows_her_cards(r.phase) ? "opponent's card" : "your card";
  } else if (c.marked) {
    c.name = card_name(r.player_rank[i], r.player_suit[i]) + ", marked to change";
    c.description = "your card";
  } else {
    c.name = "face down";
  }
  return c;
}

}  // namespace

const char* media_button_name(int index) {
  return index >= 0 && index < 5 ? kMediaNames[index] : "";
}

std::vector<TableControl> describe_table(const GameRecord& r, const TableModel& t) {
  std::vector<TableControl> out;
  TableControl title = control(ControlKind::TitlePicture, 0, ControlRole::Picture, t.title_visible);
  title.name = "Lumora";
  title.description = "title picture";
  out.push_back(title);
  TableControl clip = control(ControlKind::LevelClip, 0, ControlRole::Animation, !t.title_visible);
  clip.name = "Level clip";
  out.push_back(clip);
  for (int i : kMediaOrder) {
    TableControl c = control(ControlKind::MediaButton, i, ControlRole::Button, true);
    c.name = kMediaNames[i];
    if (i == 3 && t.silent_stroke_visible) c.description = "music silenced";
    out.push_back(c);
  }
  out.push_back(text(ControlKind::MessageLine, t.message.caption));
  out.push_back(text(ControlKind::LevelLabel, t.level_label.caption));
  for (int i = 0; i < 3; ++i)
    out.push_back(button(t.action_buttons[i], ControlKind::ActionButton, i));
  for (int i = 0; i < 5; ++i) {
    out.push_back(button(t.stake_buttons[i], ControlKind::StakeButton, i));
    out.back().name = std::to_string(5 * (i + 1));  // the stake it chooses, shown or not
  }
  out.push_back(text(ControlKind::PotLabel, "Pot: " + t.pot_label.caption));
  for (int i = 0; i < kHandSize; ++i) out.push_back(card(r, t, i));
  out.push_back(
      text(ControlKind::OpponentMoneyLabel, "Opponent's money: " + t.opponent_money_label.caption));
  out.push_back(text(ControlKind::PlayerMoneyLabel, "Your money: " + t.player_money_label.caption));
  return out;
}

}  // namespace lumora
