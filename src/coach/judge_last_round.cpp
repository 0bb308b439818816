// A decision of the last round: her hands guessed and weighed as ever, then
// the round solved exactly over their bands.
#include "cards/evaluator.h"
#include "coach/her_hands.h"
#include "coach/judging.h"
#include "coach/last_round.h"

namespace lumora::coach {

namespace {

// Guesses are drawn in batches between two looks at the margins.
constexpr long kFirstBatch = 2000;
constexpr long kLookedAtEvery = 1024;  // guesses between two looks at `cancel`

}  // namespace

Advice judge_last_round(const PokerGame& g, const std::vector<Choice>& open,
                        const Precision& precision, const std::atomic<bool>* cancel) {
  Advice advice;
  HerHands hers(g, precision.seed, precision.sees_her_cards);
  const HandRank mine = evaluate(g.hand(Side::Player));
  const LastRoundSpot spot{g.betting(), g.money().pot, g.last_bet(Side::Player),
                           g.last_bet(Side::Opponent)};
  // Her guesses by band and by whether the player's hand beats them: their
  // weights, and the weights' squares (for the margins).
  ByBand weights{}, squares{};
  long wanted = std::max(precision.min_kept, kFirstBatch);
  for (;;) {
    const bool going_on = guess_until(
        hers, advice, wanted, precision, cancel, kLookedAtEvery, [&](const HerGuess& guess) {
          const HandRank theirs = evaluate(guess.after);
          const int band = opponent::last_round_band(score(theirs));
          const int beaten = compare(theirs, mine) > 0 ? 0 : 1;  // a tie goes to the player
          weights[band][beaten] += guess.weight;
          squares[band][beaten] += guess.weight * guess.weight;
        });
    if (!going_on) return advice;
    const std::vector<Worth> worth = last_round_worth(spot, weights, open);
    std::vector<Tally> tallies(open.size());
    for (std::size_t i = 0; i < open.size(); ++i) {
      for (int k = 0; k < opponent::kLastRoundBands; ++k) {
        for (int b = 0; b < 2; ++b) {
          tallies[i].add_alike(weights[k][b], squares[k][b], worth[i].money[k][b],
                               worth[i].takes_pot[k][b]);
        }
      }
    }
    if (settled(tallies, advice, precision, wanted)) {
      advice.figures = figures_of(open, tallies);
      return advice;
    }
  }
}

}  // namespace lumora::coach
