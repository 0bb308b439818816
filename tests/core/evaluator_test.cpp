#include "cards/evaluator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "base/random.h"
#include "cards/card_text.h"
#include "cards/deck.h"

namespace lumora {
namespace {

struct Evaluation {
  std::string name;
  double score = 0;
};

Evaluation evaluate(std::string_view hand) {
  HandRank rank = evaluate(hand_from_text(hand));
  return {category_name(rank.category), score(rank)};
}

struct Expected {
  std::string_view hand;
  std::string_view name;
  double score;
};

void expect_all(std::initializer_list<Expected> cases) {
  for (const Expected& c : cases) {
    Evaluation e = evaluate(c.hand);
    EXPECT_EQ(e.name, c.name) << c.hand;
    EXPECT_DOUBLE_EQ(e.score, c.score) << c.hand;
  }
}

TEST(Evaluator, WorkedExamples) {
  expect_all({
      {"AH KH QH JH 10H", "Real stair", 40013},
      {"5S 4S 3S 2S AS", "Real stair", 10004},
      {"AC AD AH AS 7D", "Poker", 9013},
      {"KH KD KS 5C 5D", "Full", 7012},
      {"AD 9D 7D 5D 3D", "Color", 5213},
      {"9S 7S 5S 4S 2S", "Color", 5008},
      {"7D 7S 7C KH 2C", "Three of a kind", 1006},
      {"AH AS 9D 9C 4H", "Double pair", 513},
      {"KC KS 5H 5D 2H", "Double pair", 511.8},
      {"7D 7S KH 4C 2C", "Pair", 305.9},
      {"AH KS QD JC 10S", "Stair", 2169},
      {"9C 8H 7D 6S 5H", "Stair", 2102},
      {"5H 4D 3C 2S AS", "Stair", 2049},
      {"AS QH 9D 6C 4H", "None", 166},
      {"AH KC 2D 3S 4H", "None", 169},
      {"KD JS 8H 5C 3H", "None", 155},
  });
}

// Where the ace counts and what is or is not a sequence.
TEST(Evaluator, SequencesAndTheAce) {
  expect_all({
      // Five-high: top 4, and the ace's suit decides, not the five's.
      {"5S 4D 3C 2D AH", "Stair", 2052},
      {"AD 2D 3D 4D 5D", "Real stair", 30004},
      // King-ace-two-three-four wraps around: no sequence, the ace counts 13.
      {"KH AD 2C 3S 4H", "None", 168},
      {"KS AS 2S 3S 4S", "Color", 5013},
      // Ace-high and king-high sequences.
      {"10D JD QD KD AD", "Real stair", 30013},
      {"KC QC JC 10C 9C", "Real stair", 20012},
      {"KD QC JC 10S 9H", "Stair", 2155},
      // Without a king the ace is low, so ace-queen-jack-ten-nine is nothing.
      {"AH QS JD 10C 9H", "None", 169},
      {"AC QC JC 10C 9C", "Color", 5113},
      // A flush that is a sequence is never a "Color".
      {"9H 8H 7H 6H 5H", "Real stair", 40008},
  });
}

TEST(Evaluator, GroupsScoreByTheirRankAceHighest) {
  expect_all({
      {"2H 2D 2C 2S 3H", "Poker", 9001},
      {"AH AD AC KS KH", "Full", 7013},
      {"2H 2D 2C AS AH", "Full", 7001},
      {"AS 9D AC AH 2C", "Three of a kind", 1013},
      {"3C 3S 2H 2D 9H", "Double pair", 501.8},
      {"2C 9H 2S 7D 5H", "Pair", 300.8},
      {"AS AC 3D 4H 6C", "Pair", 312.8},
      {"7S 5D 4C 3H 2S", "None", 75},
  });
}

// What a hand is, as the type says it: the category, the deciding value
// (the ace 13), the lower pair's, and the suit that breaks ties.
TEST(Evaluator, TheRankNamesTheCategoryAndTheCardsThatBreakTies) {
  using C = HandCategory;
  struct Case {
    std::string_view hand;
    HandRank rank;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"10D JD QD KD AD", {C::StraightFlush, 13, 0, 1}},
           {"2H 2D 2C 2S 3H", {C::FourOfAKind, 1, 0, 0}},
           {"KH KD KS 5C 5D", {C::FullHouse, 12, 0, 0}},
           {"AD 9D 7D 5D 3D", {C::Flush, 13, 0, 1}},
           {"5S 4D 3C 2D AH", {C::Straight, 4, 0, 0}},
           {"9C 8H 7D 6S 5H", {C::Straight, 8, 0, 2}},
           {"7D 7S 7C KH 2C", {C::ThreeOfAKind, 6, 0, 0}},
           {"KC KS 5H 5D 2H", {C::TwoPairs, 12, 4, 2}},
           {"7D 7S KH 4C 2C", {C::Pair, 6, 0, 1}},
           {"AS QH 9D 6C 4H", {C::HighCard, 13, 0, 3}},
       }) {
    EXPECT_EQ(evaluate(hand_from_text(c.hand)), c.rank) << c.hand;
  }
}

