// lumora-sim: plays complete games of the real game against a random player
// and says what happened; with --trace, every tick of them.
#include <cerrno>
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

void usage() {
  std::fprintf(stderr, "usage: lumora-sim --games N --seed S [--trace] [--check]\n");
}

// A whole number from `min` to `max`, written in decimal digits alone: no
// sign, blank or other character, and nothing the program cannot hold.
bool parse_number(const char* text, unsigned long long min, unsigned long long max,
                  unsigned long long& out) {
  if (*text < '0' || *text > '9') return false;
  char* end = nullptr;
  errno = 0;
  unsigned long long v = std::strtoull(text, &end, 10);
  if (errno != 0 || *end != '\0' || v < min || v > max) return false;
  out = v;
  return true;
}

int refuse(const char* option, const char* text, unsigned long long min, unsigned long long max) {
  std::fprintf(stderr, "lumora-sim: %s must be a whole number from %llu to %llu, not \"%s\"\n",
               option, min, max, text);
  return 2;
}

void print_trace_line(const lumora::sim::TickTrace& t) {
  const lumora::Game& g = *t.game;
  const lumora::Money& m = g.money();
  std::printf("%d\t%s\t%d\t%d\t%d\t%d\t%s\t%s\t%s\t%s\t", t.ticks, g.phase_name().c_str(), m.pot,
              m.player, m.opponent, g.level(), g.table().message.c_str(),
              lumora::hand_text(g.hand(lumora::Side::Player)).c_str(),
              lumora::hand_text(g.hand(lumora::Side::Opponent)).c_str(), t.answer.c_str());
  for (std::size_t i = 0; i < t.drawn.size(); ++i) {
    std::printf(i ? ",%.17g" : "%.17g", t.drawn[i]);
  }
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  constexpr unsigned long long kMostGames = std::numeric_limits<int>::max();
  constexpr unsigned long long kMostSeed = std::numeric_limits<std::uint64_t>::max();
  unsigned long long games = 0, seed = 0;
  bool have_games = false, have_seed = false;
  bool trace = false, check = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--games") && i + 1 < argc) {
      const char* text = argv[++i];
      if (!parse_number(text, 1, kMostGames, games)) return refuse("--games", text, 1, kMostGames);
      have_games = true;
    } else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) {
      const char* text = argv[++i];
      if (!parse_number(text, 0, kMostSeed, seed)) return refuse("--seed", text, 0, kMostSeed);
      have_seed = true;
    } else if (!std::strcmp(argv[i], "--trace")) {
      trace = true;
    } else if (!std::strcmp(argv[i], "--check")) {
      check = true;
    } else {
      return usage(), 2;
    }
  }
  if (!have_games || !have_seed) return usage(), 2;

  lumora::sim::SelfPlay play(seed);
  play.check_every_tick = check;
  if (trace) {
    std::printf(
        "tick\tphase\tpot\tplayer_money\topponent_money\tlevel\tLabel1\tplayer_cards\t"
        "opponent_cards\tanswer\tdraws\n");
    play.on_tick = print_trace_line;
  }
  // Processor time of this process: the figure does not depend on what else
  // the machine is doing.
  std::clock_t start = std::clock();
  play.play_games(static_cast<int>(games));
  double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;

  const auto& s = play.summary();
  std::printf("games %llu: won %lld, lost %lld\n", games, s.games_won, s.games_lost);
  std::printf("hands %lld in %lld ticks\n", s.hands, s.ticks);
  std::printf("folds: player %lld, opponent %lld; both stayed %lld\n", s.player_folds,
              s.opponent_folds, s.both_stayed);
  std::printf("showdowns won: player %lld, opponent %lld\n", s.showdowns_won_by_player,
              s.showdowns_won_by_opponent);
  std::printf("highest level reached (games):");
  for (const auto& [level, n] : s.highest_level) std::printf(" %d:%lld", level, n);
  std::printf("\n");
  for (const auto& f : play.faults()) std::printf("FAULT %s\n", f.c_str());
  std::printf("hands per second (one core): %.0f\n", seconds > 0 ? s.hands / seconds : 0.0);
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "lumora-sim: standard output could not be written\n");
    return 3;
  }
  return play.faults().empty() ? 0 : 1;
}
