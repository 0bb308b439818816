// The start of the program and of a game, the tick frame, and the deal.
#include <algorithm>
#include <set>

#include "cards/deck.h"
#include "hand_test_support.h"
#include "table/pictures.h"

namespace lumora::testing {
namespace {

using StartTest = GameTest;

int cards_visible(const TableModel& t) {
  int n = 0;
  for (const auto& place : t.cards) n += place.shown;
  return n;
}

TEST_F(StartTest, FirstHandIsDealtOnTick16AndTurnedUpOnePerTick) {
  start();
  EXPECT_EQ(message(), "Welcome to Lumora!");
  EXPECT_TRUE(table().title_visible);
  tick(15);
  EXPECT_EQ(game().phase(), Phase::Deal);
  EXPECT_EQ(level_text(table().level), "Level: 0");
  EXPECT_EQ(table().pot, 0);
  EXPECT_EQ(table().player_money, 100);

  tick();  // 16: the first clip starts and the hand is dealt
  EXPECT_EQ(game().ticks(), 16);
  EXPECT_EQ(game().title_ticks(), 4);
  EXPECT_FALSE(table().title_visible);
  EXPECT_EQ(level_text(table().level), "Level: 1");
  EXPECT_EQ(game().phase(), Phase::LayCardBacks);
  EXPECT_EQ(cards_visible(table()), 0);

  for (int i = 0; i < 5; ++i) {
    tick();
    EXPECT_EQ(cards_visible(table()), i + 1);
    EXPECT_EQ(picture_of(table().cards[i]), (Picture{Sheet::CardBacks, kCardBackCell}));
  }
  EXPECT_EQ(game().phase(), Phase::TurnUpPlayerCards);
  for (int i = 0; i < 5; ++i) {
    tick();
    EXPECT_EQ(message(), "Your cards.");
    EXPECT_EQ(picture_of(table().cards[i]),
              (Picture{Sheet::CardFaces, card_cell(game().hand(Side::Player)[i])}));
    if (i < 4) {
      EXPECT_EQ(picture_of(table().cards[i + 1]).sheet, Sheet::CardBacks);
    }
  }
  EXPECT_EQ(game().phase_name(), game().first_round_opener() == Side::Player
                                     ? "FirstRound.PlayerOpens"
                                     : "FirstRound.OpponentOpens");
  EXPECT_EQ(game().ticks(), 26);
}

TEST_F(StartTest, RestartGameDealsOnTick4WithTheTableCleared) {
  start();
  enter_hidden_mode();
  tick(22);
  arrange({100, 100, 40}, 3);
  command(input::Command::Restart);
  EXPECT_EQ(game().ticks(), 0);
  EXPECT_EQ(cards_visible(table()), 0);
  EXPECT_EQ(game().level(), 0);
  EXPECT_TRUE(game().hidden_mode());  // the hidden mode outlives the game
  EXPECT_EQ(game().phase(), Phase::Deal);

  tick(3);
  EXPECT_EQ(game().phase(), Phase::Deal);
  EXPECT_EQ(table().pot, 0);
  EXPECT_EQ(table().player_money, 100);
  EXPECT_EQ(table().opponent_money, 100);
  EXPECT_EQ(message(), "Welcome to Lumora!");
  tick();
  EXPECT_EQ(game().phase(), Phase::LayCardBacks);
  EXPECT_EQ(game().money().pot, 10);
}

// The full-screen window holds the count, the waits and the animations
// (a box does too: see outcomes_test.cpp).
TEST_F(StartTest, TheFullScreenHoldsTheCountTheWaitsAndTheAnimations) {
  start();
  tick(16);  // dealt on 16, first back on 17
  EXPECT_EQ(game().phase(), Phase::LayCardBacks);
  EXPECT_EQ(cards_visible(table()), 0);
  command(input::Command::FullScreen);
  ASSERT_TRUE(game().full_screen_up());
  tick(20);
  EXPECT_EQ(game().ticks(), 16);
  send(input::FullScreenCloseRequested{});
  tick(2);
  command(input::Command::FullScreen);
  ASSERT_TRUE(game().full_screen_up());
  const TableModel before = table();
  tick(8);
  EXPECT_EQ(table(), before);
  EXPECT_EQ(game().ticks(), 18);
  send(input::FullScreenCloseRequested{});
  EXPECT_EQ(cards_visible(table()), 2);
  tick();
  EXPECT_EQ(cards_visible(table()), 3);
}

TEST_F(StartTest, AntesGoIntoThePotAndAPotLeftOverGrows) {
  start();
  arrange({100, 100, 25}, 0);  // left over after both sides stayed
  tick(16);
  EXPECT_EQ(game().money(), (Money{95, 95, 35}));
  EXPECT_EQ(table().pot, 35);  // refreshed right after the antes
}

TEST_F(StartTest, WhoOpensIsDrawnOnceAndFlippedAtEveryDeal) {
  random.push({0.7});  // floor(2 x 0.7) = 1
  start();
  EXPECT_EQ(game().first_round_opener(), Side::Player);
  tick(16);
  EXPECT_EQ(game().first_round_opener(), Side::Opponent);
}

TEST_F(StartTest, EveryNewGameSeedsTheDeckFromTheClock) {
  start();
  clock.now = 50000.25;
  command(input::Command::Restart);
  EXPECT_EQ(random.seeds, (std::vector<double>{36000.0, 50000.25}));
}

// --- The deal ---------------------------------------------------------------

using Dealing = HandTest;

// Nothing of the last hand's draw or betting reaches the new one: the marks,
// the panel's answer, the last bets, and who bet first (who opens the last
// round).
TEST_F(Dealing, ADealClearsTheMarksTheAnswerAndTheBets) {
  start_hand(false, "KC KS 5H 5D 9C", "QH QD 8S 6C 3D");
  random.push({stake_draw(15)});
  tick();  // she bets first
  raise(10);
  random.push({0.9});  // r = 3, two pairs: she calls
  tick();
  ASSERT_EQ(game().phase(), Phase::ChooseCardsToChange);
  tick(4);
  for (int i : {0, 2, 4}) click_card(i);
  ok();
  script_cards(random, "2H 4D 7S 10C");  // her fifth card, then the player's three
  random.push({stake_draw(5)});
  tick(4);  // the draw, and a tick for each of the three new cards
  ASSERT_EQ(game().phase_name(), "LastRound.PlayerAnswersOpening");  // two pairs bet
  fold();
  tick();
  ASSERT_EQ(game().phase(), Phase::WaitAfterNoShowdown);
  ASSERT_EQ(game().change_marks(), (std::array<bool, 5>{true, false, true, false, true}));
  ASSERT_EQ(game().panel_mode(), PanelMode::Answered);
  ASSERT_EQ(game().last_bet(Side::Opponent), 5);
  ASSERT_EQ(game().last_bet(Side::Player), 10);

  script_deal("KD JS 8H 5C 3H", "AH AS 9D 9C 4H");
  tick(4);
  ASSERT_EQ(game().phase(), Phase::Deal);
  tick();
  EXPECT_EQ(game().phase(), Phase::LayCardBacks);
  EXPECT_EQ(game().change_marks(), (std::array<bool, 5>{}));
  EXPECT_EQ(game().panel_mode(), PanelMode::None);
  EXPECT_EQ(game().last_bet(Side::Opponent), 0);
  EXPECT_EQ(game().last_bet(Side::Player), 0);

  // The player bets first this time, so the player opens the last round.
  tick_until("FirstRound.PlayerOpens");
  tick();
  bet(5);
  tick();  // nothing, a bet under 20: she calls
  tick(4);
  ok();
  script_cards(random, "2S 4S 6D 10H");
  tick(2);
  EXPECT_EQ(game().phase_name(), "LastRound.PlayerOpens");
}

// Her five first, then the player's; rank before suit; a card that is out
// is drawn again.
TEST_F(Dealing, DealsHerFiveFirstRankBeforeSuitAndDrawsAgainOnACardThatIsOut) {
  random.strict = true;
  random.push({0.1});
  start();
  // The player's first card: the ace of hearts is out, so it is drawn again.
  script_deal("AH 2D 3C 4S KH", "AH QS 9D 9C 10H JC");
  tick(16);
  EXPECT_EQ(hand_text(game().hand(Side::Opponent)), "AH 2D 3C 4S KH");
  EXPECT_EQ(hand_text(game().hand(Side::Player)), "QS 9D 9C 10H JC");
  EXPECT_TRUE((random.scripted_left() == 0));

  // Rank first: 0.99 x 13 is a king, 0.1 x 4 a heart.
  Deck deck;
  Chance order;
  order.strict = true;
  order.push({0.99, 0.1});
  EXPECT_EQ(deck.draw_free(order), (Card{12, 0}));
}

// At the draw her cards are replaced before the player's, from the deck
// that is left: a card she threw away is out.
TEST_F(Dealing, ReplacesHerCardsBeforeThePlayersFromTheDeckThatIsLeft) {
  start_hand(true, "AH 2D AC 4S AD", "QS 9D 9C 10H JC");
  tick();
  bet(5);
  random.push({stake_draw(5)});  // three aces raise
  tick();
  tick();
  call();
  tick();
  ASSERT_EQ(game().phase(), Phase::ChooseCardsToChange);
  tick(4);
  click_card(4);
  ok();
  // 2D is out (she threw it away), so her first replacement is drawn again.
  script_cards(random, "2D 5H 6H 7H");
  tick();
  EXPECT_EQ(game().cards_opponent_changed(), 2);
  EXPECT_EQ(message(), "I change 2 cards");
  EXPECT_EQ(hand_text(game().hand(Side::Opponent)), "AH 5H AC 6H AD");
  EXPECT_EQ(hand_text(game().hand(Side::Player)), "QS 9D 9C 10H 7H");
  EXPECT_TRUE((random.scripted_left() == 0));
}

TEST_F(Dealing, NoCardDrawnWhenNeitherSideChanges) {
  start_hand(true, "9C 8H 7D 6S 5H", "QS 9D 9H 10H JC");
  tick();
  bet(5);
  random.push({stake_draw(5)});  // a sequence raises
  tick();
  tick();
  call();
  tick();
  tick(4);
  ok();
  tick();  // nothing scripted, nothing drawn
  EXPECT_EQ(game().cards_opponent_changed(), 0);
  EXPECT_EQ(message(), "I don't change cards");
  EXPECT_EQ(hand_text(game().hand(Side::Opponent)), "9C 8H 7D 6S 5H");
}

std::set<std::pair<int, int>> cards_in(const Hand& a, const Hand& b) {
  std::set<std::pair<int, int>> cards;
  for (const Hand* h : {&a, &b}) {
    for (const Card& c : *h) cards.insert({c.rank, c.suit});
  }
  return cards;
}

TEST(Deck, ManySeededDealsNeverRepeatACardWithinAHand) {
  Chance random;
  std::mt19937 marks(7);
  for (int deal = 0; deal < 5000; ++deal) {
    random.seed(deal * 0.001);
    Deck deck;
    Hand hers, players;
    for (Card& c : hers) c = deck.deal(random);
    for (Card& c : players) c = deck.deal(random);
    auto seen = cards_in(hers, players);
    ASSERT_EQ(seen.size(), 10u);
    int out = 0;
    for (int rank = 0; rank < kRanks; ++rank)
      for (int suit = 0; suit < kSuits; ++suit) out += deck.is_out({rank, suit});
    ASSERT_EQ(out, 10);
    for (const auto& [rank, suit] : seen) ASSERT_TRUE(deck.is_out({rank, suit}));

    // Up to four of hers and any of the player's go back; none comes back.
    int thrown = 0, changed = 0;
    for (int i = 0; i < 5; ++i) {
      if (thrown < 4 && marks() % 2) hers[i] = deck.deal(random), ++thrown;
    }
    for (int i = 0; i < 5; ++i) {
      if (marks() % 2) players[i] = deck.deal(random), ++changed;
    }
    auto after = cards_in(hers, players);
    ASSERT_EQ(after.size(), 10u);
    // Every replacement is a card that was in neither hand before.
    int new_cards = 0;
    for (const auto& card : after) new_cards += !seen.count(card);
    ASSERT_EQ(new_cards, thrown + changed);
  }
}

}  // namespace
}  // namespace lumora::testing
