// The coach: what each choice open to the player is worth against this
// opponent, in money at the end of the hand. Her cards are guessed from the
// cards the player cannot see, each guess weighted by how likely her rules
// make what she has done this hand. In the last round the rest of the round
// is then worked out exactly with the player's every later choice the best;
// in the draw each way to draw is followed by that last round; in the first
// round the hand is played forward on copies of the poker game (kLaterPlay).
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "cards/opponent_draw.h"
#include "game/poker_game.h"

namespace lumora::coach {

enum class ChoiceKind { Bet, Stay, Fold, Call, Raise, Change };

struct Choice {
  ChoiceKind kind = ChoiceKind::Stay;
  int stake = 0;      // Bet and Raise: 5 to 25
  Discards change{};  // Change: the cards to change, by place
  friend bool operator==(const Choice&, const Choice&) = default;
};

// "Bet 15", "Stay", "Raise 5", "Change the 1st and 3rd cards", "Keep all five".
std::string choice_text(const Choice& c);
// The panel's action a choice answers with; none for the draw's change.
Action action_of(ChoiceKind kind);

// The choices open to the player now; none when the game asks nothing.
std::vector<Choice> choices(const PokerGame& game);

// The inputs that carry a choice out as the player would: presses, releases
// and clicks.
std::vector<Input> inputs_for(const PokerGame& game, const Choice& c);
void apply(PokerGame& game, const Choice& c);

// The caller's rule: staying or calling, and drawing as her own rule would.
inline constexpr const char* kLaterPlay =
    "What comes after each choice: in the last round, your every later choice is the best "
    "one against her rules. In the draw, each way to draw is followed by that best last "
    "round. In the first round, the hand is played on with you staying or calling (or "
    "folding to her every bet, whichever is worth more) and drawing as her own rule would, "
    "and the last round played best.";

// A pot left on the table when both stay goes to whoever takes the next
// hand's pot. It counts at this share of it for the player: the share of
// hands whose pot he takes when he plays as the coach advises (lumora-sim
// --player coach; docs/balance.md).
inline constexpr double kCarriedPotShare = 0.57;
inline constexpr const char* kCarriedPotText =
    "A pot left on the table when both of you stay goes to whoever takes the next pot: it "
    "counts at 57 % of it for you, the share of pots you take playing as the coach advises.";
// The same rule as a choice for the decision at hand.
Choice caller_choice(const PokerGame& game);

// How likely her moves so far this hand are with these cards: her hand
// before the draw and after it (the same before the draw). 0 when her rules
// could not have made them.
double likelihood(const HandHistory& history, const Hand& before_draw, const Hand& after_draw);

struct Figure {
  Choice choice;
  double money = 0;       // expected money at the end of the hand, against now
  double margin = 0;      // half the 95 % interval of `money`
  double win_chance = 0;  // the chance that the player takes the pot
};

struct Advice {
  std::vector<Figure> figures;  // the best first
  long samples = 0;             // guesses at her cards, weighted or not
  long kept = 0;                // guesses her moves allow
  bool cancelled = false;
};

struct Precision {
  double margin = 1.0;  // stop once every figure is this close (95 %)
  long min_kept = 200;
  long max_kept = 20000;
  long max_samples = 400000;
  std::uint64_t seed = 1;
  // For measuring how far the coach is from the best anyone could do: the
  // player sees her cards (not the deck), and every figure knows them.
  bool sees_her_cards = false;
};
// ±1 money unit for a betting decision, ±2 in the draw.
Precision precision_for(const PokerGame& game);

// Judges every choice open now; an empty advice when there is none. Stops
// early when `cancel` turns true.
Advice advise(const PokerGame& game, const Precision& precision,
              const std::atomic<bool>* cancel = nullptr);

}  // namespace lumora::coach
