/*
 * Turns the record's enums into short text for traces: each phase into its enumerator's own
 * spelling, and each panel answer into one letter. Both are switches over every enumerator with no
 * default, so a compiler that warns on unhandled enumerators can flag a new phase or action left
 * out here. A value outside the enumerators falls through to a fixed fallback after the switch.
 */
#include "base/record.h"

namespace lumora {

// The cases follow the enum's order from Deal to GameWon, and each string is the enumerator's
// exact spelling, so a trace can be searched for the same word as the source.
const char* phase_name(Phase phase) {
  switch (phase) {
    case Phase::Deal:
      return "Deal";
    case Phase::LayCardBacks:
      return "LayCardBacks";
    case Phase::TurnUpPlayerCards:
      return "TurnUpPlayerCards";
    case Phase::PlayerOpensFirstRound:
      return "PlayerOpensFirstRound";
    case Phase::OpponentAnswersPlayerOpeningFirstRound:
      return "OpponentAnswersPlayerOpeningFirstRound";
    case Phase::PlayerAnswersBetAfterPlayerOpenedFirstRound:
      return "PlayerAnswersBetAfterPlayerOpenedFirstRound";
    case Phase::OpponentAnswersRaiseAfterPlayerOpenedFirstRound:
      return "OpponentAnswersRaiseAfterPlayerOpenedFirstRound";
    case Phase::OpponentOpensFirstRound:
      return "OpponentOpensFirstRound";
    case Phase::PlayerAnswersOpponentOpeningFirstRound:
      return "PlayerAnswersOpponentOpeningFirstRound";
    case Phase::OpponentAnswersBetAfterOpponentOpenedFirstRound:
      return "OpponentAnswersBetAfterOpponentOpenedFirstRound";
    case Phase::PlayerAnswersRaiseAfterOpponentOpenedFirstRound:
      return "PlayerAnswersRaiseAfterOpponentOpenedFirstRound";
    case Phase::ChooseCardsToChange:
      return "ChooseCardsToChange";
    case Phase::TurnUpNewCards:
      return "TurnUpNewCards";
    case Phase::StartLastRound:
      return "StartLastRound";
    case Phase::PlayerOpensLastRound:
      return "PlayerOpensLastRound";
    case Phase::OpponentAnswersPlayerOpeningLastRound:
      return "OpponentAnswersPlayerOpeningLastRound";
    case Phase::PlayerAnswersBetAfterPlayerOpenedLastRound:
      return "PlayerAnswersBetAfterPlayerOpenedLastRound";
    case Phase::OpponentAnswersRaiseAfterPlayerOpenedLastRound:
      return "OpponentAnswersRaiseAfterPlayerOpenedLastRound";
    case Phase::OpponentOpensLastRound:
      return "OpponentOpensLastRound";
    case Phase::PlayerAnswersOpponentOpeningLastRound:
      return "PlayerAnswersOpponentOpeningLastRound";
    case Phase::OpponentAnswersBetAfterOpponentOpenedLastRound:
      return "OpponentAnswersBetAfterOpponentOpenedLastRound";
    case Phase::PlayerAnswersRaiseAfterOpponentOpenedLastRound:
      return "PlayerAnswersRaiseAfterOpponentOpenedLastRound";
    case Phase::Showdown:
      return "Showdown";
    case Phase::TurnDownPlayerCards:
      return "TurnDownPlayerCards";
    case Phase::TurnUpOpponentCards:
      return "TurnUpOpponentCards";
    case Phase::AwardPot:
      return "AwardPot";
    case Phase::WaitAfterShowdown:
      return "WaitAfterShowdown";
    case Phase::WaitAfterNoShowdown:
      return "WaitAfterNoShowdown";
    case Phase::GameWon:
      return "GameWon";
  }
  // Reached only for a Phase outside the enumerators, such as one cast from an out-of-range int;
  // "?" marks it in a trace instead of printing nothing.
  return "?";
}

// Each letter is the first letter of its action's name, and the five letters are all different.
const char* action_letter(Action action) {
  switch (action) {
    case Action::None:
      // No answer yet gives the empty string, so adding it to a trace adds nothing.
      return "";
    case Action::Bet:
      return "B";
    case Action::Stay:
      return "S";
    case Action::Fold:
      return "F";
    case Action::Raise:
      return "R";
    case Action::Call:
      return "C";
  }
  // An out-of-range Action also gives the empty string, so in a trace it looks the same as None.
  return "";
}

}  // namespace lumora
