// What a game tells whoever keeps count of how the player does: the moments
// a game starts, a hand is dealt, a hand is won or lost, a level shows, a
// game is won or lost, the hidden mode is switched. Listening changes nothing in the game.
#pragma once

namespace lumora {

class GameListener {
 public:
  virtual ~GameListener() = default;
  virtual void game_started() {}
  virtual void hand_dealt() {}
  // The player takes the pot: after her fold, or at the showdown.
  virtual void hand_won(int /*pot*/, bool /*at_showdown*/) {}
  // She takes the pot: after the player's fold, or at the showdown.
  virtual void hand_lost(int /*pot*/, bool /*at_showdown*/) {}
  // The level label now reads "Level: n".
  virtual void level_shown(int /*n*/) {}
  virtual void game_won() {}
  virtual void game_lost() {}
  // The hidden key sequence has switched the hidden mode on or off.
  virtual void hidden_mode_switched(bool /*on*/) {}
};

}  // namespace lumora
