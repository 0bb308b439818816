/*
 * Turns the panel's open question into a list of choices, turns a choice into the presses,
 * releases and clicks the player would make, and hands the judging to the draw, last-round or
 * first-round judge. likelihood replays her recorded moves through her rules' odds for a guessed
 * hand, and figures_of turns the judges' tallies into figures sorted by money.
 */
#include "coach/coach.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "cards/evaluator.h"
#include "coach/her_hands.h"
#include "coach/judging.h"
#include "game/opponent_rules.h"

namespace lumora::coach {

namespace {

const char* place_name(int i) {
  static constexpr std::array<const char*, kHandSize> kNames{"1st", "2nd", "3rd", "4th", "5th"};
  return kNames[i];
}

// The probability of one move of hers, with the score of the hand she held
// then, by her own rules' odds. (Her stake's chance is the same whatever
// her hand, so it does not weigh one hand against another.)
double chance_of(const HandEvent& e, double opponent_hand_score) {
  // The odds come from the event's betting state, the pot before the move and the player's last
  // bet, with only the hand's score supplied by the caller.
  return opponent::odds({e.betting, opponent_hand_score, e.pot_before, e.player_last_bet})
      .of(e.move);
}

}  // namespace

Action action_of(ChoiceKind kind) {
  switch (kind) {
    case ChoiceKind::Bet:
      return Action::Bet;
    case ChoiceKind::Stay:
      return Action::Stay;
    case ChoiceKind::Fold:
      return Action::Fold;
    case ChoiceKind::Call:
      return Action::Call;
    case ChoiceKind::Raise:
      return Action::Raise;
    case ChoiceKind::Change:
      break;
  }
  return Action::None;
}

std::string choice_text(const Choice& c) {
  switch (c.kind) {
    case ChoiceKind::Bet:
      return "Bet " + std::to_string(c.stake);
    case ChoiceKind::Stay:
      return "Stay";
    case ChoiceKind::Fold:
      return "Fold";
    case ChoiceKind::Call:
      return "Call";
    case ChoiceKind::Raise:
      return "Raise " + std::to_string(c.stake);
    case ChoiceKind::Change: {
      std::vector<int> marked;
      for (int i = 0; i < kHandSize; ++i) {
        if (c.change[i]) marked.push_back(i);
      }
      // With places 0 and 2 marked this builds "Change the 1st and 3rd cards"; with 0, 2 and 4,
      // "Change the 1st, 3rd and 5th cards".
      if (marked.empty()) return "Keep all five";
      if (marked.size() == kHandSize) return "Change all five";
      std::string text = "Change the ";
      for (std::size_t k = 0; k < marked.size(); ++k) {
        if (k > 0) text += k + 1 == marked.size() ? " and " : ", ";
        text += place_name(marked[k]);
      }
      return text + (marked.size() == 1 ? " card" : " cards");
    }
  }
  return "";
}

std::vector<Choice> choices(const PokerGame& g) {
  std::vector<Choice> out;
  auto stakes = [&](ChoiceKind kind) {
    for (int i = 0; i < kStakeButtons; ++i) out.push_back({kind, stake_of_button(i), {}});
  };
  switch (g.panel_mode()) {
    case PanelMode::BetStayFold:
      stakes(ChoiceKind::Bet);
      out.push_back({ChoiceKind::Stay, 0, {}});
      out.push_back({ChoiceKind::Fold, 0, {}});
      break;
    case PanelMode::CallRaiseFold:
      out.push_back({ChoiceKind::Call, 0, {}});
      stakes(ChoiceKind::Raise);
      out.push_back({ChoiceKind::Fold, 0, {}});
      break;
    case PanelMode::Stake:
      // When the panel asks only for a stake, the kind follows the action already answered.
      stakes(g.panel_answer() == Action::Raise ? ChoiceKind::Raise : ChoiceKind::Bet);
      break;
    case PanelMode::Ok:
      // Every subset of the five places gives one choice, 32 in all, from keeping all (mask 0) to
      // changing all (mask 31); mask 5 marks the 1st and 3rd cards.
      for (int mask = 0; mask < (1 << kHandSize); ++mask) {
        Choice c{ChoiceKind::Change, 0, {}};
        for (int i = 0; i < kHandSize; ++i) c.change[i] = (mask >> i) & 1;
        out.push_back(c);
      }
      break;
    case PanelMode::None:
    case PanelMode::Answered:
      break;
  }
  return out;
}

namespace {

// Hands each input of a choice to `use`, in order.
template <class Use>
void for_each_input(const PokerGame& g, const Choice& c, Use use) {
  // The button index is looked up for the current panel mode.
  auto action = [&](Action a) {
    const int i = button_of_action(g.panel_mode(), a);
    use(input::ActionButtonPressed{i});
    use(input::ActionButtonReleased{i});
  };
  auto stake = [&](int s) {
    use(input::StakeButtonPressed{button_of_stake(s)});
    use(input::StakeButtonReleased{button_of_stake(s)});
  };
  switch (c.kind) {
    case ChoiceKind::Bet:
    case ChoiceKind::Raise:
      // In Stake mode the action is already answered, so only the stake button is pressed;
      // otherwise the action button comes first.
      if (g.panel_mode() != PanelMode::Stake) action(action_of(c.kind));
      stake(c.stake);
      break;
    case ChoiceKind::Stay:
    case ChoiceKind::Call:
    case ChoiceKind::Fold:
      action(action_of(c.kind));
      break;
    case ChoiceKind::Change: {
      // Only cards whose current mark differs from the wanted one are clicked, and then OK
      // confirms the draw.
      const std::array<bool, kHandSize> marks = g.change_marks();
      for (int i = 0; i < kHandSize; ++i) {
        if (c.change[i] != marks[i]) use(input::CardClicked{i});
      }
      use(input::ActionButtonPressed{kOkButton});
      use(input::ActionButtonReleased{kOkButton});
      break;
    }
  }
}

}  // namespace

// Collects the inputs without touching the game.
std::vector<Input> inputs_for(const PokerGame& g, const Choice& c) {
  std::vector<Input> out;
  for_each_input(g, c, [&](const Input& in) { out.push_back(in); });
  return out;
}

void apply(PokerGame& g, const Choice& c) {
  for_each_input(g, c, [&](const Input& in) { g.step(in); });
}

Choice caller_choice(const PokerGame& g) {
  switch (g.panel_mode()) {
    case PanelMode::BetStayFold:
      return {ChoiceKind::Stay, 0, {}};
    case PanelMode::CallRaiseFold:
      return {ChoiceKind::Call, 0, {}};
    case PanelMode::Stake:
      // The lowest stake, 5, when the panel asks only for a stake.
      return {g.panel_answer() == Action::Raise ? ChoiceKind::Raise : ChoiceKind::Bet, 5, {}};
    case PanelMode::Ok:
      // The player's cards are picked by her rule applied to his own hand.
      return {ChoiceKind::Change, 0, cards_opponent_changes(g.hand(Side::Player))};
    default:
      return {};
  }
}

double likelihood(const HandHistory& history, const Hand& before_draw, const Hand& after_draw) {
  double p = 1;
  // -1 marks a score not yet computed, so each hand is evaluated only when one of her moves needs
  // it.
  double before = -1, after = -1;  // the scores, once needed
  for (const HandEvent& e : history) {
    if (e.side != Side::Opponent) continue;
    switch (e.move) {
      case Move::Bets:
      case Move::Raises:
      case Move::Calls:
      case Move::Stays:
      case Move::Folds:
        // First-round moves were made holding the dealt hand, later ones holding the drawn hand.
        if (e.betting.round == Round::First) {
          if (before < 0) before = score(evaluate(before_draw));
          p *= chance_of(e, before);
        } else {
          if (after < 0) after = score(evaluate(after_draw));
          p *= chance_of(e, after);
        }
        break;
      case Move::Changes: {
        int n = 0;
        // Her rule fixes the discard, so a guess whose count differs from the recorded count could
        // not have happened.
        for (bool thrown : cards_opponent_changes(before_draw)) n += thrown;
        if (n != e.amount) return 0;
        break;
      }
      default:
        break;
    }
    // Once the product is zero no later move can raise it.
    if (p == 0) return 0;
  }
  return p;
}

Precision precision_for(const PokerGame& g) {
  Precision p;
  // The draw gets twice the margin; the other precision fields keep their defaults.
  p.margin = g.panel_mode() == PanelMode::Ok ? 2.0 : 1.0;
  return p;
}

std::vector<Figure> figures_of(const std::vector<Choice>& open, const std::vector<Tally>& tallies) {
  std::vector<Figure> figures;
  for (std::size_t i = 0; i < open.size(); ++i) {
    // tallies must match open in length and order.
    const Tally& t = tallies[i];
    figures.push_back({open[i], t.mean(), t.margin(), t.win_chance()});
  }
  // Stable, so choices with equal money keep the order given by choices.
  std::stable_sort(figures.begin(), figures.end(),
                   [](const Figure& a, const Figure& b) { return a.money > b.money; });
  return figures;
}

Advice advise(const PokerGame& g, const Precision& precision, const std::atomic<bool>* cancel) {
  const std::vector<Choice> open = choices(g);
  if (open.empty()) return {};
  // The draw is checked first; otherwise the betting round picks the judge.
  if (g.panel_mode() == PanelMode::Ok) return judge_draw(g, open, precision, cancel);
  if (g.betting().round == Round::Last) return judge_last_round(g, open, precision, cancel);
  return judge_first_round(g, open, precision, cancel);
}

}  // namespace lumora::coach
