// The coach's judging of one decision, by the kind of decision: the last
// round's (solved exactly over her hands' bands), the draw's (each way to
// draw followed by the last round solved), and the first round's (played
// forward on copies of the game).
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <vector>

#include "cards/evaluator.h"
#include "coach/coach.h"
#include "coach/her_hands.h"
#include "coach/last_round.h"

namespace lumora::coach {

// A weighted mean and its 95 % margin.
struct Tally {
  double w = 0, wx = 0, wxx = 0, wwin = 0, ww = 0;
  void add(double weight, double x, double win) { add_alike(weight, weight * weight, x, win); }
  // Guesses of one worth: the sum of their weights and of their squares.
  void add_alike(double weights, double squares, double x, double win) {
    w += weights;
    wx += weights * x;
    wxx += weights * x * x;
    wwin += weights * win;
    ww += squares;
  }
  double mean() const { return w > 0 ? wx / w : 0; }
  double win_chance() const { return w > 0 ? wwin / w : 0; }
  // The self-normalised estimate's spread: the weighted variance over the
  // effective number of guesses.
  double margin() const {
    if (w <= 0) return 1e9;
    const double m = mean();
    const double var = std::max(0.0, wxx / w - m * m);
    const double effective = w * w / ww;
    return effective > 1 ? 1.96 * std::sqrt(var / effective) : 1e9;
  }
};

// Her guessed hands in the last round, by rank, with running sums of their
// weights by band: how much of them a hand of the player's beats.
class HandsByRank {
 public:
  void add(const HandRank& rank, int band, double weight) {
    hands_.push_back({rank, band, weight});
  }
  // Once every hand is in.
  void sort() {
    std::sort(hands_.begin(), hands_.end(),
              [](const Guessed& a, const Guessed& b) { return compare(a.rank, b.rank) < 0; });
    below_.assign(hands_.size() + 1, {});
    for (std::size_t i = 0; i < hands_.size(); ++i) {
      below_[i + 1] = below_[i];
      below_[i + 1][hands_[i].band] += hands_[i].weight;
    }
  }
  // Her weights by band and by whether `mine` beats them (a tie is his).
  ByBand against(const HandRank& mine) const {
    const auto above = std::upper_bound(
        hands_.begin(), hands_.end(), mine,
        [](const HandRank& r, const Guessed& g) { return compare(r, g.rank) < 0; });
    const std::size_t beaten = static_cast<std::size_t>(above - hands_.begin());
    ByBand w{};
    for (int k = 0; k < opponent::kLastRoundBands; ++k) {
      w[k][1] = below_[beaten][k];
      w[k][0] = below_.back()[k] - below_[beaten][k];
    }
    return w;
  }

 private:
  struct Guessed {
    HandRank rank;
    int band = 0;
    double weight = 0;
  };
  std::vector<Guessed> hands_;
  std::vector<std::array<double, opponent::kLastRoundBands>> below_{1};
};

// Draws guesses at her hand until `advice` has kept `wanted` (or its
// samples reach the most `precision` allows), handing each kept guess to
// `take`; looks at `cancel` every `looked_at_every` samples. False once
// cancelled (the advice says so).
template <class Take>
bool guess_until(HerHands& hers, Advice& advice, long wanted, const Precision& precision,
                 const std::atomic<bool>* cancel, long looked_at_every, Take take) {
  while (advice.kept < wanted && advice.samples < precision.max_samples) {
    if (cancel && advice.samples % looked_at_every == 0 &&
        cancel->load(std::memory_order_relaxed)) {
      advice.cancelled = true;
      return false;
    }
    ++advice.samples;
    const HerGuess guess = hers.next();
    if (guess.weight <= 0) continue;
    ++advice.kept;
    take(guess);
  }
  return true;
}

// Whether `tallies` are final: every margin within the one `precision` asks
// for, or no more guesses to be had (the samples ran out before `wanted`, or
// `wanted` is the most it keeps). If not, `wanted` doubles for another batch.
inline bool settled(const std::vector<Tally>& tallies, const Advice& advice,
                    const Precision& precision, long& wanted) {
  const bool close_enough = std::all_of(tallies.begin(), tallies.end(), [&](const Tally& t) {
    return t.margin() <= precision.margin;
  });
  if (close_enough || advice.kept < wanted || wanted >= precision.max_kept) return true;
  wanted = std::min(2 * wanted, precision.max_kept);
  return false;
}

// The figures of `open`, the best first (a choice before another worth the
// same keeps its place, so staying or calling stays before folding).
std::vector<Figure> figures_of(const std::vector<Choice>& open, const std::vector<Tally>& tallies);

Advice judge_first_round(const PokerGame& game, const std::vector<Choice>& open,
                         const Precision& precision, const std::atomic<bool>* cancel);
Advice judge_last_round(const PokerGame& game, const std::vector<Choice>& open,
                        const Precision& precision, const std::atomic<bool>* cancel);
Advice judge_draw(const PokerGame& game, const std::vector<Choice>& open,
                  const Precision& precision, const std::atomic<bool>* cancel);

}  // namespace lumora::coach
