#include "table/table_description.h"

#include <array>

#include "cards/card_text.h"

namespace lumora {

namespace {

constexpr std::array<const char*, 5> kMediaNames{"Stop", "Play", "Pause", "Audio on/off",
                                                 "Full screen video"};
// The media buttons as they sit under the clip, from the left.
constexpr std::array<int, 5> kMediaOrder{3, 0, 1, 2, 4};

const char* face_name(ButtonFace face) {
  switch (face) {
    case ButtonFace::Bet:
      return "Bet";
    case ButtonFace::Stay:
      return "Stay";
    case ButtonFace::Fold:
      return "Fold";
    case ButtonFace::Call:
      return "Call";
    case ButtonFace::Raise:
      return "Raise";
    case ButtonFace::Ok:
      return "Ok";
  }
  return "";
}

// The keys that work the media buttons: the Options menu's shortcuts.
constexpr std::array<const char*, 5> kMediaKeys{"F5", "F3", "F4", "F6", "F7"};

std::string digit(int i) {
  return std::to_string(i + 1);
}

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

// A card says what lies there: whose card it is and which, face up; a card
// the player has marked lies face down, but the player still knows it, so it
// keeps its name.
TableControl card(const TableModel& t, int i) {
  const CardPlace& place = t.cards[i];
  TableControl c = control(ControlKind::PlayerCard, i, ControlRole::Card, place.shown);
  c.markable = t.question == PanelQuestion::Ok;
  c.marked = place.marked;
  c.face_up = place.face_up;
  if (c.markable && c.visible) c.key = digit(i);
  const char* whose = place.owner == Side::Opponent ? "opponent's card" : "your card";
  if (place.face_up) {
    c.name = card_name(place.card);
    c.description = whose;
  } else if (place.marked) {
    c.name = card_name(place.card) + ", marked to change";
    c.description = whose;
  } else {
    c.name = "face down";
  }
  return c;
}

}  // namespace

const char* media_button_name(int index) {
  return index >= 0 && index < 5 ? kMediaNames[index] : "";
}

// What a player can do once the game is won, beside the message line.
constexpr const char* kAfterTheWin =
    "The game is won. Restart Game in the Options menu (F10 or Alt+O, then the arrows and "
    "Enter) plays a new game; Esc or Del ends the program.";

std::vector<TableControl> describe_table(const TableModel& t) {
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
    c.key = kMediaKeys[i];
    out.push_back(c);
  }
  TableControl message = text(ControlKind::MessageLine, t.message);
  if (t.message == kGameWonMessage) message.description = kAfterTheWin;
  out.push_back(message);
  out.push_back(text(ControlKind::LevelLabel, level_text(t.level)));
  for (int i = 0; i < 3; ++i) {
    const ActionButtonPlace& b = t.action_buttons[i];
    TableControl c = control(ControlKind::ActionButton, i, ControlRole::Button, b.shown);
    c.name = face_name(b.face);
    c.pressed = b.pressed;
    if (b.shown &&
        (t.question == PanelQuestion::BetStayFold || t.question == PanelQuestion::CallRaiseFold)) {
      c.key = digit(i);
    } else if (b.shown && t.question == PanelQuestion::Ok && i == 0) {
      c.key = "Enter";
    }
    out.push_back(c);
  }
  for (int i = 0; i < 5; ++i) {
    const StakeButtonPlace& b = t.stake_buttons[i];
    TableControl c = control(ControlKind::StakeButton, i, ControlRole::Button, b.shown);
    c.name = std::to_string(stake_of_button(i));  // the stake it chooses, shown or not
    c.pressed = b.pressed;
    if (b.shown && t.question == PanelQuestion::Stake) c.key = digit(i);
    out.push_back(c);
  }
  out.push_back(text(ControlKind::PotLabel, "Pot: " + std::to_string(t.pot)));
  for (int i = 0; i < kHandSize; ++i) out.push_back(card(t, i));
  out.push_back(text(ControlKind::OpponentMoneyLabel,
                     "Opponent's money: " + std::to_string(t.opponent_money)));
  out.push_back(
      text(ControlKind::PlayerMoneyLabel, "Your money: " + std::to_string(t.player_money)));
  return out;
}

