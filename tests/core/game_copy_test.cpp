// A game is a whole value: a copy taken at any tick plays on exactly as the
// original does, its deals and her decisions included, with nothing to hand
// it afterwards; and so does a copy of the poker game alone, as the coach
// takes it.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "coach/coach.h"
#include "game/game.h"

namespace lumora::testing {

// The caller's answer to whatever the panel asks, as inputs.
std::vector<Input> answer(const Game& g) {
  const PanelMode m = g.panel_mode();
  if (m != PanelMode::BetStayFold && m != PanelMode::CallRaiseFold && m != PanelMode::Ok &&
      m != PanelMode::Stake) {
    return {};
  }
  return coach::inputs_for(g.poker(), coach::caller_choice(g.poker()));
}

namespace {

// At every tick a copy is taken; each copy is stepped beside the original
// with the same inputs at the same times for the next few ticks, and must
// stay equal to it (its chance, deck and cards included).
TEST(GameCopy, PlaysOnAsTheOriginalFromEveryTick) {
  constexpr int kTicks = 3000, kFollowed = 5;
  for (double start : {36000.0, 50000.5, 86399.0}) {
    Game original;
    double now = start;
    step_answered(original, input::Start{}, now);
    std::deque<Game> copies;
    std::deque<PokerGame> poker_copies;  // followed until the session starts a game
    int hands = 0;
    for (int tick = 0; tick < kTicks; ++tick) {
      copies.push_back(original);
      if (copies.size() > kFollowed) copies.pop_front();
      poker_copies.push_back(original.poker());
      if (poker_copies.size() > kFollowed) poker_copies.pop_front();
      std::vector<Input> inputs = answer(original);
      if (original.phase() == Phase::GameWon)
        inputs = {input::MenuCommand{input::Command::Restart}};
      inputs.push_back(input::Tick{});
      for (const Input& in : inputs) {
        const int ticks_before = original.ticks();
        step_answered(original, in, now);
        for (Game& copy : copies) step_answered(copy, in, now);
        if (std::holds_alternative<input::MenuCommand>(in) || original.ticks() < ticks_before)
          poker_copies.clear();  // a new game, started by the session (a restart, a lost game)
        for (PokerGame& copy : poker_copies) copy.step(in);
      }
      now += 0.25;
      for (const Game& copy : copies)
        ASSERT_TRUE(copy == original)
            << "apart at tick " << tick << ", in " << original.phase_name();
      for (const PokerGame& copy : poker_copies)
        ASSERT_TRUE(copy == original.poker())
            << "the poker apart at tick " << tick << ", in " << original.phase_name();
      hands += original.phase() == Phase::Deal;
    }
    EXPECT_GT(hands, 20);  // the copies saw deals, bets, draws and showdowns
  }
}

}  // namespace
}  // namespace lumora::testing

namespace lumora {

// Breaks a record by hand, as no step would.
struct BrokenRecord {
  using State = PokerGame::State;
  PokerGame game;
  State& s() { return game.s_; }
};

namespace testing {
namespace {

// The game at the draw (the panel asks for the cards to change): every
// condition holds there, with cards dealt, face up and markable.
Game at_the_draw() {
  Game g;
  double now = 36000;
  step_answered(g, input::Start{}, now);
  for (int tick = 0; tick < 2000 && g.panel_mode() != PanelMode::Ok; ++tick) {
    std::vector<Input> inputs = answer(g);
    inputs.push_back(input::Tick{});
    for (const Input& in : inputs) step_answered(g, in, now += 0.25);
  }
  return g;
}

struct Break {
  const char* name;
  std::function<void(BrokenRecord::State&)> damage;
  const char* found;
};

const Break kBreaks[] = {
    {"MoneyFromNowhere", [](BrokenRecord::State& s) { s.money.player += 5; },
     "money not conserved"},
    {"APotBelowZero",
     [](BrokenRecord::State& s) {
       s.money.player += s.money.pot + 5;
       s.money.pot = -5;
     },
     "a pot below 0"},
    {"ACardTwice", [](BrokenRecord::State& s) { s.player_hand[0] = s.opponent_hand[3]; },
     "a card twice in the hands"},
    {"ACardStillInTheDeck",
     [](BrokenRecord::State& s) {
       for (int r = 0; r < kRanks; ++r)
         for (int u = 0; u < kSuits; ++u)
           if (!s.deck.is_out({r, u})) s.opponent_hand[1] = {r, u};
     },
     "a card in a hand still in the deck"},
    {"ACardOutOfRange",
     [](BrokenRecord::State& s) {
       s.player_hand[4] = {kRanks, 0};
     },
     "a card out of range"},
    {"ATableCardNotTheHands",
     [](BrokenRecord::State& s) { s.table.cards[2].card = s.opponent_hand[2]; },
     "a card on the table not the hand's"},
    {"AMarkNotTheDraws", [](BrokenRecord::State& s) { s.change_marks[1] = !s.change_marks[1]; },
     "a card's mark not the draw's"},
};

class ConsistencyCheck : public ::testing::TestWithParam<Break> {};

TEST_P(ConsistencyCheck, FindsEachBreak) {
  BrokenRecord record{at_the_draw().poker()};
  ASSERT_EQ(record.game.panel_mode(), PanelMode::Ok);
  ASSERT_TRUE(record.game.consistent()) << record.game.inconsistency();
  GetParam().damage(record.s());
  EXPECT_FALSE(record.game.consistent());
  EXPECT_EQ(record.game.inconsistency(), GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(Game, ConsistencyCheck, ::testing::ValuesIn(kBreaks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace testing
}  // namespace lumora
