// How long the window's thread is busy when a level changes (the tick that shows a level) and
// when a game starts (most of it the music written into its buffer), with real files and
// real players. Prints the median and the worst of many runs.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench_window.h"

namespace {

void report(const char* what, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  std::printf("%-34s median %6.2f ms   worst %6.2f ms   (%zu runs)\n", what, ms[ms.size() / 2],
              ms.back(), ms.size());
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTemporaryDir dir;
  auto shown = lumora::bench::window_in(dir);
  lumora::MainWindow& window = *shown;
  window.start();
  window.timer().stop();
  for (int i = 0; i < lumora::kTitleTicksFirstGame; ++i) window.tick();

  // A new game, then the tick that ends its title and shows level 1: the
  // level clip written into its buffer and started.
  std::vector<double> level, restart;
  QElapsedTimer t;
  for (int run = 0; run < 40; ++run) {
    QCoreApplication::processEvents();
    t.start();
    window.send(lumora::input::MenuCommand{lumora::input::Command::Restart});
    restart.push_back(t.nsecsElapsed() / 1e6);
    for (int i = 1; i < lumora::kTitleTicksLaterGames; ++i) window.tick();
    QCoreApplication::processEvents();
    t.start();
    window.tick();
    level.push_back(t.nsecsElapsed() / 1e6);
  }
  report("level change (the tick that shows a level)", level);
  report("new game (Restart Game)", restart);
  return 0;
}
