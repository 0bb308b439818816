// The full-screen clip on whatever the window system is (the tests run it
// under Xvfb and under a headless Wayland compositor): the window covers
// the whole output, the clip as large as fits in its own shape, centred,
// with black bars on the sides left over; Esc and a letter close it.
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>

#include "window_fixture.h"

using namespace lumora;
using namespace lumora::testing;

class FullScreenTest : public QObject {
  Q_OBJECT

  WindowFixture f;

  // The whole output as weston shows it (its screenshooter, allowed by
  // weston's --debug).
  static QImage compositor_screenshot() {
    QTemporaryDir dir;
    QProcess shooter;
    shooter.setWorkingDirectory(dir.path());
    shooter.start("weston-screenshooter", {});
    // The window's own drawing goes on meanwhile.
    if (!QTest::qWaitFor([&] { return shooter.state() == QProcess::NotRunning; }, 10000) ||
        shooter.exitCode() != 0) {
      return {};
    }
    const QStringList shots = QDir(dir.path()).entryList({"*.png"});
    return shots.isEmpty() ? QImage() : QImage(dir.filePath(shots.first()));
  }

  FullScreenWindow& open_full_screen() {
    f.window->action("full_screen")->trigger();
    return f.window->fullscreen();
  }

 private slots:
  void initTestCase() {
    qInfo("window system: %s", qPrintable(QGuiApplication::platformName()));
    f.open();
    f.ticks(16);  // the first clip is loaded
  }

  void coversTheOutputWithTheClipCentred() {
    FullScreenWindow& w = open_full_screen();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(f.game().full_screen_up());
    QVERIFY(QTest::qWaitFor([&] { return f.window->fullscreen_video().frames_seen() > 0; }, 15000));
    const QRect output = w.screen()->geometry();
    // The compositor answers the request for full screen with a new size.
    QTRY_COMPARE_WITH_TIMEOUT(w.size(), output.size(), 5000);
    QVERIFY(w.windowState().testFlag(Qt::WindowFullScreen));
    if (QGuiApplication::platformName() == "xcb") QCOMPARE(w.geometry(), output);

    QTRY_VERIFY(!w.picture_rect().isEmpty());
    const QRect area = w.rect(), picture = w.picture_rect();
    QCOMPARE(picture.center(), area.center());
    QVERIFY(picture.width() == area.width() || picture.height() == area.height());
    QVERIFY(std::abs(picture.width() * 3 - picture.height() * 4) <= 4);  // the clip's 4:3
    QImage shot;
    auto take_shot = [&] {
      shot = full_screen_shot(w);
      for (int x = picture.left(); x < picture.right(); x += 5)
        if (qGray(shot.pixel(x, picture.center().y())) > 40) return true;
      return false;
    };
    QVERIFY(QTest::qWaitFor(take_shot, 10000));
    QCOMPARE(shot.size(), area.size() * shot.devicePixelRatio());
    if (QGuiApplication::platformName() == "xcb") QVERIFY(w.drawn_by_gstreamer());
    // The bars: black across the two sides the picture leaves over.
    const bool sides = picture.width() < area.width();
    QVERIFY(sides || picture.height() < area.height());
    for (int i = 0; i < (sides ? area.height() : area.width()); i += 9) {
      QPoint a = sides ? QPoint(picture.left() / 2, i) : QPoint(i, picture.top() / 2);
      QPoint b = sides ? QPoint((picture.right() + area.right()) / 2, i)
                       : QPoint(i, (picture.bottom() + area.bottom()) / 2);
      QCOMPARE(qGray(shot.pixel(a)), 0);
      QCOMPARE(qGray(shot.pixel(b)), 0);
    }

    if (QGuiApplication::platformName() == "wayland") {
      // What the compositor shows: the clip on black over the whole output,
      // its panel at the top covered too.
      // (Once the window's first picture has reached the screen.)
      QImage screen;
      auto clip_on_screen = [&] {
        screen = compositor_screenshot();
        if (screen.size() != output.size()) return false;
        for (int x = picture.left(); x < picture.right(); x += 5)
          if (qGray(screen.pixel(x, picture.center().y())) > 40) return true;
        return false;
      };
      QVERIFY(QTest::qWaitFor(clip_on_screen, 15000));
      for (int y = 0; y < screen.height(); y += 3) {
        QVERIFY2(qGray(screen.pixel(picture.left() / 2, y)) <= 2, qPrintable(QString::number(y)));
        QVERIFY(qGray(screen.pixel((picture.right() + screen.width()) / 2, y)) <= 2);
      }
    }

    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    QVERIFY(!f.game().full_screen_up());
    QVERIFY(!f.game().ended());  // Esc there closes the clip only
  }

  void aLetterClosesItAgain() {
    FullScreenWindow& w = open_full_screen();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_COMPARE_WITH_TIMEOUT(w.size(), w.screen()->geometry().size(), 5000);
    QTest::keyClick(&w, Qt::Key_A);
    QVERIFY(!w.isVisible());
    QVERIFY(!f.game().full_screen_up());
  }
};

QTEST_MAIN(FullScreenTest)
#include "fullscreen_test.moc"
