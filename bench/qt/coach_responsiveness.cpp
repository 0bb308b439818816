// The window's thread while the coach works: the game with the Coach window
// open and the Demo on for 30 s, real playback and all. A probe thread posts
// a queued call every 5 ms; each call measures how late it ran. Prints the
// worst and the median delay once the title has given way to the first
// level (the start-up is bench/playback's), how often the coach answered,
// and the peak memory of the process.
#include <sys/resource.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

#include "bench_window.h"

namespace {
constexpr double kGoalMs = 16;
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTemporaryDir dir;
  auto shown = lumora::bench::window_in(dir, false);
  lumora::MainWindow& window = *shown;
  std::vector<double> delays;
  lumora::bench::AnswerProbe probe;
  int advised = 0;
  QObject::connect(&window.coach(), &lumora::CoachMenu::adviceReady, [&] { ++advised; });

  QTimer::singleShot(0, &window, [&] {
    window.coach().open_window();
    window.coach().set_demo(true);
    probe.start(&window, [&](double late) {
      if (window.game().ticks() >= lumora::kTitleTicksFirstGame) delays.push_back(late);
    });
    QTimer::singleShot(30000, &window, [&] {
      probe.stop();
      app.exit(0);
    });
  });
  window.start();
  app.exec();

  std::sort(delays.begin(), delays.end());
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("coach's figures worked out: %d\n", advised);
  std::printf(
      "window's thread over 30 s with the coach at work: median %.2f ms, worst %.1f ms "
      "(goal: under %.0f ms)\n",
      delays.empty() ? 0 : delays[delays.size() / 2], delays.empty() ? 0 : delays.back(), kGoalMs);
  std::printf("peak memory: %.1f MB\n", usage.ru_maxrss / 1024.0);
  return !delays.empty() && delays.back() < kGoalMs ? 0 : 1;
}
