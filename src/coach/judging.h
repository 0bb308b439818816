// The coach's judging of one decision, by the kind of decision: the last
// round's (solved exactly over her hands' bands), the draw's (each way to
// draw followed by the last round solved), and the first round's (played
// forward on copies of the game).
#pragma once

#include <atomic>
#include <cmath>
#include <vector>

#include "coach/coach.h"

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
