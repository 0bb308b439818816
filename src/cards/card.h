// A card and a hand of five, as small values.
#pragma once

#include <array>

namespace lumora {

// Ranks are 0..12 with the ace as 0; suits 0..3 are hearts, diamonds, clubs,
// spades. The lower suit number is the better suit where suits decide.
inline constexpr int kRanks = 13;
inline constexpr int kSuits = 4;
inline constexpr int kHandSize = 5;

struct Card {
  int rank = 0;
  int suit = 0;
  friend bool operator==(const Card&, const Card&) = default;
};

using Hand = std::array<Card, kHandSize>;

// The two sides at the table.
enum class Side { Opponent, Player };

constexpr Side other(Side s) {
  return s == Side::Player ? Side::Opponent : Side::Player;
}

}  // namespace lumora
