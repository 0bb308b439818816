// The game's memory over a long run: the real window with its clip and its
// music, idle at the table or with a level change every few seconds (a new
// game, whose first level shows a second later). Prints the resident memory
// every ten seconds and, at the end, the slope of a least-squares line
// through the samples after the first minute.
// Usage: media_soak <seconds> [level change every <ms>, 0 = never]
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench_window.h"

namespace {

// MB a minute, from (seconds, MB) samples.
double slope(const std::vector<std::pair<double, double>>& samples) {
  double n = samples.size(), sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (auto [x, y] : samples) {
    sx += x;
    sy += y;
    sxx += x * x;
    sxy += x * y;
  }
  double d = n * sxx - sx * sx;
  return d > 0 ? 60 * (n * sxy - sx * sy) / d : 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 600;
  const int change_ms = argc > 2 ? std::atoi(argv[2]) : 0;
  QTemporaryDir dir;
  auto shown = lumora::bench::window_in(dir);
  lumora::MainWindow& window = *shown;
  window.start();

  QElapsedTimer clock;
  clock.start();
  std::vector<std::pair<double, double>> samples;
  QTimer sampler;
  QObject::connect(&sampler, &QTimer::timeout, [&] {
    double t = clock.elapsed() / 1000.0, mb = lumora::bench::resident_mb();
    std::printf("%7.0f s  %7.1f MB\n", t, mb);
    std::fflush(stdout);
    if (t >= 60) samples.emplace_back(t, mb);
    if (t >= seconds) app.quit();
  });
  sampler.start(10000);

  // A new game: its title gives way to level 1 a second later, the clip and
  // the music written into their buffers and played from their start.
  QTimer changer;
  QObject::connect(&changer, &QTimer::timeout, [&] {
    window.send(lumora::input::MenuCommand{lumora::input::Command::Restart});
  });
  if (change_ms > 0) changer.start(change_ms);

  app.exec();
  std::printf("slope after the first minute: %.3f MB a minute (%zu samples)\n", slope(samples),
              samples.size());
  return 0;
}
