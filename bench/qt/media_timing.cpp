// How long the window's thread is busy when a level changes (`show_level`) and
// when a game starts (most of it `write_audio_buffer`), with real files and
// real players. Prints the median and the worst of many runs.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/main_window.h"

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
  lumora::MainWindow window(
      lumora::FileLocations::all_in(std::filesystem::path(dir.path().toStdString())));
  window.message_box_hook = [](const std::string& text, const std::string&) {
    std::fprintf(stderr, "message: %s\n", text.c_str());
  };
  window.start();
  window.timer().stop();
  for (int i = 0; i < 16; ++i) window.tick();
  lumora::Game& game = window.game();

  std::vector<double> level, restart;
  QElapsedTimer t;
  for (int run = 0; run < 40; ++run) {
    QCoreApplication::processEvents();
    t.start();
    game.show_level(1 + run % 9);
    level.push_back(t.nsecsElapsed() / 1e6);
    QCoreApplication::processEvents();
    if (run % 4 == 0) {
      t.start();
      game.restart_game();
      restart.push_back(t.nsecsElapsed() / 1e6);
    }
  }
  report("level change (show_level)", level);
  report("new game (new_game)", restart);
  return 0;
}
