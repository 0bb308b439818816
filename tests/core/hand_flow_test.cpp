// Whole hands, scripted card by card and answer by answer, through every
// state of both betting rounds, the draw, the showdown and the waits.
#include "cards/evaluator.h"
#include "hand_test_support.h"
#include "table/pictures.h"

namespace lumora::testing {
namespace {

using HandFlow = HandTest;

Picture face(Card c) {
  return {Sheet::CardFaces, card_cell(c)};
}

// The player opens both rounds; she calls a bet, bets after the player's
// stay in the last round, re-raises and loses the showdown.
TEST_F(HandFlow, PlayerOpensBothRoundsAndWinsTheShowdown) {
  start_hand(1, "7D 7S KH 4C 2C", "AH AS 9D 9C 4H");
  expect_money(10, 95, 95);
  tick();
  EXPECT_EQ(message(), "Your cards. Make your choice");
  EXPECT_EQ(game().panel_mode(), PanelMode::BetStayFold);

  bet(10);
  EXPECT_EQ(message(), "Select...");
  tick();  // she answers in the same tick: a pair, a bet under 20: she calls
  EXPECT_EQ(game().phase(), Phase::ChooseCardsToChange);
  EXPECT_EQ(message(), "I Call");
  expect_money(30, 85, 85);

  tick(3);
  EXPECT_EQ(message(), "I Call");  // three ticks with the call's message
  EXPECT_EQ(game().panel_mode(), PanelMode::None);
  tick();
  EXPECT_EQ(game().panel_mode(), PanelMode::Ok);
  EXPECT_EQ(message(), "Click on the cards you want to change, then click OK");

  click_card(4);
  ok();
  // She keeps her sevens and takes three cards; then the player's one.
  script_cards(random, "7C 3D 5S 9H");
  tick();
  EXPECT_EQ(game().phase(), Phase::TurnUpNewCards);
  EXPECT_EQ(message(), "I change 3 cards");
  EXPECT_EQ(hand_text(game().hand(Side::Opponent)), "7D 7S 7C 3D 5S");

  tick();  // only the last card is new: shown, and the last round opens
  EXPECT_EQ(picture_of(table().cards[4]), face({8, 0}));
  EXPECT_EQ(game().phase_name(), "LastRound.PlayerOpens");
  EXPECT_EQ(game().betting().opener, Side::Player);
  EXPECT_EQ(message(), "Your cards");
  EXPECT_EQ(game().panel_mode(), PanelMode::BetStayFold);

  stay();
  random.push({stake_draw(10)});
  tick();  // three of a kind bets after a stay
  EXPECT_EQ(game().phase_name(), "LastRound.PlayerAnswersBet");
  EXPECT_EQ(message(), "I Bet  10... and you?");
  EXPECT_EQ(game().panel_mode(), PanelMode::CallRaiseFold);
  expect_money(40, 85, 75);

  raise(15);
  random.push({0.9, stake_draw(5)});  // r = 3, but above 1000 she raises
  tick();
  EXPECT_EQ(game().phase_name(), "LastRound.PlayerAnswersBet");
  EXPECT_EQ(message(), "I Raise  5... and you?");
  expect_money(85, 60, 55);

  tick();
  EXPECT_EQ(game().panel_mode(), PanelMode::CallRaiseFold);
  call();
  tick();
  EXPECT_EQ(game().phase(), Phase::Showdown);
  EXPECT_EQ(message(), "");
  expect_money(90, 55, 55);

  // The showdown from its first tick T.
  int T = game().ticks() + 1;
  tick(3);
  EXPECT_EQ(game().phase(), Phase::Showdown);
  EXPECT_EQ(message(), "");
  tick();  // T + 3: both hands scored, the first card turns face down
  EXPECT_EQ(message(), "My cards...");
  EXPECT_EQ(game().phase(), Phase::TurnDownPlayerCards);
  EXPECT_EQ(picture_of(table().cards[0]).sheet, Sheet::CardBacks);
  EXPECT_EQ(score(evaluate(game().hand(Side::Opponent))), 1006);
  EXPECT_EQ(score(evaluate(game().hand(Side::Player))), 7008);
  tick(4);  // T + 7: the last of the player's cards face down
  EXPECT_EQ(picture_of(table().cards[4]).sheet, Sheet::CardBacks);
  tick(5);  // T + 8 .. T + 12: her cards face up in the same places
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(picture_of(table().cards[i]), face(game().hand(Side::Opponent)[i]));
  }
  EXPECT_EQ(game().phase(), Phase::AwardPot);
  tick();  // T + 13
  EXPECT_EQ(game().ticks(), T + 13);
  EXPECT_EQ(message(), "You win!");
  EXPECT_EQ(game().phase(), Phase::WaitAfterShowdown);
  expect_money(0, 145, 55);

