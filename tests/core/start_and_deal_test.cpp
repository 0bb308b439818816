// The start of the program and of a game, the tick frame, and the deal.
#include <algorithm>
#include <set>

#include "cards/deck.h"
#include "fakes.h"

namespace lumora::testing {
namespace {

using StartTest = GameTest;

int cards_visible(const TableModel& t) {
  int n = 0;
  for (const auto& slot : t.player_cards) n += slot.visible;
  return n;
}

TEST_F(StartTest, FirstHandIsDealtOnTick16AndTurnedUpOnePerTick) {
  load();
  EXPECT_EQ(message(), "Welcome to Lumora!");
  EXPECT_TRUE(game.table.title_visible);
  tick(15);
  EXPECT_EQ(game.rec.phase, Phase::Deal);
  EXPECT_EQ(game.table.level_label.caption, "Level: 0");
  EXPECT_EQ(game.table.pot_label.caption, "0");
  EXPECT_EQ(game.table.player_money_label.caption, "100");

  tick();  // 16: the first clip starts and the hand is dealt
  EXPECT_EQ(game.rec.ticks, 16);
  EXPECT_EQ(game.rec.intro_ticks, 4);
  EXPECT_FALSE(game.table.title_visible);
  EXPECT_EQ(game.table.level_label.caption, "Level: 1");
  EXPECT_EQ(game.rec.phase, Phase::LayCardBacks);
  EXPECT_EQ(cards_visible(game.table), 0);

  for (int i = 0; i < 5; ++i) {
    tick();
    EXPECT_EQ(cards_visible(game.table), i + 1);
    EXPECT_EQ(game.table.player_cards[i].picture, (Picture{Sheet::CardBacks, kCardBackCell}));
  }
  EXPECT_EQ(game.rec.phase, Phase::TurnUpPlayerCards);
  for (int i = 0; i < 5; ++i) {
    tick();
    EXPECT_EQ(message(), "Your cards.");
    int cell = card_cell(game.rec.player_rank[i], game.rec.player_suit[i]);
    EXPECT_EQ(game.table.player_cards[i].picture, (Picture{Sheet::CardFaces, cell}));
    if (i < 4) {
      EXPECT_EQ(game.table.player_cards[i + 1].picture.sheet, Sheet::CardBacks);
    }
  }
  EXPECT_EQ(game.rec.phase, game.rec.player_opens_first ? Phase::PlayerOpensFirstRound
                                                        : Phase::OpponentOpensFirstRound);
  EXPECT_EQ(game.rec.ticks, 26);
}

TEST_F(StartTest, RestartGameDealsOnTick4WithTheTableCleared) {
  load();
  tick(22);
  game.rec.pot = 40;
  game.rec.level = 3;
  game.win.climbing_mode = true;
  game.restart_game();
  EXPECT_EQ(game.rec.ticks, 0);
  EXPECT_EQ(cards_visible(game.table), 0);
  EXPECT_EQ(game.rec.level, 0);
  EXPECT_TRUE(game.win.climbing_mode);  // the hidden mode outlives the game
  EXPECT_EQ(game.rec.phase, Phase::Deal);

  tick(3);
  EXPECT_EQ(game.rec.phase, Phase::Deal);
  EXPECT_EQ(game.table.pot_label.caption, "0");
  EXPECT_EQ(game.table.player_money_label.caption, "100");
  EXPECT_EQ(game.table.opponent_money_label.caption, "100");
  EXPECT_EQ(message(), "Welcome to Lumora!");
  game.win.climbing_mode = false;
  tick();
  EXPECT_EQ(game.rec.phase, Phase::LayCardBacks);
  EXPECT_EQ(game.rec.pot, 10);
}

TEST_F(StartTest, PausedHoldsTheCountTheWaitsAndTheAnimations) {
  load();
  tick(10);
  game.rec.paused = true;
  tick(20);
  EXPECT_EQ(game.rec.ticks, 10);
  game.rec.paused = false;
  tick(6);  // dealt on 16, first back on 17
  EXPECT_EQ(game.rec.phase, Phase::LayCardBacks);
  EXPECT_EQ(cards_visible(game.table), 0);
  tick(2);
  game.rec.paused = true;
  auto before = game.table;
  tick(8);
  EXPECT_EQ(cards_visible(game.table), cards_visible(before));
  EXPECT_EQ(game.rec.step, 2);
  EXPECT_EQ(game.table.pot_label.caption, before.pot_label.caption);
  game.rec.paused = false;
  tick();
  EXPECT_EQ(cards_visible(game.table), 3);
}

TEST_F(StartTest, AntesGoIntoThePotAndAPotLeftOverGrows) {
  load();
  game.rec.pot = 25;  // left over after both sides stayed
  tick(16);
  EXPECT_EQ(game.rec.pot, 35);
  EXPECT_EQ(game.rec.player_money, 95);
  EXPECT_EQ(game.rec.opponent_money, 95);
  EXPECT_EQ(game.table.pot_label.caption, "35");  // refreshed right after the antes
}

// Nothing of the last hand's draw or betting reaches the new one.
TEST_F(StartTest, ADealClearsTheMarksTheAnswerAndTheBets) {
  load();
  tick(20);
  GameRecord& r = game.rec;
  r.phase = Phase::Deal;
  r.change_marks = {1, 0, 1, 0, 1};
  r.panel_mode = PanelMode::Answered;
  r.opponent_opened = r.player_opened = true;
  r.opponent_last_bet = 10;
  r.player_last_bet = 15;
  tick();
  EXPECT_EQ(r.phase, Phase::LayCardBacks);
  EXPECT_EQ(r.change_marks, (HandArray{0, 0, 0, 0, 0}));
  EXPECT_EQ(r.panel_mode, PanelMode::None);
  EXPECT_FALSE(r.opponent_opened);
  EXPECT_FALSE(r.player_opened);
  EXPECT_EQ(r.opponent_last_bet, 0);
  EXPECT_EQ(r.player_last_bet, 0);
}

TEST_F(StartTest, WhoOpensIsDrawnOnceAndFlippedAtEveryDeal) {
  random.push({0.7});  // floor(2 x 0.7) = 1
  load();
  EXPECT_EQ(game.rec.player_opens_first, 1);
  tick(16);
  EXPECT_EQ(game.rec.player_opens_first, 0);
}

TEST_F(StartTest, EveryNewGameSeedsTheDeckFromTheClock) {
  struct CountingRandom : TestRandom {
    std::vector<double> seeds;
    void seed(double s) override { seeds.push_back(s); }
  } counting;
  Game g{Ports{video, music, fullscreen_video, fullscreen, window, resources, clock, counting,
               dir.path(), dir.path()}};
  g.load();
  clock.now = 50000.25;
  g.restart_game();
  EXPECT_EQ(counting.seeds, (std::vector<double>{36000.0, 50000.25}));
}

// --- The deck ---------------------------------------------------------------

std::string hand(const HandArray& ranks, const HandArray& suits) {
  return hand_text(ranks, suits);
}

TEST(Deck, DealsHerFiveFirstRankBeforeSuitAndDrawsAgainOnACardThatIsOut) {
  GameRecord r;
  ScriptedRandom random;
  for (double u : draws_for_cards("AH 2D 3C 4S KH")) random.push(u);
  // The player's first card: the ace of hearts is out, so it is drawn again.
  for (double u : draws_for_cards("AH QS 9D 9C 10H JC")) random.push(u);
  deal_hands(r, random);
  EXPECT_EQ(hand(r.opponent_rank, r.opponent_suit), "AH 2D 3C 4S KH");
  EXPECT_EQ(hand(r.player_rank, r.player_suit), "QS 9D 9C 10H JC");
  EXPECT_EQ(random.left(), 0u);

  // Rank first: 0.99 x 13 is a king, 0.1 x 4 a heart.
  GameRecord r2;
  ScriptedRandom order{0.99, 0.1};
  EXPECT_EQ(draw_free_card(r2, order), (Card{12, 0}));
}

TEST(Deck, ReplacesHerCardsBeforeThePlayersFromTheDeckThatIsLeft) {
  GameRecord r;
  ScriptedRandom random;
  for (double u : draws_for_cards("AH 2D 3C 4S KH QS 9D 9C 10H JC")) random.push(u);
  deal_hands(r, random);
  r.opponent_rank[1] = -1;
  r.opponent_rank[3] = -1;
  r.change_marks[4] = 1;
  r.change_marks[2] = 7;  // only a 1 marks a card
  // 2D is out (she threw it away), so her first replacement is drawn again.
  for (double u : draws_for_cards("2D 5H 6H 7H")) random.push(u);
  replace_changed_cards(r, random);
  EXPECT_EQ(r.opponent_changed, 2);
  EXPECT_EQ(hand(r.opponent_rank, r.opponent_suit), "AH 5H 3C 6H KH");
  EXPECT_EQ(hand(r.player_rank, r.player_suit), "QS 9D 9C 10H 7H");
  EXPECT_EQ(random.left(), 0u);

  GameRecord none = r;
  ScriptedRandom nothing;
  none.change_marks.fill(0);
  replace_changed_cards(none, nothing);
  EXPECT_EQ(none.opponent_changed, 0);
}

std::set<std::pair<int, int>> cards_in_hands(const GameRecord& r) {
  std::set<std::pair<int, int>> cards;
  for (int i = 0; i < 5; ++i) {
    cards.insert({r.opponent_rank[i], r.opponent_suit[i]});
    cards.insert({r.player_rank[i], r.player_suit[i]});
  }
  return cards;
}

TEST(Deck, ManySeededDealsNeverRepeatACardWithinAHand) {
  GameRandom random;
  std::mt19937 marks(7);
  for (int deal = 0; deal < 5000; ++deal) {
    random.seed(deal * 0.001);
    GameRecord r;
    deal_hands(r, random);
    auto seen = cards_in_hands(r);
    ASSERT_EQ(seen.size(), 10u);
    int flags = 0;
    for (int rank = 0; rank < kRanks; ++rank)
      for (int suit = 0; suit < kSuits; ++suit) flags += r.dealt[rank][suit];
    ASSERT_EQ(flags, 10);
    for (const auto& [rank, suit] : seen) ASSERT_EQ(r.dealt[rank][suit], 1);

    // Up to four of hers and any of the player's go back; none comes back.
    int thrown = 0;
    for (int i = 0; i < 5; ++i) {
      if (thrown < 4 && marks() % 2) r.opponent_rank[i] = -1, ++thrown;
      r.change_marks[i] = static_cast<int>(marks() % 2);
    }
    replace_changed_cards(r, random);
    ASSERT_EQ(r.opponent_changed, thrown);
    auto after = cards_in_hands(r);
    ASSERT_EQ(after.size(), 10u);
    // Every replacement is a card that was in neither hand before.
    int new_cards = 0;
    for (const auto& card : after) new_cards += !seen.count(card);
    ASSERT_EQ(new_cards, thrown + std::count(r.change_marks.begin(), r.change_marks.end(), 1));
  }
}

}  // namespace
}  // namespace lumora::testing
