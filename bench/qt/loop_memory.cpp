// What a player keeps after many passes of a looping file, or after many
// changes of file: the resident memory every ten passes or changes. The
// passes are made short by seeking near the end of each one.
// Usage: loop_memory video|music <file> <passes> [second file: change files
// every half second instead]
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "bench_window.h"
#include "media/qt/gstreamer_player.h"

using lumora::GstreamerPlayer;
using lumora::bench::resident_mb;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 4) {
    std::fprintf(stderr, "usage: loop_memory video|music <file> <passes> [second file]\n");
    return 2;
  }
  const bool video = QByteArray(argv[1]) == "video";
  const int count = std::atoi(argv[3]);
  GstreamerPlayer player(video ? GstreamerPlayer::Kind::Video : GstreamerPlayer::Kind::Audio);
  player.set_loop(true);
  player.set_url(argv[2]);
  auto report = [&](int n) {
    if (n % 10 == 0) {
      std::printf("%4d  %6.1f MB  (gapless passes %d, errors %d)\n", n, resident_mb(),
                  player.gapless_passes(), player.errors());
      std::fflush(stdout);
    }
    if (n >= count) app.quit();
  };
  QTimer timer;
  int changes = 0, sought_in_pass = -1;
  if (argc > 4) {
    QObject::connect(&timer, &QTimer::timeout, [&] {
      player.set_url(argv[++changes % 2 ? 4 : 2]);
      report(changes);
    });
    timer.start(500);
  } else {
    QObject::connect(&timer, &QTimer::timeout, [&] {
      if (player.duration() <= 0 || sought_in_pass == player.passes_ended()) return;
      sought_in_pass = player.passes_ended();
      player.seek(player.duration() - 700);
    });
    timer.start(100);
    QObject::connect(&player, &GstreamerPlayer::ended, [&] { report(player.passes_ended()); });
  }
  return app.exec();
}
