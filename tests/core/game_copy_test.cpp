// A game is a whole value: a copy taken at any tick plays on exactly as the
// original does, its deals and her decisions included, with nothing to hand
// it afterwards.
#include <gtest/gtest.h>

#include <deque>

#include "coach/coach.h"
#include "game/game.h"

namespace lumora::testing {
namespace {

// The caller's answer to whatever the panel asks, as inputs.
std::vector<Input> answer(const Game& g) {
  const PanelMode m = g.panel_mode();
  if (m != PanelMode::BetStayFold && m != PanelMode::CallRaiseFold && m != PanelMode::Ok &&
      m != PanelMode::Stake) {
    return {};
  }
  return coach::inputs_for(g, coach::caller_choice(g));
}

// At every tick a copy is taken; each copy is stepped beside the original
// with the same inputs at the same times for the next few ticks, and must
// stay equal to it (its chance, deck and cards included).
TEST(GameCopy, PlaysOnAsTheOriginalFromEveryTick) {
  constexpr int kTicks = 3000, kFollowed = 5;
  for (double start : {36000.0, 50000.5, 86399.0}) {
    Game original;
    double now = start;
    step_answered(original, input::Start{}, now);
    std::deque<Game> copies;
    int hands = 0;
    for (int tick = 0; tick < kTicks; ++tick) {
      copies.push_back(original);
      if (copies.size() > kFollowed) copies.pop_front();
      std::vector<Input> inputs = answer(original);
      if (original.phase() == Phase::GameWon)
        inputs = {input::MenuCommand{input::Command::Restart}};
      inputs.push_back(input::Tick{});
      for (const Input& in : inputs) {
        step_answered(original, in, now);
        for (Game& copy : copies) step_answered(copy, in, now);
      }
      now += 0.25;
      for (const Game& copy : copies)
        ASSERT_TRUE(copy == original)
            << "apart at tick " << tick << ", in " << original.phase_name();
      hands += original.phase() == Phase::Deal;
    }
    EXPECT_GT(hands, 20);  // the copies saw deals, bets, draws and showdowns
  }
}

}  // namespace
}  // namespace lumora::testing