// What decides between two hands of one category: the first of each pair
// beats the second.
TEST(Evaluator, ComparisonsInsideACategory) {
  struct Case {
    std::string_view better;
    std::string_view worse;
    std::string_view why;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"6C 5D 4H 3S 2C", "5H 4D 3C 2S AH", "the five-high sequence is the lowest"},
           {"5S 4D 3C 2D AH", "5H 4C 3D 2C AS", "the ace's suit breaks a five-high tie"},
           {"AH KS QD JC 10S", "KD QC JC 10S 9H", "the ace-high sequence is the highest"},
           {"9H 8D 7C 6S 5C", "9S 8H 7D 6C 5H", "the top card's suit breaks a sequence tie"},
           {"7H 5H 4H 3H 2H", "AD 9D 7D 5D 3D", "flushes compare by suit first"},
           {"KC 9C 7C 5C 3C", "QC JC 10C 8C 6C", "then by the highest card only"},
           {"KH KD 2C 2S 4D", "KC KS 9H 9D 4C", "two pairs by the higher pair only"},
           {"AC AS 2D 2H 3C", "KH KD QS QC 9H", "aces up above kings up"},
           {"AS AC 3D 4H 6C", "KH KD 3C 4S 6H", "a pair of aces beats a pair of kings"},
           {"7H 7S 2C 3D 4S", "7D 7C AH KH QH", "a pair by its best suit, never the rest"},
           {"2D 2H 2C 3D 4H", "AS KD QC JD 9H", "three of a kind above nothing"},
           {"KH 7C 5D 4S 2H", "KD QS JC 9H 8D", "nothing by the highest card's suit"},
       }) {
    EXPECT_GT(evaluate(c.better).score, evaluate(c.worse).score)
        << c.why << ": " << c.better << " against " << c.worse;
  }
}

struct RulesResult {
  std::string_view name;
  double score;
};

// The nine tests as the rules of the game state them, one after another on a
// fresh copy of the hand, with the markers -10 (used in a sequence), -1 (set
// aside) and 13 (an ace counted high). Slow and plain: the evaluator must
// agree with it on every hand.
class RulesEvaluator {
 public:
  explicit RulesEvaluator(const Hand& hand) {
    for (int i = 0; i < 5; ++i) {
      hand_[i] = hand[i].rank;
      suit_[i] = hand[i].suit;
    }
  }

  RulesResult evaluate() {
    refresh();
    if (one_suit()) {
      int top_pos = find_top();
      if (run_from(top_pos) == 4) return {"Real stair", 10000.0 * (4 - suit_[0]) + top_};
    }
    refresh();
    for (int k = 0; k < 5; ++k) {
      if (group(k) == 4) return {"Poker", 9000.0 + high(rank_[k])};
    }
    refresh();
    for (int k = 0; k < 5; ++k) {
      if (group(k) != 3) continue;
      int t = rank_[k];
      set_aside(t);
      for (int j = 0; j < 5; ++j) {
        if (rank_[j] != -1 && group(j) == 2) return {"Full", 7000.0 + high(t)};
      }
      break;
    }
    refresh();
    if (one_suit()) {
      int top = 0;
      for (int k = 0; k < 5; ++k) top = std::max(top, high(rank_[k]));
      return {"Color", 5000.0 + 100 * (3 - suit_[0]) + top};
    }
    refresh();
    for (int k = 0; k < 5; ++k) {
      if (group(k) == 3) return {"Three of a kind", 1000.0 + high(rank_[k])};
    }
    refresh();
    for (int k = 0; k < 5; ++k) {
      if (group(k) != 2) continue;
      int p1 = rank_[k];
      set_aside(p1);
      for (int j = 0; j < 5; ++j) {
        if (rank_[j] == -1 || group(j) != 2) continue;
        int higher = std::max(high(p1), high(rank_[j]));
        int higher_rank = higher == 13 ? 0 : higher;
        refresh();
        return {"Double pair", 500 + higher - best_suit(higher_rank) / 10.0};
      }
      break;
    }
    refresh();
    for (int k = 0; k < 5; ++k) {
      if (group(k) == 2) return {"Pair", 300 + high(rank_[k]) - best_suit(rank_[k]) / 10.0};
    }
    refresh();
    int top_pos = find_top();
    int tie_suit = suit_[top_pos];
    for (int k = 0; k < 5; ++k) {
      if (rank_[k] == 0) tie_suit = suit_[k];
    }
    if (run_from(top_pos) == 4) return {"Stair", 2000.0 + 13 * top_ - tie_suit};
    refresh();
    int top = high(rank_[0]);
    top_pos = 0;
    for (int k = 1; k < 5; ++k) {
      if (high(rank_[k]) > top) {
        top = high(rank_[k]);
        top_pos = k;
      }
    }
    return {"None", 13.0 * top - suit_[top_pos]};
  }

