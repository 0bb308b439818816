// lumora-sim: plays complete games of the real game against a random player
// and says what happened; with --trace, every tick of them.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <string>

#include "cards/card_text.h"
#include "self_play.h"

namespace {

// Printed on standard error for an unknown option, an option with no value after it, or a wrong
// mix of --games, --hands and --seed; each caller then exits with 2.
void usage() {
  std::fprintf(
      stderr,
      "usage: lumora-sim (--games N | --hands N) --seed S [--player random|caller|coach|seer]"
      " [--trace] [--check]\n");
}

// A whole number from `min` to `max`, written in decimal digits alone: no
// sign, blank or other character, and nothing the program cannot hold.
bool parse_number(const char* text, unsigned long long min, unsigned long long max,
                  unsigned long long& out) {
  // strtoull would skip leading blanks and take a sign, turning "-1" into the largest value, so
  // the first character must already be a digit.
  if (*text < '0' || *text > '9') return false;
  char* end = nullptr;
  // strtoull reports overflow only by setting errno to ERANGE, so errno is cleared first; a number
  // past the largest unsigned long long is refused.
  errno = 0;
  unsigned long long v = std::strtoull(text, &end, 10);
  // The number must end the text: "12x" stops at 'x' and is refused. "0" is refused for --games
  // because its minimum is 1.
  if (errno != 0 || *end != '\0' || v < min || v > max) return false;
  out = v;
  return true;
}

// Returns the exit status for a bad command line, so a caller can return the call itself.
int refuse(const char* option, const char* text, unsigned long long min, unsigned long long max) {
  std::fprintf(stderr, "lumora-sim: %s must be a whole number from %llu to %llu, not \"%s\"\n",
               option, min, max, text);
  return 2;
}

// One tab-separated row per tick, in the columns of the header printed in main.
void print_trace_line(const lumora::sim::TickTrace& t) {
  const lumora::Game& g = *t.game;
  const lumora::Money& m = g.money();
  std::printf("%d\t%s\t%d\t%d\t%d\t%d\t%s\t%s\t%s\t%s\t", t.ticks, g.phase_name().c_str(), m.pot,
              m.player, m.opponent, g.level(), g.table().message.c_str(),
              lumora::hand_text(g.hand(lumora::Side::Player)).c_str(),
              lumora::hand_text(g.hand(lumora::Side::Opponent)).c_str(), t.answer.c_str());
  for (std::size_t i = 0; i < t.drawn.size(); ++i) {
    // No comma comes before the first number, and a tick that drew nothing leaves the last column
    // empty. %.17g gives enough digits for each double to read back exactly.
    std::printf(i ? ",%.17g" : "%.17g", t.drawn[i]);
  }
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  // Both counts are later cast to int or long long, so both are capped at the largest int. The
  // seed may be any 64-bit value.
  constexpr unsigned long long kMostGames = std::numeric_limits<int>::max();
  constexpr unsigned long long kMostSeed = std::numeric_limits<std::uint64_t>::max();
  unsigned long long games = 0, hands = 0, seed = 0;
  bool have_games = false, have_hands = false, have_seed = false;
  lumora::sim::Strategy player = lumora::sim::Strategy::Random;
  bool trace = false, check = false;
  for (int i = 1; i < argc; ++i) {
    // An option that is the last argument has no value, so it falls through to the usage error.
    if (!std::strcmp(argv[i], "--games") && i + 1 < argc) {
      const char* text = argv[++i];
      if (!parse_number(text, 1, kMostGames, games)) return refuse("--games", text, 1, kMostGames);
      have_games = true;
    } else if (!std::strcmp(argv[i], "--hands") && i + 1 < argc) {
      const char* text = argv[++i];
      if (!parse_number(text, 1, kMostGames, hands)) return refuse("--hands", text, 1, kMostGames);
      have_hands = true;
    } else if (!std::strcmp(argv[i], "--player") && i + 1 < argc) {
      const char* name = argv[++i];
      if (!std::strcmp(name, "random")) {
        player = lumora::sim::Strategy::Random;
      } else if (!std::strcmp(name, "caller")) {
        player = lumora::sim::Strategy::Caller;
      } else if (!std::strcmp(name, "coach")) {
        player = lumora::sim::Strategy::Coach;
      } else if (!std::strcmp(name, "seer")) {
        player = lumora::sim::Strategy::Seer;
      } else {
        std::fprintf(stderr,
                     "lumora-sim: --player must be random, caller, coach or seer, not \"%s\"\n",
                     name);
        return 2;
      }
    } else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) {
      const char* text = argv[++i];
      if (!parse_number(text, 0, kMostSeed, seed)) return refuse("--seed", text, 0, kMostSeed);
      have_seed = true;
    } else if (!std::strcmp(argv[i], "--trace")) {
      trace = true;
    } else if (!std::strcmp(argv[i], "--check")) {
      check = true;
    } else {
      // The comma operator prints the usage and then returns 2.
      return usage(), 2;
    }
  }
  // Exactly one of --games and --hands is required, so equal flags catch both "neither" and
  // "both". A seed is always required.
  if (have_games == have_hands || !have_seed) return usage(), 2;