  script_deal("2H 3H 4H 5H 7C", "8D 9D 10D JS QS");
  tick(6);  // T + 19
  EXPECT_EQ(game().phase(), Phase::Deal);
  EXPECT_EQ(message(), "You win!");
  tick();  // T + 20: the next hand
  EXPECT_EQ(game().ticks(), T + 20);
  EXPECT_EQ(game().phase(), Phase::LayCardBacks);
  expect_money(10, 140, 50);
  EXPECT_EQ(game().first_round_opener(), Side::Opponent);
  EXPECT_EQ(random.scripted_left(), 0u);
}

// She opens both rounds: a raising war that stops once the pot reaches 100,
// a draw without marks, and a showdown she wins.
TEST_F(HandFlow, OpponentOpensBothRoundsAndWinsTheShowdown) {
  start_hand(0, "KC KS 5H 5D 2H", "QH QD 8S 6C 3D");
  random.push({stake_draw(15)});
  tick();
  EXPECT_EQ(game().phase_name(), "FirstRound.PlayerAnswersOpening");
  EXPECT_EQ(message(), "I Bet  15... and you?");
  EXPECT_EQ(game().panel_mode(), PanelMode::CallRaiseFold);
  expect_money(25, 95, 80);

  raise(10);
  random.push({0.1, stake_draw(25)});  // r = 0: she raises
  tick();
  EXPECT_EQ(game().phase_name(), "FirstRound.PlayerAnswersRaise");
  EXPECT_EQ(message(), "I Raise  25... and you?");
  expect_money(85, 70, 45);

  tick();
  EXPECT_EQ(game().panel_mode(), PanelMode::CallRaiseFold);
  raise(5);
  tick();  // she answers on the next tick, not this one
  EXPECT_EQ(game().phase_name(), "FirstRound.OpponentAnswersBet");
  expect_money(115, 40, 45);
  random.push({0.1});  // r = 0, but the pot is over 100: she calls
  tick();
  EXPECT_EQ(game().phase(), Phase::ChooseCardsToChange);
  EXPECT_EQ(message(), "I Call");
  expect_money(120, 40, 40);

  tick(4);
  ok();
  script_cards(random, "KH");
  tick();
  EXPECT_EQ(message(), "I change 1 card");
  random.push({stake_draw(15)});
  tick();  // no card to show: the last round opens in the same tick, she bets
  EXPECT_EQ(game().phase_name(), "LastRound.PlayerAnswersOpening");
  EXPECT_EQ(game().betting().opener, Side::Opponent);
  EXPECT_EQ(message(), "I Bet  15... and you?");
  expect_money(135, 40, 25);

  call();
  tick();  // the call starts the showdown's wait in the same tick
  EXPECT_EQ(game().phase(), Phase::Showdown);
  expect_money(150, 25, 25);
  tick(2);
  EXPECT_EQ(game().phase(), Phase::Showdown);
  tick();  // the fourth tick of the wait
  EXPECT_EQ(message(), "My cards...");
  tick(10);
  EXPECT_EQ(message(), "Sorry. I win.");
  expect_money(0, 25, 175);
}

// The first round: the player bets, she re-raises with two pairs, the player
// raises again and she calls in the same tick.
TEST_F(HandFlow, PlayersRaiseIsAnsweredInTheSameTick) {
  start_hand(1, "KC KS 5H 5D 2H", "QH QD 8S 6C 3D");
  tick();
  bet(20);
  random.push({stake_draw(10)});
  tick();
  EXPECT_EQ(game().phase_name(), "FirstRound.PlayerAnswersBet");
  EXPECT_EQ(message(), "I Raise  10... and you?");
  expect_money(60, 75, 65);
  tick();
  raise(5);
  random.push({0.6});  // r = 2 and only two pairs: she calls
  tick();
  EXPECT_EQ(game().phase(), Phase::ChooseCardsToChange);
  EXPECT_EQ(message(), "I Call");
  expect_money(80, 60, 60);
}

// Her bet after the player's stay counts as her opening: she opens the last
// round.
TEST_F(HandFlow, HerBetAfterThePlayersStayMakesHerOpenTheLastRound) {
  start_hand(1, "7D 7S KH 4C 2C", "QH QD 8S 6C 3D");
  tick();
  stay();
  random.push({stake_draw(5)});
  tick();
  EXPECT_EQ(message(), "I Bet  5... and you?");
  call();
  tick(5);
  ASSERT_EQ(game().panel_mode(), PanelMode::Ok);
  ok();
  script_cards(random, "9C 3S 5D");
  tick();  // she keeps her sevens
  tick();  // no new card for the player: the last round opens at once
  EXPECT_EQ(game().betting().opener, Side::Opponent);
  EXPECT_EQ(game().phase_name(), "LastRound.PlayerAnswersOpening");
  EXPECT_EQ(message(), "I Stay... and you?");
}

// Both stay in the first round: no draw, the pot stays for the next hand.
TEST_F(HandFlow, BothStayAndThePotWaitsForTheNextHand) {
  start_hand(1, "KD JS 8H 5C 3H", "QH QD 8S 6C 3D");
  tick();
  stay();
  tick();  // she stays too; this tick is the first of the four
  EXPECT_EQ(message(), "I Stay, then the pot stay there");
  EXPECT_EQ(game().phase(), Phase::WaitAfterNoShowdown);
  script_deal("2H 3H 4H 5H 7C", "8D 9D 10D JS QS");
  tick(3);
  EXPECT_EQ(game().phase(), Phase::Deal);
  tick();
  EXPECT_EQ(game().phase(), Phase::LayCardBacks);
  expect_money(20, 90, 90);

  // The next hand she opens and stays; the player stays as well.
  tick(10);
  tick();
  EXPECT_EQ(message(), "I Stay... and you?");
  EXPECT_EQ(game().panel_mode(), PanelMode::BetStayFold);
  stay();
  tick();
  EXPECT_EQ(message(), "You Stay, then the pot stay there");
  EXPECT_EQ(game().phase(), Phase::WaitAfterNoShowdown);
  tick(3);  // the tick ended: the four are the next four
  EXPECT_EQ(game().phase(), Phase::WaitAfterNoShowdown);
  tick();
  EXPECT_EQ(game().phase(), Phase::Deal);
  expect_money(20, 90, 90);
}

// A fold ends the hand with four ticks of waiting, and her cards are never
// shown.
TEST_F(HandFlow, AFoldTakesThePotAndWaitsFourTicks) {
  start_hand(0, "KC KS 5H 5D 2H", "QH QD 8S 6C 3D");
  random.push({stake_draw(20)});
  tick();
  fold();
  tick();
  EXPECT_EQ(message(), "You fold... I take the pot");
  EXPECT_EQ(game().phase(), Phase::WaitAfterNoShowdown);
  expect_money(0, 95, 105);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(table().action_buttons[i].shown);
  script_deal("2H 3H 4H 5H 7C", "8D 9D 10D JS QS");
  tick(4);
  EXPECT_EQ(game().phase(), Phase::Deal);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(picture_of(table().cards[i]), face(game().hand(Side::Player)[i]));
  }
  tick();
  EXPECT_EQ(game().phase(), Phase::LayCardBacks);
}

