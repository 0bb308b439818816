// A decision of the draw: for each way to draw, her hand guessed (and her
// draw made by her rules), the player's new cards dealt from what is left,
// and the last round then played as well as the player can: knowing his
// new hand and how many cards she changed, never her cards.
#include <algorithm>
#include <map>

#include "cards/evaluator.h"
#include "coach/her_hands.h"
#include "coach/judging.h"
#include "coach/last_round.h"

namespace lumora::coach {

namespace {

constexpr int kBands = opponent::kLastRoundBands;
constexpr long kFirstBatch = 1000;
constexpr long kLookedAtEvery = 256;
// The share of her hands his hand beats, in steps of 1/64, for choosing his
// play in the last round: positions that differ by less play alike.
constexpr double kBeatenSteps = 64;

// A guess at her hand once she has drawn.
struct Drawn {
  CardSet cards = 0;  // hers before the draw and after it: out of the deck
  Hand before{};
  HandRank rank;
  int band = 0;
  int changed = 0;
  double weight = 0;
};

// The player's play of the last round for a belief, solved once for each
// belief that differs in steps of 1/64 of each band's hands beaten.
class Plays {
 public:
  explicit Plays(const LastRoundSpot& start) : start_(start) {}
  const Worth& for_belief(int changed, const ByBand& w) {
    std::array<int, kBands + 1> key{};
    key[0] = changed;
    ByBand stepped{};
    for (int k = 0; k < kBands; ++k) {
      const double total = w[k][0] + w[k][1];
      if (total <= 0) {
        key[k + 1] = -1;
        continue;
      }
      key[k + 1] = static_cast<int>(std::lround(kBeatenSteps * w[k][1] / total));
      stepped[k][1] = total * key[k + 1] / kBeatenSteps;
      stepped[k][0] = total - stepped[k][1];
    }
    auto it = solved_.find(key);
    if (it == solved_.end()) it = solved_.emplace(key, last_round_value(start_, stepped)).first;
    return it->second;
  }

 private:
  LastRoundSpot start_;
  std::map<std::array<int, kBands + 1>, Worth> solved_;
};

}  // namespace

Advice judge_draw(const PokerGame& g, const std::vector<Choice>& open, const Precision& precision,
                  const std::atomic<bool>* cancel) {
  Advice advice;
  HerHands hers(g, precision.seed, precision.sees_her_cards);
  const Side opener = g.last_round_opener();
  const LastRoundSpot start{{Round::Last, opener, opener, Facing::Nothing}, g.money().pot, 0, 0};
  const Hand mine = g.hand(Side::Player);
  std::vector<Drawn> drawn;
  long wanted = std::max(precision.min_kept, kFirstBatch);
  for (;;) {
    const bool going_on = guess_until(hers, advice, wanted, precision, cancel, kLookedAtEvery,
                                      [&](const HerGuess& guess) {
                                        const Hand after = hers.her_draw(guess, hers.seen());
                                        Drawn d;
                                        d.cards = set_of(guess.before) | set_of(after);
                                        d.before = guess.before;
                                        d.rank = evaluate(after);
                                        d.band = opponent::last_round_band(score(d.rank));
                                        for (int i = 0; i < kHandSize; ++i)
                                          d.changed += guess.before[i] != after[i];
                                        d.weight = guess.weight;
                                        drawn.push_back(d);
                                      });
    if (!going_on) return advice;
    // What the player knows of her hand in the last round, once she said
    // how many cards she changed: her guessed hands of that count.
    std::array<HandsByRank, kHandSize + 1> beliefs;
    for (const Drawn& d : drawn) beliefs[d.changed].add(d.rank, d.band, d.weight);
    for (HandsByRank& b : beliefs) b.sort();
    Plays plays(start);

    std::vector<Tally> tallies(open.size());
    for (std::size_t i = 0; i < open.size(); ++i) {
      if (cancel && cancel->load(std::memory_order_relaxed)) {
        advice.cancelled = true;
        return advice;
      }
      for (const Drawn& d : drawn) {
        const Hand hand = hers.replace(mine, open[i].change, hers.seen() | d.cards);
        const HandRank rank = evaluate(hand);
        const int beaten = compare(d.rank, rank) > 0 ? 0 : 1;
        ByBand belief{};
        if (precision.sees_her_cards) {
          belief[d.band][beaten] = 1;
        } else {
          belief = beliefs[d.changed].against(rank);
        }
        const Worth& worth = plays.for_belief(d.changed, belief);
        tallies[i].add(d.weight, worth.money[d.band][beaten], worth.takes_pot[d.band][beaten]);
      }
    }
    if (settled(tallies, advice, precision, wanted)) {
      advice.figures = figures_of(open, tallies);
      return advice;
    }
  }
}

}  // namespace lumora::coach
