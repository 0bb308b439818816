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
std::string thrown(const GameRecord& r) {
  std::string row;
  for (int rank : r.opponent_rank) row += rank == -1 ? 'x' : '.';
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
    GameRecord r;
    ASSERT_TRUE(set_hand(r, kOpponent, c.hand));
    const GameRecord dealt = r;

    choose_opponent_discards(r);

    EXPECT_EQ(thrown(r), c.thrown) << c.hand;
    for (int i = 0; i < kHandSize; ++i) {
      if (r.opponent_rank[i] != -1) {
        EXPECT_EQ(r.opponent_rank[i], dealt.opponent_rank[i]) << c.hand;
      }
    }
    EXPECT_EQ(r.opponent_suit, dealt.opponent_suit) << c.hand;
    EXPECT_EQ(r.hand_name, c.name) << c.hand;
  }
}

// Over many deals: at most four cards go, only her own ranks are touched, and
// the results still describe the hand she was dealt.
TEST(OpponentDraw, LeavesTheEvaluationOfTheDealtHand) {
  GameRandom random;
  random.seed(4242);
  for (int deal = 0; deal < 20000; ++deal) {
    GameRecord r;
    deal_hands(r, random);
    GameRecord evaluated = r;
    evaluate_hand(evaluated, kOpponent);
    const GameRecord dealt = r;

    choose_opponent_discards(r);

    int marks = 0;
    for (int i = 0; i < kHandSize; ++i) {
      if (r.opponent_rank[i] == -1) {
        ++marks;
      } else {
        ASSERT_EQ(r.opponent_rank[i], dealt.opponent_rank[i]);
      }
    }
    ASSERT_LE(marks, 4) << hand_text(dealt.opponent_rank, dealt.opponent_suit);
    ASSERT_EQ(r.hand_name, evaluated.hand_name)
        << hand_text(dealt.opponent_rank, dealt.opponent_suit);
    ASSERT_EQ(r.hand_score, evaluated.hand_score)
        << hand_text(dealt.opponent_rank, dealt.opponent_suit);
    ASSERT_EQ(r.opponent_suit, dealt.opponent_suit);
    ASSERT_EQ(r.player_rank, dealt.player_rank);
    ASSERT_EQ(r.player_suit, dealt.player_suit);
    ASSERT_EQ(r.dealt, dealt.dealt);
  }
}

}  // namespace
}  // namespace lumora
