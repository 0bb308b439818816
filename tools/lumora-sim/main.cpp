// lumora-sim: plays complete games of the real game against a random player
// and says what happened; with --trace, every tick of them.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "cards/card_text.h"
#include "self_play.h"

namespace {

void usage() {
  std::fprintf(stderr, "usage: lumora-sim --games N --seed S [--trace] [--check]\n");
}

bool parse_number(const char* text, long long min, long long& out) {
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || v < min) return false;
  out = v;
  return true;
}

void print_trace_line(const lumora::sim::TickTrace& t) {
  const auto& r = *t.rec;
  std::printf("%d\t%s\t%d\t%d\t%d\t%d\t%s\t%s\t%s\t%s\t", t.ticks, phase_name(r.phase), r.pot,
              r.player_money, r.opponent_money, r.level, t.table->message.caption.c_str(),
              lumora::hand_text(r.player_rank, r.player_suit).c_str(),
              lumora::hand_text(r.opponent_rank, r.opponent_suit).c_str(), t.answer.c_str());
  for (std::size_t i = 0; i < t.drawn.size(); ++i) {
    std::printf(i ? ",%.17g" : "%.17g", t.drawn[i]);
  }
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  long long games = -1, seed = -1;
  bool trace = false, check = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--games") && i + 1 < argc) {
      if (!parse_number(argv[++i], 1, games)) return usage(), 2;
    } else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) {
      if (!parse_number(argv[++i], 0, seed)) return usage(), 2;
    } else if (!std::strcmp(argv[i], "--trace")) {
      trace = true;
    } else if (!std::strcmp(argv[i], "--check")) {
      check = true;
    } else {
      return usage(), 2;
    }
  }
  if (games < 1 || seed < 0) return usage(), 2;

  lumora::sim::SelfPlay play(static_cast<std::uint64_t>(seed));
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
  std::printf("games %lld: won %lld, lost %lld\n", games, s.games_won, s.games_lost);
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
  return play.faults().empty() ? 0 : 1;
}
