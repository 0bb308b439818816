// A decision of the first round: each guess at her hand played forward on a
// copy of the poker game through the first round and the draw, the
// player's later choices there made by one of two plain rules; then the last
// round played as well as the player can, knowing what she did and how many
// cards she changed but never her cards: against the other guesses that
// reached the same moves of hers, not against the guess itself.
#include <algorithm>
#include <map>
#include <unordered_map>

#include "cards/evaluator.h"
#include "coach/her_hands.h"
#include "coach/judging.h"
#include "coach/last_round.h"

namespace lumora::coach {

namespace {

constexpr int kBands = opponent::kLastRoundBands;
// The hand's end is at most a few dozen ticks away; this bounds a game that
// would not get there.
constexpr int kMostTicks = 400;
constexpr long kFirstBatch = 256;
// Shares of her hands, in steps, for choosing the player's play in the last
// round: beliefs that differ by less play alike.
constexpr double kBandSteps = 32;
constexpr double kBeatenSteps = 16;
// Scores standing for every score her first round's rules tell apart.
constexpr double kFirstRoundScores[] = {0, opponent::kPair, opponent::kPair + 0.5, 750, 2000};

// The player's later choices in the first round and the draw: the caller's
// rule, or the same but folding whenever she bets or raises.
enum class LaterRule { Caller, FoldToHerBets };
constexpr int kLaterRules = 2;

Choice later_choice(const PokerGame& g, LaterRule rule) {
  if (rule == LaterRule::FoldToHerBets && g.panel_mode() == PanelMode::CallRaiseFold)
    return {ChoiceKind::Fold, 0, {}};
  return caller_choice(g);
}

bool hand_over(Phase p) {
  return p == Phase::WaitAfterShowdown || p == Phase::WaitAfterNoShowdown || p == Phase::Deal;
}

bool in_last_round(const PokerGame& g) {
  return g.phase() == Phase::Betting && g.betting().round == Round::Last;
}

// Plays on by a rule up to the player's first decision of the last round
// (or the hand's end, or her first move of the last round when she opens it
// and the player answers: the last round starts within one tick).
void play_to_last_round(PokerGame& g, LaterRule rule) {
  for (int t = 0; t < kMostTicks && !hand_over(g.phase()) && !in_last_round(g); ++t) {
    const PanelMode m = g.panel_mode();
    if (m == PanelMode::BetStayFold || m == PanelMode::CallRaiseFold || m == PanelMode::Ok) {
      apply(g, later_choice(g, rule));
    }
    g.step(input::Tick{});
  }
}

// Her moves since the decision, as what they say of her hand: two runs of
// moves whose chances are the same for every hand of hers say the same.
std::uint64_t what_she_said(const HandHistory& history, std::size_t from) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 0x100000001B3ull; };
  for (std::size_t i = from; i < history.size(); ++i) {
    const HandEvent& e = history[i];
    if (e.side != Side::Opponent) continue;
    if (e.move == Move::Changes) {
      mix(100 + static_cast<std::uint64_t>(e.amount));
      continue;
    }
    if (e.move == Move::TakesPot || e.move == Move::Shows) continue;
    mix(static_cast<std::uint64_t>(e.move));
    auto chance = [&](double score) {
      return opponent::odds({e.betting, score, e.pot_before, e.player_last_bet}).of(e.move);
    };
    if (e.betting.round == Round::First) {
      for (double s : kFirstRoundScores) mix(static_cast<std::uint64_t>(chance(s) * 1024));
    } else {
      for (int k = 0; k < kBands; ++k)
        mix(static_cast<std::uint64_t>(chance(opponent::band_score(k)) * 1024));
    }
  }
  return h;
}

// A guess played to the last round.
struct Reached {
  LastRoundSpot spot;
  double before = 0;  // the player's money then, against now
  HandRank mine, hers;
  int band = 0;
  double weight = 0;
};

struct ReachedKey {
  std::uint64_t said;
  int changed;
  auto operator<=>(const ReachedKey&) const = default;
};

// The last round's solutions, by the spot and the belief in steps: kept
// for the thread's life (a belief in steps solves alike whenever it comes).
struct SolvedKey {
  int to_act, facing, opener, pot, player_last_bet, opponent_last_bet;
  std::array<int, 2 * kBands> steps;
  bool operator==(const SolvedKey&) const = default;
};
struct SolvedHash {
  std::size_t operator()(const SolvedKey& k) const {
    std::size_t h = static_cast<std::size_t>(k.to_act * 7 + k.facing * 3 + k.opener);
    auto mix = [&h](std::size_t v) { h = (h ^ v) * 0x100000001B3ull; };
    mix(static_cast<std::size_t>(k.pot));
    mix(static_cast<std::size_t>(k.player_last_bet * 64 + k.opponent_last_bet));
    for (int s : k.steps) mix(static_cast<std::size_t>(s + 1));
    return h;
  }
};

// At most this many solutions are kept (some 200 bytes each).
constexpr std::size_t kMostKept = 20000;

