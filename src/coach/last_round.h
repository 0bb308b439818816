// The last round played to its end against her rules, exactly. In the last
// round her rules see her hand only by its band (opponent::last_round_band),
// and the showdown only asks whether the player's hand beats hers; so her
// hands are weighed by band and by that, her coin tosses and stakes are
// summed over, and at each of the player's later decisions the move worth
// the most over all the hands she may hold there is taken. The player's
// moves never look at her cards: only at what she did.
#pragma once

#include <array>
#include <vector>

#include "coach/coach.h"
#include "game/betting_round.h"
#include "game/opponent_rules.h"

namespace lumora::coach {

// Where the last round stands.
struct LastRoundSpot {
  BettingRound betting;  // its round is the last
  int pot = 0;
  int player_last_bet = 0;
  int opponent_last_bet = 0;
};

// A number for her hands of each band that the player's hand beats ([1]) or
// not ([0]).
using ByBand = std::array<std::array<double, 2>, opponent::kLastRoundBands>;

// What a choice is worth with the rest of the round played best, for a hand
// of hers of each band that the player's beats or not: the money at the end
// of the hand against now, and whether the player takes the pot.
struct Worth {
  ByBand money{};
  ByBand takes_pot{};
};

// The weighted mean of `values` over her hands as `weights` weigh them.
double weighted(const ByBand& values, const ByBand& weights);

// The worth of the round from `spot`, whichever side is to act, every
// choice of the player's the best against her hands as `weights` weigh them.
Worth last_round_value(const LastRoundSpot& spot, const ByBand& weights);

// The worth of each of `choices` (the player's, at `spot`, where the player
// is to act), every later choice of his being the best against her hands
// as `weights` weigh them.
std::vector<Worth> last_round_worth(const LastRoundSpot& spot, const ByBand& weights,
                                    const std::vector<Choice>& choices);

}  // namespace lumora::coach
