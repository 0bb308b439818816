// What the table shows, in the game's own terms: each card place (whose
// card, which card, face up or down, marked to change), each button (which,
// shown, pressed), each label, the title picture, the silent stroke and the
// menu's ticks. The game writes it, the table widget chooses the pictures
// for it, the screen reader's description reads it. No widget holds game
// state, and "has the table changed" is `==`.
#pragma once

#include <array>
#include <string>

#include "cards/card.h"

namespace lumora {

// What the button panel asks of the player; the keys follow it.
enum class PanelQuestion { None, BetStayFold, CallRaiseFold, Ok, Stake };

// What an action button shows: the three places from the top hold Bet, Stay,
// Fold or Call, Raise, Fold, or the Ok button alone in the first place.
enum class ButtonFace { Bet, Stay, Fold, Call, Raise, Ok };

struct ActionButtonPlace {
  ButtonFace face = ButtonFace::Bet;
  bool shown = false;
  bool pressed = false;
  friend bool operator==(const ActionButtonPlace&, const ActionButtonPlace&) = default;
};

// Stake button i chooses the stake 5 x (i + 1), from 5 to 25.
inline constexpr int kStakeButtons = 5;
constexpr int stake_of_button(int index) {
  return 5 * (index + 1);
}
// The button of a stake; -1 for an amount no button chooses.
constexpr int button_of_stake(int stake) {
  return stake % 5 == 0 && stake >= 5 && stake <= 5 * kStakeButtons ? stake / 5 - 1 : -1;
}

struct StakeButtonPlace {
  bool shown = false;
  bool pressed = false;
  friend bool operator==(const StakeButtonPlace&, const StakeButtonPlace&) = default;
};

// One of the five card places in front of the player. Her cards lie there,
// face up, from the showdown until the next deal.
struct CardPlace {
  bool shown = false;
  Side owner = Side::Player;
  Card card{};
  bool face_up = false;
  bool marked = false;  // the player's card, marked to change: it lies face down
  friend bool operator==(const CardPlace&, const CardPlace&) = default;
};

// The ticks of the Options menu.
struct Menu {
  bool play = true;
  bool pause = false;
  bool stop = false;
  bool silent = false;
  bool auto_full_screen = false;
  bool exit_full_screen_at_end = false;
  friend bool operator==(const Menu&, const Menu&) = default;
};

// What the message line says once the game is won; the game then waits for
// Restart Game or the end.
inline constexpr const char* kGameWonMessage = "You win the game!";

struct TableModel {
  std::string message = "Lumora";
  // The money labels, as they read: they follow the money at the start of
  // every tick, so they can be a moment behind it.
  int pot = 0;
  int player_money = 100;
  int opponent_money = 100;
  int level = 0;  // "Level: n"

  std::array<CardPlace, kHandSize> cards{};
  // The card places as the window is designed them, until a new game lays
  // them out anew (a pixel further left).
  bool cards_laid_out_anew = false;
  std::array<ActionButtonPlace, 3> action_buttons{};
  std::array<StakeButtonPlace, 5> stake_buttons{};
  PanelQuestion question = PanelQuestion::None;

  bool silent_stroke_visible = false;  // the red stroke across the loudspeaker
  bool title_visible = false;          // the title picture over the video area

  Menu menu;

  friend bool operator==(const TableModel&, const TableModel&) = default;
};

// The level label's text.
std::string level_text(int level);

}  // namespace lumora
