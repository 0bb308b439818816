#include "cards/opponent_draw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "cards/evaluator.h"

namespace lumora {

namespace {

constexpr int kAceHigh = 13;
constexpr int kThrownAway = -1;

// Hands she plays as dealt: a sequence and everything better.
constexpr std::array<std::string_view, 5> kKeptWhole = {"Real stair", "Poker", "Full", "Color",
                                                        "Stair"};

int rank_of(int value) {
  return value == kAceHigh ? 0 : value;
}

// The value of a pair's rank in a pair score (base + value - best suit / 10,
// the best suit of two different cards being at most 2): adding 0.9 and
// rounding down gives the value back exactly.
int pair_value(double score, int base) {
  return static_cast<int>(std::floor(score - base + 0.9));
}

// The rank of the pair that is not `higher`, counted from her cards.
int lower_pair(const HandArray& rank, int higher) {
  for (int v : rank) {
    if (v == higher) continue;
    int count = 0;
    for (int w : rank) count += (w == v);
    if (count == 2) return v;
  }
  return higher;
}

void throw_all_but(GameRecord& r, int keep, int also_keep) {
  for (int& rank : r.opponent_rank) {
    if (rank != keep && rank != also_keep) rank = kThrownAway;
  }
}

void throw_all_but(GameRecord& r, int keep) {
  throw_all_but(r, keep, keep);
}

}  // namespace

// Her policy is fixed: a sequence or better is played as dealt; otherwise she
// keeps her three of a kind, her two pairs, her pair, or, holding nothing, her
// single highest card, and throws away the rest. The rank of a group is read
// back out of the score rather than counted again; only the lower of two
// pairs is counted from the cards. Four to a flush or a sequence counts for
// nothing. The evaluation of her hand as dealt stays in the record.
void choose_opponent_discards(GameRecord& r) {
  evaluate_hand(r, kOpponent);
  if (r.hand_score >= 5000) return;
  for (std::string_view name : kKeptWhole) {
    if (r.hand_name == name) return;
  }

  if (r.hand_name == "Three of a kind") {
    throw_all_but(r, rank_of(static_cast<int>(r.hand_score) - 1000));
  } else if (r.hand_name == "Pair") {
    throw_all_but(r, rank_of(pair_value(r.hand_score, 300)));
  } else if (r.hand_name == "Double pair") {
    int higher = rank_of(pair_value(r.hand_score, 500));
    throw_all_but(r, higher, lower_pair(r.opponent_rank, higher));
  } else if (r.hand_name == "None") {
    int top = 0;
    for (int rank : r.opponent_rank) top = std::max(top, rank == 0 ? kAceHigh : rank);
    throw_all_but(r, rank_of(top));
  }
}

}  // namespace lumora
