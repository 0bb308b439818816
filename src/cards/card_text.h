// Cards and hands as text, both ways, written as players write them: a rank
// (A, 2..10, J, Q, K) followed by a suit letter (H, D, C, S), and a hand as
// five cards separated by blanks, e.g. "AH KS QD JC 10S". Reading accepts
// lower case as well; writing always gives upper case.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cards/card.h"

namespace lumora {

// The text of one card, e.g. "10S". A position that holds no card (a rank or
// suit out of range, such as the -1 of a card the opponent throws away)
// prints as "--".
std::string card_text(int rank, int suit);

// The card in words, as a screen reader says it: "Ace of hearts", "10 of
// spades", "Queen of clubs". Empty for a position that holds no card.
std::string card_name(int rank, int suit);

inline std::string card_text(Card c) {
  return card_text(c.rank, c.suit);
}
inline std::string card_name(Card c) {
  return card_name(c.rank, c.suit);
}

// The five cards of a hand, in position order, separated by single blanks.
std::string hand_text(const Hand& hand);

// One card, with nothing before or after it: "AH", "10s", "qd".
std::optional<Card> parse_card(std::string_view text);

// A hand read from text: its cards in the order written, or the reason the
// text is not a hand of five different cards.
struct ParsedHand {
  Hand hand{};
  std::string error;  // empty when the text is a hand

  bool ok() const { return error.empty(); }
};

// Reads five cards separated by blanks or tabs. Rejects another number of
// cards, a card it cannot read and a card written twice.
ParsedHand parse_hand(std::string_view text);

// The hand written in `text`; for fixtures and tools, where the text is known
// to be a hand (an exception says otherwise).
Hand hand_from_text(std::string_view text);

}  // namespace lumora