  lumora::sim::SelfPlay play(seed, player);
  play.check_every_tick = check;
  if (trace) {
    std::printf(
        "tick\tphase\tpot\tplayer_money\topponent_money\tlevel\tLabel1\tplayer_cards\t"
        "opponent_cards\tanswer\tdraws\n");
    // step records the numbers a tick draws only while on_tick is set, so they are gathered only
    // with --trace.
    play.on_tick = print_trace_line;
  }
  // Processor time of this process: the figure does not depend on what else
  // the machine is doing.
  std::clock_t start = std::clock();
  if (have_games) {
    play.play_games(static_cast<int>(games));
  } else {
    play.play_hands(static_cast<long long>(hands));
  }
  double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;

  const auto& s = play.summary();
  std::printf("games %lld: won %lld, lost %lld\n", s.games_won + s.games_lost, s.games_won,
              s.games_lost);
  std::printf("hands %lld in %lld ticks\n", s.hands, s.ticks);
  std::printf("folds: player %lld, opponent %lld; both stayed %lld\n", s.player_folds,
              s.opponent_folds, s.both_stayed);
  std::printf("showdowns won: player %lld, opponent %lld\n", s.showdowns_won_by_player,
              s.showdowns_won_by_opponent);
  std::printf("highest level reached (games):");
  for (const auto& [level, n] : s.highest_level) std::printf(" %d:%lld", level, n);
  std::printf("\n");
  // The mean and its 95 % interval come from running sums: variance is the mean of squares minus
  // the squared mean, floored at zero against rounding, and the half-width is 1.96 times the root
  // of variance over n. For 100 hands with sum 50 and squares 2500 this gives 0.5 +- 0.975.
  if (s.hands_ended > 0) {
    double n = static_cast<double>(s.hands_ended);
    double mean = s.money_won / n;
    double var = std::max(0.0, s.money_won_squares / n - mean * mean);
    std::printf("money won per hand: %.3f +- %.3f (95 %%, %lld hands)\n", mean,
                1.96 * std::sqrt(var / n), s.hands_ended);
  }
  // Hands per won game is printed as 0.0 when no game was won, so nothing is divided by zero.
  std::printf("levels cleared: %lld; hands per won game: %.1f\n", s.levels_cleared,
              s.games_won > 0 ? static_cast<double>(s.hands_in_won_games) / s.games_won : 0.0);
  // Only the coach and seer players count free stays, so this line never appears for the random or
  // caller players.
  if (s.free_stays > 0) {
    std::printf("free stays: %lld, of which the coach folded %lld\n", s.free_stays,
                s.free_stays_folded);
  }
  // check adds at most 20 faults, and only when --check is given.
  for (const auto& f : play.faults()) std::printf("FAULT %s\n", f.c_str());
  std::printf("hands per second (one core): %.0f\n", seconds > 0 ? s.hands / seconds : 0.0);
  // fflush fails when buffered output cannot be written, and ferror also catches an earlier write
  // that failed.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "lumora-sim: standard output could not be written\n");
    return 3;
  }
  // Exit status 1 means that --check found at least one fault.
  return play.faults().empty() ? 0 : 1;
}
