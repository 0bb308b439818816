/*
 * Reads and writes cards as rank text plus one suit letter, using the same two tables both ways,
 * so a card written by card_text parses back to the same card. parse_hand splits the text on
 * blanks, reads each word with parse_card and rejects repeats; card_error parses the two halves of
 * a failed word again to say which half is wrong. card_name has word tables of its own.
 */
#include "cards/card_text.h"

#include <array>
#include <stdexcept>
#include <vector>

namespace lumora {

namespace {

// Indexed by rank, so the ace (rank 0) is "A" and only rank 9, "10", takes two characters.
constexpr std::array<std::string_view, kRanks> kRankText = {"A", "2", "3",  "4", "5", "6", "7",
                                                            "8", "9", "10", "J", "Q", "K"};
// A suit's number is its position here: H 0, D 1, C 2, S 3.
constexpr std::string_view kSuitText = "HDCS";

// Upper-cases ASCII letters only and does not depend on the C locale, so "qd" and "QD" read alike.
char upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A name matches only at equal length, so "1" and "100" match no rank.
std::optional<int> parse_rank(std::string_view text) {
  for (int rank = 0; rank < kRanks; ++rank) {
    std::string_view name = kRankText[rank];
    if (name.size() != text.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < text.size(); ++i) same = same && upper(text[i]) == name[i];
    if (same) return rank;
  }
  return std::nullopt;
}

std::optional<int> parse_suit(char c) {
  // The upper-cased letter's position is the suit number; any other character gives npos and no
  // suit.
  std::size_t at = kSuitText.find(upper(c));
  if (at == std::string_view::npos) return std::nullopt;
  return static_cast<int>(at);
}

// Leading, trailing or repeated blanks give no empty words: "  AH\tKS " gives "AH" and "KS".
std::vector<std::string_view> split_blanks(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && is_blank(text[i])) ++i;
    std::size_t start = i;
    while (i < text.size() && !is_blank(text[i])) ++i;
    // After trailing blanks start equals i, so nothing is pushed.
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

// Why a word is not a card: names the part that cannot be read when the
// other part can.
std::string card_error(std::string_view word) {
  std::string quoted = "\"" + std::string(word) + "\"";
  // For "ZH" the rank "Z" fails but suit H reads, so the message is "unknown rank"; when both fail
  // or the word is one character long, the general message is used.
  if (word.size() >= 2) {
    bool rank_ok = parse_rank(word.substr(0, word.size() - 1)).has_value();
    bool suit_ok = parse_suit(word.back()).has_value();
    if (rank_ok && !suit_ok) return "unknown suit in " + quoted;
    if (!rank_ok && suit_ok) return "unknown rank in " + quoted;
  }
  return quoted + " is not a card";
}

}  // namespace

std::string card_name(int rank, int suit) {
  static constexpr std::array<std::string_view, kRanks> kRankNames = {
      "Ace", "2", "3", "4", "5", "6", "7", "8", "9", "10", "Jack", "Queen", "King"};
  static constexpr std::array<std::string_view, kSuits> kSuitNames = {"hearts", "diamonds", "clubs",
                                                                      "spades"};
  if (rank < 0 || rank >= kRanks || suit < 0 || suit >= kSuits) return "";
  return std::string(kRankNames[rank]) + " of " + std::string(kSuitNames[suit]);
}

std::string card_text(int rank, int suit) {
  // Checked before indexing, so an out-of-range value never reads outside kRankText or kSuitText.
  if (rank < 0 || rank >= kRanks || suit < 0 || suit >= kSuits) return "--";
  return std::string(kRankText[rank]) + kSuitText[suit];
}

std::string hand_text(const Hand& hand) {
  std::string text;
  for (int i = 0; i < kHandSize; ++i) {
    if (i > 0) text += ' ';
    text += card_text(hand[i]);
  }
  return text;
}

std::optional<Card> parse_card(std::string_view text) {
  // The suit is always the last character and the rank everything before it, so "10S" splits into
  // "10" and "S".
  if (text.size() < 2) return std::nullopt;
  std::optional<int> rank = parse_rank(text.substr(0, text.size() - 1));
  std::optional<int> suit = parse_suit(text.back());
  if (!rank || !suit) return std::nullopt;
  return Card{*rank, *suit};
}

ParsedHand parse_hand(std::string_view text) {
  ParsedHand hand;
  std::vector<std::string_view> words = split_blanks(text);
  // The count is checked before any word is read, so "AH XX" reports "found 2" and not a card
  // error.
  if (words.size() != kHandSize) {
    hand.error = "expected 5 cards, found " + std::to_string(words.size());
    return hand;
  }
  for (int i = 0; i < kHandSize; ++i) {
    std::optional<Card> card = parse_card(words[i]);
    if (!card) {
      hand.error = card_error(words[i]);
      return hand;
    }
    // Each card is compared only with those already placed, so "AH KS ah QD JC" fails at its third
    // word with "AH is written twice".
    for (int j = 0; j < i; ++j) {
      if (hand.hand[j] == *card) {
        hand.error = card_text(card->rank, card->suit) + " is written twice";
        return hand;
      }
    }
    hand.hand[i] = *card;
  }
  return hand;
}

Hand hand_from_text(std::string_view text) {
  ParsedHand parsed = parse_hand(text);
  // The parse error becomes the exception's message.
  if (!parsed.ok()) throw std::invalid_argument(parsed.error);
  return parsed.hand;
}

}  // namespace lumora
