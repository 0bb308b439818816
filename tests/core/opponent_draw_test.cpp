#include "cards/opponent_draw.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "base/random.h"
#include "cards/card_text.h"
#include "cards/deck.h"
#include "cards/evaluator.h"

namespace lumora {
namespace {

// The positions she throws away, written as a row of five: 'x' thrown, '.'
// kept.
std::string thrown(const Discards& d) {
  std::string row;
  for (bool t : d) row += t ? 'x' : '.';
  return row;
}

TEST(OpponentDraw, ThrowsAwayWhatIsNotHerGroupOrHighestCard) {
  struct Case {
    std::string_view hand;
    std::string_view name;
    std::string_view thrown;
  };
  for (const Case& c : std::initializer_list<Case>{
           // Played as dealt.
           {"AH KH QH JH 10H", "Real stair", "....."},
           {"AC AD AH AS 7D", "Poker", "....."},
           {"KH KD KS 5C 5D", "Full", "....."},
           {"9S 7S 5S 4S 2S", "Color", "....."},
           {"9C 8H 7D 6S 5H", "Stair", "....."},
           {"5H 4D 3C 2S AS", "Stair", "....."},
           // Groups are kept wherever they lie.
           {"7D 2C 7S KH 7C", "Three of a kind", ".x.x."},
           {"AS 9D AC AH 2C", "Three of a kind", ".x..x"},
           {"AH AS 9D 5C 2H", "Pair", "..xxx"},
           {"9D AH 5C AS 2H", "Pair", "x.x.x"},
           {"KC 4H KS 7D 9H", "Pair", ".x.xx"},
           {"2C 9H 2S 7D 5H", "Pair", ".x.xx"},
           {"AH 9D AS 9C 4H", "Double pair", "....x"},
           {"5C KH 5D 2S KS", "Double pair", "...x."},
           {"KC KS 5H 5D 2H", "Double pair", "....x"},
           {"3C 3S 2H 2D 9H", "Double pair", "....x"},
           // Nothing: only the highest card stays, four to a flush or to a
           // sequence notwithstanding.
           {"9H 8H 7H 6H 2C", "None", ".xxxx"},
           {"9H 8D 7C 6S 2H", "None", ".xxxx"},
           {"2C AS 9D 6C 4H", "None", "x.xxx"},
           {"KD JS 8H 5C 3H", "None", ".xxxx"},
           {"3H 5C 8H JS KD", "None", "xxxx."},
       }) {
    const Hand hand = hand_from_text(c.hand);
    EXPECT_EQ(thrown(cards_opponent_changes(hand)), c.thrown) << c.hand;
    EXPECT_EQ(category_name(evaluate(hand).category), c.name) << c.hand;
  }
}

// Over many deals: a sequence or better is kept whole; otherwise she keeps
// exactly the cards of her groups, or her highest card alone, and throws
// away at most four.
TEST(OpponentDraw, OverManyDealsKeepsHerGroupsOrHerHighestCardOnly) {
  Chance random;
  random.seed(4242);
  for (int deal = 0; deal < 20000; ++deal) {
    Deck deck;
    Hand hand;
    for (Card& c : hand) c = deck.deal(random);
    const HandRank rank = evaluate(hand);
    const Discards thrown = cards_opponent_changes(hand);
    int marks = 0;
    for (int i = 0; i < kHandSize; ++i) {
      marks += thrown[i];
      const int value = high_value(hand[i].rank);
      bool kept;
      if (rank.category >= HandCategory::Straight) {
        kept = true;
      } else if (rank.category == HandCategory::HighCard) {
        kept = value == rank.value;
      } else {
        kept = value == rank.value || value == rank.second_value;
      }
      ASSERT_EQ(!thrown[i], kept) << hand_text(hand) << ", place " << i;
    }
    ASSERT_LE(marks, 4) << hand_text(hand);
  }
}

}  // namespace
}  // namespace lumora
