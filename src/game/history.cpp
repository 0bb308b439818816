/*
 * Turns each recorded hand event into one English sentence. The side is named "You" for the player
 * and "She" for any other side, and the verb takes the matching form. history_line switches on the
 * move: amounts are written as plain numbers, and Opens names the round from the event's betting
 * state. Shows lists every card by card_name and then describes the evaluated hand.
 */
#include "game/history.h"

#include "cards/card_text.h"
#include "cards/evaluator.h"

namespace lumora {

namespace {

std::string who(Side s) {
  return s == Side::Player ? "You" : "She";
}

// The verb as each side's sentence takes it: "You bet", "She bets".
std::string verb(Side s, const char* base, const char* third_person) {
  // For example, verb(non-player side, "bet", "bets") gives "She bets", and the player's side
  // gives "You bet".
  return who(s) + " " + (s == Side::Player ? base : third_person);
}

}  // namespace

std::string history_line(const HandEvent& e) {
  const std::string n = std::to_string(e.amount);
  switch (e.move) {
    case Move::Antes:
      return "Antes: " + n + " each";
    case Move::Opens:
      return verb(e.side, "open", "opens") +
             (e.betting.round == Round::First ? " the first round" : " the last round");
    case Move::Bets:
      return verb(e.side, "bet", "bets") + " " + n;
    case Move::Raises:
      return verb(e.side, "raise", "raises") + " " + n;
    case Move::Calls:
      return verb(e.side, "call", "calls") + " " + n;
    case Move::Stays:
      return verb(e.side, "stay", "stays");
    case Move::Folds:
      return verb(e.side, "fold", "folds");
    case Move::Changes:
      // An amount of 1 gives "You change 1 card", and 3 gives "She changes 3 cards".
      return verb(e.side, "change", "changes") + " " + n + (e.amount == 1 ? " card" : " cards");
    case Move::Shows:
      // The cards named as the table names them, for the eye and the ear.
      {
        std::string line = e.side == Side::Player ? "Your hand: " : "Her hand: ";
        // A comma and space go before every card except the first.
        for (int i = 0; i < kHandSize; ++i) line += (i ? ", " : "") + card_name(e.hand[i]);
        return line + "; " + describe(evaluate(e.hand));
      }
    case Move::TakesPot:
      return verb(e.side, "take", "takes") + " the pot of " + n;
    case Move::PotStays:
      return "Both stay: the pot of " + n + " stays for the next hand";
  }
  // Reached only for a move outside the listed cases, and then the line is empty.
  return "";
}

}  // namespace lumora
