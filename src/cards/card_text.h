// Cards and hands as text, both ways, written as players write them: a rank
// (A, 2..10, J, Q, K) followed by a suit letter (H, D, C, S), and a hand as
// five cards separated by blanks, e.g. "AH KS QD JC 10S". Reading accepts
// lower case as well; writing always gives upper case.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/record.h"
#include "cards/deck.h"

namespace lumora {

// The text of one card, e.g. "10S". A position that holds no card (a rank or
// suit out of range, such as the -1 of a card the opponent throws away)
// prints as "--".
std::string card_text(int rank, int suit);

// The card in words, as a screen reader says it: "Ace of hearts", "10 of
// spades", "Queen of clubs". Empty for a position that holds no card.
std::string card_name(int rank, int suit);

// The five cards of a hand, in position order, separated by single blanks.
std::string hand_text(const HandArray& ranks, const HandArray& suits);

// One card, with nothing before or after it: "AH", "10s", "qd".
std::optional<Card> parse_card(std::string_view text);

// A hand read from text: its ranks and suits in the order written, or the
// reason the text is not a hand of five different cards.
struct ParsedHand {
  HandArray rank{};
  HandArray suit{};
  std::string error;  // empty when the text is a hand

  bool ok() const { return error.empty(); }
};

// Reads five cards separated by blanks or tabs. Rejects another number of
// cards, a card it cannot read and a card written twice.
ParsedHand parse_hand(std::string_view text);

// Puts the hand written in `text` into the opponent's (side 0) or the player's
// (side 1) cards. Returns false, leaving the record as it was, when the text is
// not a hand or side names neither side. The deck's `dealt` flags are not
// touched.
bool set_hand(GameRecord& r, int side, std::string_view text);

}  // namespace lumora