namespace {

bool is_label(ControlKind k) {
  return k == ControlKind::MessageLine || k == ControlKind::LevelLabel ||
         k == ControlKind::PotLabel || k == ControlKind::OpponentMoneyLabel ||
         k == ControlKind::PlayerMoneyLabel;
}

}  // namespace

// The controls that answer the panel carry their key exactly while it asks.
std::optional<int> attention(const std::vector<TableControl>& all) {
  std::optional<int> button;
  for (int i = 0; i < int(all.size()); ++i) {
    const TableControl& c = all[i];
    if (!c.visible || c.key.empty()) continue;
    if (c.kind == ControlKind::PlayerCard) return i;
    if (!button && (c.kind == ControlKind::ActionButton || c.kind == ControlKind::StakeButton))
      button = i;
  }
  return button;
}

std::string spoken_change(const std::vector<TableControl>& was, const std::vector<TableControl>& is,
                          const std::vector<std::string>& earlier_messages) {
  std::string line;
  auto say = [&line](const std::string& piece) {
    if (piece.empty()) return;
    if (!line.empty()) {
      const char last = line.back();
      line += last == '.' || last == '!' || last == '?' ? " " : ". ";
    }
    line += piece;
  };
  if (was.size() != is.size()) return line;
  for (const std::string& message : earlier_messages) say(message);
  std::string hint_said;
  for (std::size_t i = 0; i < is.size(); ++i) {
    const TableControl &before = was[i], &now = is[i];
    // The coach's hint, once, however many places it points at.
    const std::size_t hint = now.description.find("Hint: ");
    if (now.visible && hint != std::string::npos && before.description != now.description &&
        hint_said.empty()) {
      hint_said = now.description.substr(hint);
      say(hint_said);
    }
    if (!now.visible || (before.visible && before.name == now.name)) continue;
    if (is_label(now.kind)) say(now.name);
    if (now.kind == ControlKind::PlayerCard && (now.face_up || now.marked)) {
      say(now.name);  // a card the player knows
    }
  }
  return line;
}

std::string TableNarration::look(const std::vector<TableControl>& now, bool at_tick, bool may_speak,
                                 std::optional<int> focused) {
  if (seen_.empty() || seen_.size() != now.size()) {
    seen_ = said_ = now;
    messages_.clear();
    caught_up_ = false;
    return {};
  }
  const bool settled = at_tick && now == seen_;
  for (std::size_t i = 0; i < now.size() && !settled; ++i) {
    if (seen_[i] == now[i]) continue;
    // Said again if it shows when the line comes, even where it then reads
    // as it did at the last line (a card turned down and up again, a new
    // hand's card where the last hand had the same one).
    if (seen_[i].visible != now[i].visible || seen_[i].name != now[i].name)
      said_[i].visible = false;
    if (now[i].kind == ControlKind::MessageLine && now[i].name != seen_[i].name &&
        !now[i].name.empty()) {
      messages_.push_back(now[i].name);
    }
  }
  if (!settled) seen_ = now;
  caught_up_ = settled && may_speak;
  if (!caught_up_) return {};
  // The message shown now is said in its place among the figures; a
  // message the next one repeats at its start ("Your cards." before "Your
  // cards. Make your choice") is not said apart.
  std::vector<std::string> shown = std::move(messages_);
  messages_.clear();
  std::vector<std::string> earlier;
  for (std::size_t i = 0; i + 1 < shown.size(); ++i) {
    if (shown[i + 1].rfind(shown[i], 0) != 0) earlier.push_back(shown[i]);
  }
  bool current_shown = false;
  for (const TableControl& c : now)
    if (c.kind == ControlKind::MessageLine)
      current_shown = !shown.empty() && shown.back() == c.name;
  if (!shown.empty() && !current_shown) earlier.push_back(shown.back());
  if (focused && *focused >= 0 && *focused < int(now.size())) said_[*focused] = now[*focused];
  std::string line = spoken_change(said_, now, earlier);
  said_ = now;
  return line;
}

}  // namespace lumora
