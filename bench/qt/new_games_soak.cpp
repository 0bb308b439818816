// The game's memory over many new games: the real window with its clip and
// its music, Restart Game chosen again and again, each new game played to
// its first level (the title's second, then clip 1 written and played) and
// left to run a moment. Prints the resident and the anonymous memory after
// the first new game, every tenth one and the last, and the growth from the
// first to the last. LUMORA_MALLOC_ARENAS=many leaves the C library's
// arenas as they are by default, to compare.
// Usage: new_games_soak [games, 100] [ms each game runs, 1500]
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstdlib>

#include "base/memory.h"
#include "bench_window.h"

int main(int argc, char** argv) {
  if (qgetenv("LUMORA_MALLOC_ARENAS") != "many")
    lumora::keep_malloc_arenas_few();  // as main() does
  QApplication app(argc, argv);
  const int games = argc > 1 ? std::atoi(argv[1]) : 100;
  const int run_ms = argc > 2 ? std::atoi(argv[2]) : 1500;
  QTemporaryDir dir;
  auto shown = lumora::bench::window_in(dir);
  lumora::MainWindow& window = *shown;
  window.start();
  window.timer().stop();
  if (!QTest::qWaitFor([&] { return !window.media_held(); }, 5000)) return 1;

  // One game to its first clip, the clip and the music given time to play.
  auto play_a_moment = [&] {
    for (int i = 0; i < 20 && window.game().level() == 0 && !window.game().table().title_visible;
         ++i)
      window.tick();
    for (int i = 0; i < 20 && window.game().table().title_visible; ++i) window.tick();
    QTest::qWait(run_ms);
  };
  play_a_moment();
  double first_rss = 0, first_anon = 0;
  for (int game = 1; game <= games; ++game) {
    window.send(lumora::input::MenuCommand{lumora::input::Command::Restart});
    play_a_moment();
    const double rss = lumora::bench::resident_mb(), anon = lumora::bench::status_mb("RssAnon:");
    if (game == 1) first_rss = rss, first_anon = anon;
    if (game == 1 || game % 10 == 0 || game == games) {
      std::printf("new game %3d: resident %6.1f MB, anonymous %6.1f MB\n", game, rss, anon);
      std::fflush(stdout);
    }
    if (game == games)
      std::printf("from the first new game to the last: resident %+.1f MB, anonymous %+.1f MB\n",
                  rss - first_rss, anon - first_anon);
  }
  return 0;
}
