/*
 * Checks the text form of cards and hands: every card round-trips through card_text and
 * parse_card, either case is read, malformed text is refused, and parse_hand says why text is not
 * five distinct cards, which hand_from_text throws as invalid_argument with the same message.
 */
#include "cards/card_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string_view>

namespace lumora {
namespace {

using ::testing::HasSubstr;

TEST(CardText, EveryCardReadsBackAsItself) {
  for (int suit = 0; suit < kSuits; ++suit) {
    for (int rank = 0; rank < kRanks; ++rank) {
      std::optional<Card> card = parse_card(card_text(rank, suit));
      ASSERT_TRUE(card.has_value()) << card_text(rank, suit);
      EXPECT_EQ(*card, (Card{rank, suit}));
    }
  }
}

TEST(CardText, WritesRanksAndSuitsAsPlayersDo) {
  EXPECT_EQ(card_text(0, 0), "AH");
  EXPECT_EQ(card_text(1, 1), "2D");
  // Rank 9 is the ten and is written with two digits, so a card's text is two or three characters
  // long.
  EXPECT_EQ(card_text(9, 3), "10S");
  EXPECT_EQ(card_text(10, 2), "JC");
  EXPECT_EQ(card_text(11, 1), "QD");
  EXPECT_EQ(card_text(12, 0), "KH");
  // A negative rank, or suit 4 past the last, writes "--", the same mark hand_text uses for a
  // place holding no card.
  EXPECT_EQ(card_text(-1, 2), "--");
  EXPECT_EQ(card_text(3, 4), "--");
}

TEST(CardText, ReadsEitherCase) {
  EXPECT_EQ(parse_card("10s"), (Card{9, 3}));
  EXPECT_EQ(parse_card("ah"), (Card{0, 0}));
  EXPECT_EQ(parse_card("qD"), (Card{11, 1}));
  EXPECT_EQ(parse_card("Kc"), (Card{12, 2}));
}

TEST(CardText, RejectsWhatIsNotOneCard) {
  // Any space inside or around the card fails, 1 and 11 are not ranks, T is not read as a ten, and
  // a bare rank or suit is refused.
  for (std::string_view text :
       {"", "A", "H", "1H", "11S", "0D", "TS", "AX", "AHH", "10", " AH", "AH ", "A H"}) {
    EXPECT_FALSE(parse_card(text).has_value()) << '"' << text << '"';
  }
}

TEST(HandText, ReadsAHandAndWritesItBack) {
  // Tabs, doubled spaces and a trailing carriage return all count as separators between cards.
  ParsedHand hand = parse_hand("\tah  KS qd JC\t10s\r");
  ASSERT_TRUE(hand.ok()) << hand.error;
  EXPECT_EQ(hand.hand, (Hand{{{0, 0}, {12, 3}, {11, 1}, {10, 2}, {9, 3}}}));
  EXPECT_EQ(hand_text(hand.hand), "AH KS QD JC 10S");
}

TEST(HandText, ShowsPlacesThatHoldNoCard) {
  EXPECT_EQ(hand_text({{{0, 0}, {-1, 1}, {-1, 2}, {0, 3}, {-1, 0}}}), "AH -- -- AS --");
}

TEST(HandText, SaysWhyTextIsNotAHand) {
  struct Case {
    std::string_view text;
    std::string_view reason;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"", "expected 5 cards, found 0"},
           {"AH KS QD JC", "expected 5 cards, found 4"},
           {"AH KS QD JC 10S 9S", "expected 5 cards, found 6"},
           {"AH KS QD JC 1S", "unknown rank in \"1S\""},
           {"AH KS QD JX 10S", "unknown suit in \"JX\""},
           {"AH KS QD ? 10S", "\"?\" is not a card"},
           {"AH KS QD 10S 10s", "10S is written twice"},
           {"ah KS QD JC AH", "AH is written twice"},
       }) {
    ParsedHand hand = parse_hand(c.text);
    EXPECT_FALSE(hand.ok()) << c.text;
    EXPECT_THAT(hand.error, HasSubstr(c.reason)) << c.text;
  }
}

// For fixtures and tools: the hand, or an exception that says why not.
TEST(HandFromText, GivesTheHandOrSaysWhyNot) {
  EXPECT_EQ(hand_text(hand_from_text("AH KS QD JC 10S")), "AH KS QD JC 10S");
  EXPECT_EQ(hand_from_text("2c 3d 4h 5s 7c"), parse_hand("2C 3D 4H 5S 7C").hand);
  for (std::string_view bad : {"AH KS QD JC", "2C 3D 4H 5S 5S", "9C 8D 7H 6S 5X"}) {
    try {
      hand_from_text(bad);
      ADD_FAILURE() << bad << " read as a hand";
    } catch (const std::invalid_argument& e) {
      // The message must equal parse_hand's error word for word, not merely contain the reason.
      EXPECT_EQ(e.what(), parse_hand(bad).error) << bad;
    }
  }
}

}  // namespace
}  // namespace lumora
