#include "game/opponent_rules.h"

namespace lumora::opponent {

namespace {

Odds sure(Move move) {
  Odds o;
  o.options[0] = {move, 1};
  o.count = 1;
  return o;
}

Odds toss(Move first, double chance, Move second) {
  Odds o;
  o.options[0] = {first, chance};
  o.options[1] = {second, 1 - chance};
  o.count = 2;
  o.tosses = true;
  return o;
}

}  // namespace

Odds odds(const Situation& s) {
  const BettingRound& b = s.betting;
  switch (b.facing) {
    case Facing::Nothing:
      return sure(opens_with_a_bet(s.score, b.round) ? Move::Bets : Move::Stays);
    case Facing::Stay:
      return sure(bets_on_a_stay(s.score, b.round) ? Move::Bets : Move::Stays);
    case Facing::Bet:
      if (b.opener == Side::Player) {
        // The player's opening bet: a big bet against a weak hand is a coin
        // toss between calling and folding.
        if (raises_an_opening_bet(s.score)) return sure(Move::Raises);
        if (calls_an_opening_bet_for_sure(s.player_last_bet)) return sure(Move::Calls);
        return toss(Move::Calls, 0.5, Move::Folds);
      }
      break;
    case Facing::Raise:
      break;
  }
  // A raise, or a bet made after she stayed: she never folds, and tosses
  // her coin whether or not it can change her mind.
  double raises = 0;
  if (may_raise_again(s.pot, s.player_last_bet))
    raises = raises_again_for_sure(s.score) ? 1 : 1.0 / kRaiseAgainOneIn;
  return toss(Move::Raises, raises, Move::Calls);
}

double Odds::of(Move move) const {
  double p = 0;
  for (int i = 0; i < count; ++i)
    if (options[i].move == move) p += options[i].chance;
  return p;
}

Move Odds::pick(double u) const {
  double sum = 0;
  for (int i = 0; i + 1 < count; ++i) {
    sum += options[i].chance;
    if (u < sum) return options[i].move;
  }
  return options[count - 1].move;
}

int last_round_band(double score) {
  if (score <= kNineHigh) return 0;
  if (score <= kTwoPairs) return 1;
  if (score <= kThreeOfAKind) return 2;
  return 3;
}

double band_score(int band) {
  constexpr double kTops[] = {kNineHigh, kTwoPairs, kThreeOfAKind, 2 * kThreeOfAKind};
  return kTops[band];
}

// Cutting off the fraction of a number that is not negative rounds it down.
int stake(double u) {
  return stake_of_button(static_cast<int>(kStakeChoices * u));
}

double stake_chance(int stake) {
  return button_of_stake(stake) >= 0 ? 1.0 / kStakeChoices : 0;
}

}  // namespace lumora::opponent
