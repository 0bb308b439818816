// One betting round: which round, who opened it, whose turn it is and what
// that side answers. Both rounds are played by the same rules; what differs
// between them is data (`RoundRules`).
#pragma once

#include <string>

#include "cards/card.h"

namespace lumora {

enum class Round { First, Last };

// What the side whose turn it is has in front of it: nothing (it opens), the
// opener's stay, a bet, or a raise.
enum class Facing { Nothing, Stay, Bet, Raise };

struct BettingRound {
  Round round = Round::First;
  Side opener = Side::Player;
  Side to_act = Side::Player;
  Facing facing = Facing::Nothing;
  friend bool operator==(const BettingRound&, const BettingRound&) = default;
};

// Where the round stands, in words: "FirstRound.PlayerOpens",
// "LastRound.OpponentAnswersOpening", "FirstRound.PlayerAnswersBet" (the
// opener answers a bet or a raise), "LastRound.OpponentAnswersRaise" (the
// other side answers the opener's raise).
std::string betting_state_name(const BettingRound& b);

}  // namespace lumora
