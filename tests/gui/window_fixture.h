// The real main window in a fresh program directory, with its timer held so
// that a test drives the ticks itself.
#pragma once

#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"

namespace lumora::testing {

struct WindowFixture {
  QTemporaryDir dir;
  std::unique_ptr<MainWindow> window;
  std::vector<std::string> boxes;

  void open() {
    window = std::make_unique<MainWindow>(
        FileLocations::all_in(std::filesystem::path(dir.path().toStdString())));
    window->set_statistics_file(
        std::filesystem::path(dir.filePath("statistics.cfg").toStdString()));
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

// Whether a slot on the screen shows the sheet's cell: the same picture,
// allowing for the smoothing of a slot that does not fall on whole pixels.
inline bool shows_cell(WindowFixture& f, SlotId id, Sheet sheet, int cell) {
  QImage shot = f.screen().convertToFormat(QImage::Format_RGB32);
  QRectF exact = f.window->table().slot_rect(id);
  QRect r = exact.toAlignedRect().intersected(shot.rect()).adjusted(1, 1, -1, -1);
  QImage expected(shot.size(), QImage::Format_RGB32);
  expected.fill(Qt::black);
  {
    QPainter p(&expected);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(exact, f.window->table().cell_pixmap(sheet, cell), QRectF());
  }
  long long diff = 0;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) {
      QRgb a = shot.pixel(x, y), b = expected.pixel(x, y);
      diff += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
              std::abs(qBlue(a) - qBlue(b));
    }
  }
  return diff <= 3LL * r.width() * r.height() * 4;  // a mean of 4 per channel
}

}  // namespace lumora::testing
