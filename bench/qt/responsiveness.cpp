// How soon the window's thread answers, over the first 20 s of a game with
// real playback: the start, the first clip (at 4 s), a level change (8 s),
// the full-screen window (11 s to 15 s) and back. A probe thread posts a
// queued call every 5 ms; each call measures how late it ran. Prints the
// worst delay of each stretch and fails when one reaches 100 ms.
// bench/responsiveness runs it with software OpenGL and no shader cache.
#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <map>
#include <string>

#include "bench_window.h"

namespace {

constexpr double kGoalMs = 100;

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTemporaryDir dir;
  auto shown = lumora::bench::window_in(dir);
  lumora::MainWindow& window = *shown;

  std::string stretch = "start";
  std::map<std::string, double> worst;  // by stretch, on the window's thread
  lumora::bench::AnswerProbe probe;

  auto at = [&](int ms, auto action) { QTimer::singleShot(ms, &window, action); };
  QTimer::singleShot(0, &window, [&] {
    probe.start(&window, [&](double late) {
      double& w = worst[stretch];
      if (late > w) w = late;
    });
    window.start();
    at(3900, [&] { stretch = "first clip"; });
    at(8000, [&] {
      stretch = "level change";
      // A new game, whose title gives way to level 1 a second later.
      window.send(lumora::input::MenuCommand{lumora::input::Command::Restart});
    });
    at(11000, [&] {
      stretch = "full screen";
      at(15000 - 11000, [&] {
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(&window.fullscreen(), &space);
        stretch = "back from full screen";
      });
      window.action("full_screen")->trigger();
    });
    at(20000, [&] {
      probe.stop();
      app.exit(0);
    });
  });
  app.exec();

  double overall = 0;
  for (const char* name :
       {"start", "first clip", "level change", "full screen", "back from full screen"}) {
    std::printf("%-24s worst answer %7.1f ms\n", name, worst[name]);
    overall = std::max(overall, worst[name]);
  }
  // (A full-screen clip that GStreamer draws onto the window itself hands
  // the window's thread its first picture only.)
  std::printf("pictures shown: %d in the window, %d full screen\n", window.video().frames_seen(),
              window.fullscreen_video().frames_seen());
  std::printf("worst answer of the window's thread over 20 s: %.1f ms (goal: under %.0f ms)\n",
              overall, kGoalMs);
  return overall < kGoalMs ? 0 : 1;
}
