// Speed of the hand evaluator: `evaluate_hand` over a fixed set of hands dealt at
// random from a seeded generator, reported as evaluations per second. Each
// evaluation first puts the hand into the record, as a caller would.
#include <benchmark/benchmark.h>

#include <vector>

#include "base/random.h"
#include "base/record.h"
#include "cards/deck.h"
#include "cards/evaluator.h"

namespace lumora {
namespace {

constexpr int kDeals = 2048;
constexpr double kSeed = 20240601;

struct Hand {
  HandArray rank;
  HandArray suit;
};

// Both hands of every deal, the same ones on every run.
std::vector<Hand> dealt_hands() {
  GameRandom random;
  random.seed(kSeed);
  std::vector<Hand> hands;
  for (int deal = 0; deal < kDeals; ++deal) {
    GameRecord r;
    deal_hands(r, random);
    hands.push_back({r.opponent_rank, r.opponent_suit});
    hands.push_back({r.player_rank, r.player_suit});
  }
  return hands;
}

void BM_Controlla(benchmark::State& state) {
  const std::vector<Hand> hands = dealt_hands();
  GameRecord r;
  for (auto _ : state) {
    for (const Hand& hand : hands) {
      r.player_rank = hand.rank;
      r.player_suit = hand.suit;
      evaluate_hand(r, kPlayer);
      benchmark::DoNotOptimize(r.hand_score);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(hands.size()));
}
BENCHMARK(BM_Controlla);

}  // namespace
}  // namespace lumora