// She opens the last round because she bet first in the first; the player
// raises, she re-raises, and the player folds: no showdown.
TEST_F(HandFlow, LastRoundRaisesAndAFoldWithoutShowdown) {
  start_hand(0, "7D 7S 7C 5D 2H", "QH QD 8S 6C 3D");
  random.push({stake_draw(5)});
  tick();
  call();
  tick();
  expect_money(20, 90, 90);
  tick(4);
  ok();
  script_cards(random, "AS 4D");
  random.push({stake_draw(5)});
  tick(2);
  EXPECT_EQ(game().phase_name(), "LastRound.PlayerAnswersOpening");
  EXPECT_EQ(message(), "I Bet  5... and you?");
  raise(5);
  random.push({0.9, stake_draw(10)});  // three of a kind: she raises
  tick();
  EXPECT_EQ(game().phase_name(), "LastRound.PlayerAnswersRaise");
  EXPECT_EQ(message(), "I Raise  10... and you?");
  expect_money(50, 80, 70);
  tick();
  fold();
  tick();
  EXPECT_EQ(message(), "You fold... I take the pot");
  expect_money(0, 80, 120);
  tick(4);
  EXPECT_EQ(game().phase(), Phase::Deal);
  EXPECT_EQ(picture_of(table().cards[0]), face({game().hand(Side::Player)[0].rank, 0}));
}

// Both stay in the last round: the hands are still shown and compared.
TEST_F(HandFlow, BothStayInTheLastRoundStillShowDown) {
  start_hand(0, "7D 7S KH 4C 2C", "QH QD 8S 6C 3D");
  random.push({stake_draw(5)});
  tick();
  call();
  tick(5);
  ok();
  script_cards(random, "9S 10S JD");
  tick();
  tick();  // a pair does not open the last round
  EXPECT_EQ(message(), "I Stay... and you?");
  EXPECT_EQ(game().panel_mode(), PanelMode::BetStayFold);
  stay();
  tick();
  EXPECT_EQ(message(), "You stay...");
  EXPECT_EQ(game().phase(), Phase::Showdown);
  tick(14);
  EXPECT_EQ(message(), "You win!");
  expect_money(0, 110, 90);
}

// The player opens the last round with a stay and she has nothing: "I Stay."
TEST_F(HandFlow, HerStayInTheLastRoundGoesStraightToTheShowdown) {
  start_hand(1, "7D 5S 4H 3C 2C", "QH QD 8S 6C 3D");
  tick();
  bet(5);
  tick();
  tick(4);
  ok();
  script_cards(random, "6S 5D 4S 2D");
  tick();
  tick();
  EXPECT_EQ(game().phase_name(), "LastRound.PlayerOpens");
  stay();
  tick();
  EXPECT_EQ(message(), "I Stay.");
  EXPECT_EQ(game().phase(), Phase::Showdown);
  tick(2);  // the showdown's wait began in the same tick: two more and...
  EXPECT_EQ(game().phase(), Phase::Showdown);
  tick();  // ...the third shows her cards
  EXPECT_EQ(message(), "My cards...");
}

}  // namespace
}  // namespace lumora::testing
