// The real main window in a fresh program directory, with its timer held so
// that a test drives the ticks itself.
#pragma once

#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "app/coach_window.h"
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
    window->answer_boxes_by(
        [this](const std::string& text, const std::string&) { boxes.push_back(text); });
    window->start();
    window->timer().stop();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // As at a real start, the media are free to start long before the
    // first clip: the title's ticks, which the tests drive, take seconds.
    QTRY_VERIFY(!window->media_held());
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) window->tick();
  }
  const Game& game() { return window->game(); }
  void send(const Input& in) { window->send(in); }
  void send_nothing() { window->send_nothing(); }
  // Answers the panel until the draw asks for the cards to change: a stake
  // of 5 where a bet is asked for (she never folds to it), a call where she
  // bet or raised. False when the hand ends first.
  bool play_to_the_draw(int limit = 200) {
    for (int i = 0; i < limit; ++i) {
      const Game& g = game();
      if (g.panel_mode() == PanelMode::Ok) return true;
      if (g.panel_mode() == PanelMode::BetStayFold) {
        send(input::ActionButtonPressed{0});
        send(input::ActionButtonReleased{0});
        send(input::StakeButtonPressed{0});
        send(input::StakeButtonReleased{0});
      } else if (g.panel_mode() == PanelMode::CallRaiseFold) {
        send(input::ActionButtonPressed{0});
        send(input::ActionButtonReleased{0});
      }
      if (g.phase() == Phase::WaitAfterNoShowdown) return false;
      ticks(1);
    }
    return false;
  }
  // The table as the player sees it now.
  QImage screen() { return window->table().grab().toImage(); }
  QPoint centre_of(SlotId id) { return window->table().slot_rect(id).center().toPoint(); }
};

// The full-screen window as the player sees it: under X GStreamer draws
// the clip onto the window itself, so the screen tells; elsewhere the
// window paints it.
inline QImage full_screen_shot(FullScreenWindow& w) {
  if (!w.drawn_by_gstreamer()) return w.grab().toImage();
  const QRect area = w.geometry();
  return w.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}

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
