// The coach's judging of one decision, by the kind of decision: the last
// round's (solved exactly over her hands' bands), the draw's (each way to
// draw followed by the last round solved), and the first round's (played
// forward on copies of the game).
#pragma once

#include <atomic>
#include <cmath>
#include <vector>

#include "coach/coach.h"
#include "coach/her_hands.h"

namespace lumora::coach {

// A weighted mean and its 95 % margin.
struct Tally {
  double w = 0, wx = 0, wxx = 0, wwin = 0, ww = 0;
  void add(double weight, double x, double win) {
    w += weight;
    wx += weight * x;
    wxx += weight * x * x;
    wwin += weight * win;
    ww += weight * weight;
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