 private:
  static int high(int rank) { return rank == 0 ? 13 : rank; }
  void refresh() { std::copy(hand_, hand_ + 5, rank_); }
  bool one_suit() const {
    for (int k = 1; k < 5; ++k) {
      if (suit_[k] != suit_[0]) return false;
    }
    return true;
  }
  int group(int k) const {
    int n = 0;
    for (int i = 0; i < 5; ++i) n += rank_[i] == rank_[k];
    return n;
  }
  void set_aside(int rank) {
    for (int& r : rank_) {
      if (r == rank) r = -1;
    }
  }
  int best_suit(int rank) const {
    int best = 5;
    for (int i = 0; i < 5; ++i) {
      if (rank_[i] == rank) best = std::min(best, suit_[i]);
    }
    return best;
  }
  // The highest card's position; beside a king the ace counts 13 and is it.
  int find_top() {
    top_ = rank_[0];
    int top_pos = 0;
    for (int k = 1; k < 5; ++k) {
      if (rank_[k] > top_) {
        top_ = rank_[k];
        top_pos = k;
      }
    }
    if (top_ == 12) {
      for (int k = 0; k < 5; ++k) {
        if (rank_[k] == 0) {
          rank_[k] = 13;
          top_pos = k;
          top_ = 13;
        }
      }
    }
    return top_pos;
  }
  int run_from(int top_pos) {
    int next = top_;
    rank_[top_pos] = -10;
    int run = 0;
    for (int pass = 0; pass < 5; ++pass) {
      for (int i = 0; i < 5; ++i) {
        if (rank_[i] == next - 1) {
          rank_[i] = -10;
          ++run;
          --next;
        }
      }
    }
    return run;
  }

  // Plain arrays keep it quick enough in unoptimised sanitizer builds.
  int hand_[5];
  int suit_[5];
  int rank_[5];
  int top_ = 0;
};

struct Category {
  std::string_view name;
  int hands;  // how many of the deck's hands it holds
  double low;
  double high;
};

constexpr std::array<Category, 9> kCategories = {{
    {"Real stair", 40, 10004, 40013},
    {"Poker", 624, 9001, 9013},
    {"Full", 3744, 7001, 7013},
    {"Color", 5108, 5006, 5313},
    {"Stair", 10200, 2049, 2169},
    {"Three of a kind", 54912, 1001, 1013},
    {"Double pair", 123552, 501.8, 513},
    {"Pair", 1098240, 300.8, 313},
    {"None", 1302540, 75, 169},
}};

// Evaluates every five-card hand of the deck, calling `check` with the hand
// and what the evaluator makes of it; stops early once `check` has reported
// five faults.
template <typename Check>
void for_every_hand(Check check) {
  int faults = 0;
  int card[5];
  Hand hand;
  auto visit = [&] {
    for (int i = 0; i < 5; ++i) hand[i] = {card[i] % kRanks, card[i] / kRanks};
    const HandRank rank = evaluate(hand);
    if (std::optional<std::string> fault = check(hand, rank)) {
      ADD_FAILURE() << hand_text(hand) << ": " << category_name(rank.category) << " " << score(rank)
                    << ": " << *fault;
      ++faults;
    }
  };
  for (card[0] = 0; card[0] < 52; ++card[0]) {
    for (card[1] = card[0] + 1; card[1] < 52; ++card[1]) {
      for (card[2] = card[1] + 1; card[2] < 52; ++card[2]) {
        for (card[3] = card[2] + 1; card[3] < 52; ++card[3]) {
          for (card[4] = card[3] + 1; card[4] < 52 && faults < 5; ++card[4]) visit();
        }
      }
    }
  }
}

