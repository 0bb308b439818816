// The real main window in a fresh program directory, with its timer held so
// that a test drives the ticks itself.
#pragma once

#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "shell/qt/main_window.h"

namespace lumora::testing {

struct WindowFixture {
  QTemporaryDir dir;
  std::unique_ptr<MainWindow> window;
  std::vector<std::string> boxes;

  void open() {
    window = std::make_unique<MainWindow>(std::filesystem::path(dir.path().toStdString()));
    window->message_box_hook = [this](const std::string& text, const std::string&) {
      boxes.push_back(text);
    };
    window->start();
    window->timer().stop();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) window->tick();
  }
  Game& game() { return window->game(); }
  // The table as the player sees it now.
  QImage screen() { return window->table().grab().toImage(); }
  QPoint centre_of(SlotId id) { return window->table().slot_rect(id).center().toPoint(); }
};

// Whether the picture of a slot on the screen is exactly the sheet's cell.
inline bool shows_cell(WindowFixture& f, SlotId id, Sheet sheet, int cell) {
  QImage shot = f.screen();
  QRect r = f.window->table().slot_rect(id).toRect();
  QImage expected = f.window->table().cell_pixmap(sheet, cell).toImage().convertToFormat(
      QImage::Format_RGB32);
  QImage seen = shot.copy(r).convertToFormat(QImage::Format_RGB32);
  return seen.size() == expected.size() && seen == expected;
}

}  // namespace lumora::testing
