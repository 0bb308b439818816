// How long the coach takes to answer, from the decision's start to its
// figures at their precision (±1 money unit for a betting decision, ±2 in
// the draw): the median and the worst over 200 decisions of each kind, on
// one core. Twice: on decisions met in games played by the caller's rule,
// as the thread's processor time (other work on the machine does not
// count); and on decisions met in the coach's own games (the player taking
// its best choice each time), as wall time, which is what a player waits.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "coach/coach.h"
#include "game/game.h"

namespace {

using namespace lumora;

// The time of day moves a quarter of a second with every step.
double now = 36000;

double cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double wall_ms() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void report(const char* what, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  std::printf("%-8s %zu decisions: median %.1f ms, worst %.1f ms\n", what, ms.size(),
              ms[ms.size() / 2], ms.back());
}

// Plays until 200 decisions of each kind were timed; the player answers by
// the caller's rule, or takes the coach's best choice.
void time_decisions(bool own_games) {
  Game game;
  step_answered(game, input::Start{}, now += 0.25);
  std::vector<double> betting, draw;
  std::uint64_t seed = 1;
  while (betting.size() < 200 || draw.size() < 200) {
    step_answered(game, input::Tick{}, now += 0.25);
    if (game.phase() == Phase::GameWon)
      step_answered(game, input::MenuCommand{input::Command::Restart}, now += 0.25);
    const PanelMode m = game.panel_mode();
    const bool drawing = m == PanelMode::Ok;
    if (m != PanelMode::BetStayFold && m != PanelMode::CallRaiseFold && !drawing) continue;
    std::vector<double>& times = drawing ? draw : betting;
    coach::Choice choice = coach::caller_choice(game.poker());
    if (times.size() < 200 || own_games) {
      coach::Precision p = coach::precision_for(game.poker());
      p.seed = seed++;
      const double start = own_games ? wall_ms() : cpu_ms();
      coach::Advice advice = coach::advise(game.poker(), p);
      const double took = (own_games ? wall_ms() : cpu_ms()) - start;
      if (times.size() < 200) times.push_back(took);
      if (own_games && !advice.figures.empty()) choice = advice.figures.front().choice;
    }
    for (const Input& in : coach::inputs_for(game.poker(), choice))
      step_answered(game, in, now += 0.25);
  }
  std::printf("%s\n", own_games ? "In the coach's own games, wall time:"
                                : "In the caller's games, processor time:");
  report("betting", betting);
  report("draw", draw);
}

}  // namespace

int main() {
  time_decisions(false);
  time_decisions(true);
  return 0;
}