// Each category holds its known number of hands and every score lies in its
// category's range; the categories come from the best down.
TEST(Evaluator, AllHandsFallIntoTheirCategories) {
  std::array<int, kCategories.size()> counts{};
  for_every_hand([&](const Hand&, const HandRank& rank) -> std::optional<std::string> {
    const std::size_t c = kCategories.size() - 1 - static_cast<std::size_t>(rank.category);
    if (c >= kCategories.size() || kCategories[c].name != category_name(rank.category)) {
      return "no such category";
    }
    ++counts[c];
    // The scores with tenths are a hair off their decimal writing.
    const double s = score(rank);
    if (s < kCategories[c].low - 1e-9 || s > kCategories[c].high + 1e-9) {
      return "out of its category's range";
    }
    return std::nullopt;
  });
  for (std::size_t c = 0; c < kCategories.size(); ++c) {
    EXPECT_EQ(counts[c], kCategories[c].hands) << kCategories[c].name;
  }
}

// Every hand gets the name and the score the rules give, to the last bit.
TEST(Evaluator, AllHandsAgreeWithTheRules) {
  for_every_hand([](const Hand& hand, const HandRank& rank) -> std::optional<std::string> {
    RulesResult rules = RulesEvaluator(hand).evaluate();
    if (rules.name == category_name(rank.category) && rules.score == score(rank)) {
      return std::nullopt;
    }
    return "the rules give " + std::string(rules.name) + " " + std::to_string(rules.score);
  });
}

Hand deal_five(Deck& deck, RandomSource& random) {
  Hand hand;
  for (Card& c : hand) c = deck.deal(random);
  return hand;
}

// The rules look at the cards position by position; whatever the order of
// the cards, the evaluator must still agree with them.
TEST(Evaluator, AgreesWithTheRulesInEveryOrder) {
  Chance random;
  random.seed(12345);
  for (int deal = 0; deal < 2000; ++deal) {
    Deck deck;
    const Hand dealt = deal_five(deck, random);
    std::array<int, 5> order = {0, 1, 2, 3, 4};
    do {
      Hand hand;
      for (int i = 0; i < 5; ++i) hand[i] = dealt[order[i]];
      const HandRank rank = evaluate(hand);
      RulesResult rules = RulesEvaluator(hand).evaluate();
      if (rules.name != category_name(rank.category) || rules.score != score(rank)) {
        FAIL() << hand_text(hand) << ": " << category_name(rank.category) << " " << score(rank)
               << ", the rules give " << rules.name << " " << rules.score;
      }
    } while (std::next_permutation(order.begin(), order.end()));
  }
}

// Two hands dealt from one deck never score the same, so the showdown never
// has to decide a tie.
TEST(Evaluator, HandsFromOneDeckNeverTie) {
  Chance random;
  random.seed(67890);
  for (int deal = 0; deal < 200000; ++deal) {
    Deck deck;
    const Hand hers = deal_five(deck, random);
    const Hand players = deal_five(deck, random);
    if (score(evaluate(hers)) == score(evaluate(players))) {
      FAIL() << hand_text(hers) << " ties with " << hand_text(players) << " at "
             << score(evaluate(hers));
    }
  }
}

}  // namespace
}  // namespace lumora

namespace lumora::testing {
namespace {

// The showdown's comparison of two ranks gives the winner their scores
// give, equal scores included: checked on every pair of the ranks that the
// 2,598,960 hands have (456 of them).
TEST(Evaluator, CompareOrdersRanksAsTheirScores) {
  std::vector<HandRank> ranks;
  std::set<std::array<int, 4>> seen;
  for_every_hand([&](const Hand&, const HandRank& r) -> std::optional<std::string> {
    if (seen.insert({static_cast<int>(r.category), r.value, r.second_value, r.suit}).second)
      ranks.push_back(r);
    return std::nullopt;
  });
  ASSERT_GT(ranks.size(), 400u);
  long long equal = 0, faults = 0;
  for (const HandRank& a : ranks) {
    const double sa = score(a);
    for (const HandRank& b : ranks) {
      const double sb = score(b);
      const int expected = sa < sb ? -1 : sb < sa ? 1 : 0;
      equal += expected == 0;
      if (compare(a, b) != expected && ++faults < 5)
        ADD_FAILURE() << describe(a) << " against " << describe(b);
    }
  }
  EXPECT_EQ(faults, 0);
  EXPECT_GT(equal, static_cast<long long>(ranks.size()));  // ranks of equal scores met too
}

}  // namespace
}  // namespace lumora::testing
