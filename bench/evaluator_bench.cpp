// Speed of the hand evaluator: `evaluate` and `score` over a fixed set of
// hands dealt at random from a seeded generator, reported as evaluations per
// second.
#include <benchmark/benchmark.h>

#include <vector>

#include "base/random.h"
#include "cards/deck.h"
#include "cards/evaluator.h"

namespace lumora {
namespace {

constexpr int kDeals = 2048;
constexpr double kSeed = 20240601;

// Both hands of every deal, the same ones on every run.
std::vector<Hand> dealt_hands() {
  Chance random;
  random.seed(kSeed);
  std::vector<Hand> hands;
  for (int deal = 0; deal < kDeals; ++deal) {
    Deck deck;
    for (int side = 0; side < 2; ++side) {
      Hand hand;
      for (Card& c : hand) c = deck.deal(random);
      hands.push_back(hand);
    }
  }
  return hands;
}

void BM_Evaluate(benchmark::State& state) {
  const std::vector<Hand> hands = dealt_hands();
  for (auto _ : state) {
    for (const Hand& hand : hands) benchmark::DoNotOptimize(score(evaluate(hand)));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(hands.size()));
}
BENCHMARK(BM_Evaluate);

}  // namespace
}  // namespace lumora
