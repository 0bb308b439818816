// Her hands as the player may guess them: dealt from the cards he has not
// seen, each guess weighted by how likely her rules make what she has done
// this hand. Nothing here looks at her real cards or at the deck's order.
#pragma once

#include <cstdint>
#include <vector>

#include "base/random.h"
#include "cards/card.h"
#include "cards/opponent_draw.h"
#include "game/poker_game.h"

namespace lumora::coach {

// A set of cards, one bit each.
using CardSet = std::uint64_t;
inline CardSet bit_of(Card c) {
  return CardSet{1} << (c.rank * kSuits + c.suit);
}
CardSet set_of(const Hand& h);

// One guess: her hand as dealt and after the draw (the same until she has
// drawn), and its weight; 0 when her moves rule it out.
struct HerGuess {
  Hand before{};
  Hand after{};
  double weight = 0;
};

class HerHands {
 public:
  // `sees_her_cards`: every guess is her hand itself (her draw, once she
  // has drawn nothing more to guess, still from the cards left).
  HerHands(const PokerGame& game, std::uint64_t seed, bool sees_her_cards = false);

  // The next guess.
  HerGuess next();
  // Whether she has drawn yet this hand, and how many cards she changed.
  bool she_has_drawn() const { return changed_ >= 0; }
  // Her hand after a draw by her rules, for a guess made before she drew.
  Hand her_draw(const HerGuess& guess, CardSet taken);
  // `places` of `hand` replaced by cards neither seen nor in `taken`.
  Hand replace(const Hand& hand, const Discards& places, CardSet taken);
  // The cards the player has seen: his hand now and before the draw.
  CardSet seen() const { return seen_; }
  Chance& chance() { return chance_; }

 private:
  Card any_card_but(CardSet taken);

  const HandHistory& history_;
  CardSet seen_ = 0;
  std::vector<Card> unseen_;
  int changed_ = -1;  // her count of changed cards, once she drew
  bool sees_her_cards_ = false;
  Hand hers_{};
  Chance chance_;
};

}  // namespace lumora::coach
