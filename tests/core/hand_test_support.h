// Playing scripted hands through the real panel: the player's answers as
// presses and releases, the deal and every decision's random numbers given in
// advance, and nothing drawn that the test did not script.
#pragma once

#include "fakes.h"

namespace lumora::testing {

class HandTest : public GameTest {
 protected:
  // Starts the game and plays to the first question of a hand in which
  // the player opens or not, with the given cards; returns after tick 26.
  void start_hand(bool player_opens, std::string_view opponent, std::string_view player) {
    random.strict = true;
    random.push({player_opens ? 0.1 : 0.9});  // drawn at the new game, flipped at the deal
    start();
    script_deal(opponent, player);
    tick(26);
    ASSERT_EQ(game().phase_name(),
              player_opens ? "FirstRound.PlayerOpens" : "FirstRound.OpponentOpens");
    ASSERT_EQ(game().first_round_opener(), player_opens ? Side::Player : Side::Opponent);
  }

  void press_release(int action) {
    send(input::ActionButtonPressed{action});
    send(input::ActionButtonReleased{action});
  }
  void choose_stake(int stake) {
    send(input::StakeButtonPressed{stake / 5 - 1});
    send(input::StakeButtonReleased{stake / 5 - 1});
  }
  void bet(int stake) {
    press_release(0);
    choose_stake(stake);
  }
  void stay() { press_release(1); }
  void fold() { press_release(2); }
  void call() { press_release(0); }
  void raise(int stake) {
    press_release(1);
    choose_stake(stake);
  }
  void ok() { press_release(0); }
  void click_card(int index) { send(input::CardClicked{index}); }

  // The numbers that make her stake 5, 10, 15, 20 or 25.
  static double stake_draw(int stake) { return (stake / 5 - 1 + 0.5) / 5; }

  void expect_money(int pot, int player, int opponent) {
    EXPECT_EQ(game().money(), (Money{player, opponent, pot}));
  }
};

}  // namespace lumora::testing
