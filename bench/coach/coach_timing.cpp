// How long the coach takes to answer, from the decision's start to its
// figures at their precision (±1 money unit for a betting decision, ±2 in
// the draw): the median and the worst over 200 decisions of each kind met
// in games played by the caller's rule, on one core. The time is the
// thread's processor time, so other work on the machine does not count.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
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

void report(const char* what, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  std::printf("%-8s %zu decisions: median %.1f ms, worst %.1f ms\n", what, ms.size(),
              ms[ms.size() / 2], ms.back());
}

}  // namespace

int main() {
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
    if (times.size() < 200) {
      coach::Precision p = coach::precision_for(game.poker());
      p.seed = seed++;
      double start = cpu_ms();
      coach::Advice advice = coach::advise(game.poker(), p);
      times.push_back(cpu_ms() - start);
      if (std::getenv("COACH_DEBUG") && times.back() > 60)
        std::printf("%.0f ms: %s samples %ld kept %ld\n", times.back(), game.phase_name().c_str(),
                    advice.samples, advice.kept);
    }
    for (const Input& in : coach::inputs_for(game.poker(), coach::caller_choice(game.poker())))
      step_answered(game, in, now += 0.25);
  }
  report("betting", betting);
  report("draw", draw);
  return 0;
}