const Worth& solved(const LastRoundSpot& spot, const ByBand& w) {
  thread_local std::unordered_map<SolvedKey, Worth, SolvedHash> known;
  if (known.size() > kMostKept) known.clear();
  double total = 0;
  for (const auto& band : w) total += band[0] + band[1];
  SolvedKey key{static_cast<int>(spot.betting.to_act),
                static_cast<int>(spot.betting.facing),
                static_cast<int>(spot.betting.opener),
                spot.pot,
                spot.player_last_bet,
                spot.opponent_last_bet,
                {}};
  ByBand stepped{};
  for (int k = 0; k < kBands; ++k) {
    const double in_band = w[k][0] + w[k][1];
    const int share = total > 0 ? static_cast<int>(std::lround(kBandSteps * in_band / total)) : 0;
    const int beaten =
        in_band > 0 ? static_cast<int>(std::lround(kBeatenSteps * w[k][1] / in_band)) : 0;
    key.steps[2 * k] = share;
    key.steps[2 * k + 1] = beaten;
    stepped[k][1] = share / kBandSteps * beaten / kBeatenSteps;
    stepped[k][0] = share / kBandSteps - stepped[k][1];
  }
  auto it = known.find(key);
  if (it == known.end()) it = known.emplace(key, last_round_value(spot, stepped)).first;
  return it->second;
}

// The last round's worth for each guess of one group (the same moves of
// hers, the same count of changed cards), each judged against the others.
void judge_group(const std::vector<const Reached*>& group, bool sees_her_cards, Tally& tally) {
  HandsByRank hands;
  for (const Reached* r : group) hands.add(r->hers, r->band, r->weight);
  hands.sort();
  for (const Reached* r : group) {
    const int beaten = compare(r->hers, r->mine) > 0 ? 0 : 1;
    ByBand w = hands.against(r->mine);
    w[r->band][beaten] -= r->weight;  // every guess but this one
    if (w[r->band][beaten] < 0) w[r->band][beaten] = 0;
    if (sees_her_cards) {
      w = {};
      w[r->band][beaten] = 1;
    }
    const Worth& worth = solved(r->spot, w);
    tally.add(r->weight, r->before + worth.money[r->band][beaten],
              worth.takes_pot[r->band][beaten]);
  }
}

}  // namespace

Advice judge_first_round(const PokerGame& g, const std::vector<Choice>& open,
                         const Precision& precision, const std::atomic<bool>* cancel) {
  Advice advice;
  HerHands hers(g, precision.seed, precision.sees_her_cards);
  const std::size_t history_now = g.history().size();
  // The deck as the player knows it: without the cards he has seen.
  Deck seen_deck;
  for (int r = 0; r < kRanks; ++r) {
    for (int s = 0; s < kSuits; ++s) {
      if (hers.seen() & bit_of({r, s})) seen_deck.take_out({r, s});
    }
  }
  PokerGame copy = g;
  copy.chance() = Chance{};  // each play forward restarts it quick
  // For each choice and rule: the guesses whose hand ended before the last
  // round, tallied, and those that reached it, by what she did.
  const std::size_t ways = open.size() * kLaterRules;
  std::vector<Tally> ended(ways);
  std::vector<std::map<ReachedKey, std::vector<Reached>>> reached(ways);
  std::vector<Tally> tallies;
  long wanted = std::max(precision.min_kept, kFirstBatch);
  for (;;) {
    // Each guess is played forward many times: `cancel` is looked at every time.
    const bool going_on =
        guess_until(hers, advice, wanted, precision, cancel, 1, [&](const HerGuess& guess) {
          Deck deck = seen_deck;
          for (Card c : guess.before) deck.take_out(c);
          PokerGame guessed = copy;
          guessed.suppose(guess.after, deck);
          const std::uint64_t luck = hers.chance().next() * 0x1.0p53;
          for (std::size_t i = 0; i < open.size(); ++i) {
            for (int rule = 0; rule < kLaterRules; ++rule) {
              const std::size_t way = i * kLaterRules + rule;
              PokerGame play = guessed;
              play.chance().restart_quick(luck);
              apply(play, open[i]);
              play_to_last_round(play, static_cast<LaterRule>(rule));
              const double before = play.money().player - g.money().player;
              if (!in_last_round(play)) {
                // A pot left on the table waits for the next hand.
                ended[way].add(guess.weight, before + kCarriedPotShare * play.money().pot,
                               before > 0);
                continue;
              }
              Reached r;
              r.spot = {play.betting(), play.money().pot, play.last_bet(Side::Player),
                        play.last_bet(Side::Opponent)};
              r.before = before;
              r.mine = evaluate(play.hand(Side::Player));
              r.hers = evaluate(play.hand(Side::Opponent));
              r.band = opponent::last_round_band(score(r.hers));
              r.weight = guess.weight;
              const ReachedKey key{what_she_said(play.history(), history_now),
                                   play.cards_opponent_changed()};
              reached[way][key].push_back(r);
            }
          }
        });
    if (!going_on) return advice;

    tallies.assign(open.size(), Tally{});
    for (std::size_t i = 0; i < open.size(); ++i) {
      std::array<Tally, kLaterRules> by_rule;
      for (int rule = 0; rule < kLaterRules; ++rule) {
        const std::size_t way = i * kLaterRules + rule;
        by_rule[rule] = ended[way];
        for (const auto& [key, guesses] : reached[way]) {
          std::vector<const Reached*> group;
          for (const Reached& r : guesses) group.push_back(&r);
          judge_group(group, precision.sees_her_cards, by_rule[rule]);
        }
      }
      tallies[i] = by_rule[1].mean() > by_rule[0].mean() ? by_rule[1] : by_rule[0];
    }
    if (settled(tallies, advice, precision, wanted)) break;
  }
  advice.figures = figures_of(open, tallies);
  return advice;
}

}  // namespace lumora::coach
