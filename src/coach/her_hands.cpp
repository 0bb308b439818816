/*
 * Deals guesses at her hand from the cards the player has not seen, redraws her discards by her
 * fixed rule once she has drawn, and weights each guess by the likelihood of her recorded moves.
 * One Chance seeded at construction drives every draw, so one seed gives one run of guesses.
 */
#include "coach/her_hands.h"

#include "cards/opponent_draw.h"
#include "coach/coach.h"

namespace lumora::coach {

CardSet set_of(const Hand& h) {
  CardSet s = 0;
  for (Card c : h) s |= bit_of(c);
  return s;
}

HerHands::HerHands(const PokerGame& g, std::uint64_t seed, bool sees_her_cards)
    : history_(g.history()), sees_her_cards_(sees_her_cards), hers_(g.hand(Side::Opponent)) {
  // The player's Changes event holds his hand from before the draw, so both of his hands count as
  // seen; her Changes event gives how many cards she threw.
  seen_ = set_of(g.hand(Side::Player));
  for (const HandEvent& e : g.history()) {
    if (e.move != Move::Changes) continue;
    if (e.side == Side::Player) {
      seen_ |= set_of(e.hand);
    } else {
      changed_ = e.amount;
    }
  }
  for (int r = 0; r < kRanks; ++r) {
    for (int s = 0; s < kSuits; ++s) {
      if (!(seen_ & bit_of({r, s}))) unseen_.push_back({r, s});
    }
  }
  chance_.restart_quick(seed * 0x2545F4914F6CDD1Dull + 1);
}

Card HerHands::any_card_but(CardSet taken) {
  for (;;) {
    // Picks uniformly among unseen cards and retries until one is outside taken, so taken must
    // leave some unseen card free.
    const auto k = static_cast<std::size_t>(chance_.next() * static_cast<double>(unseen_.size()));
    const Card c = unseen_[k];
    if (!(taken & bit_of(c))) return c;
  }
}

Hand HerHands::replace(const Hand& hand, const Discards& places, CardSet taken) {
  Hand out = hand;
  for (int i = 0; i < kHandSize; ++i) {
    if (!places[i]) continue;
    out[i] = any_card_but(taken);
    // Each new card joins taken, so no card is dealt twice.
    taken |= bit_of(out[i]);
  }
  return out;
}

Hand HerHands::her_draw(const HerGuess& guess, CardSet taken) {
  return replace(guess.before, cards_opponent_changes(guess.before), taken | set_of(guess.before));
}

HerGuess HerHands::next() {
  HerGuess g;
  if (sees_her_cards_) {
    g.before = g.after = hers_;
    g.weight = 1;
    return g;
  }
  CardSet taken = 0;
  for (Card& c : g.before) {
    c = any_card_but(taken);
    taken |= bit_of(c);
  }
  g.after = g.before;
  if (changed_ >= 0) {
    const Discards thrown = cards_opponent_changes(g.before);
    int n = 0;
    for (bool t : thrown) n += t;
    // A guess whose rule-made discard count differs from hers keeps weight 0.
    if (n != changed_) return g;
    g.after = replace(g.before, thrown, taken);
  }
  g.weight = likelihood(history_, g.before, g.after);
  return g;
}

}  // namespace lumora::coach
