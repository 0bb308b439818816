// The full-screen clip on whatever the window system is (the tests run it
// under Xvfb alone, under Xvfb with a window manager, and under a headless
// Wayland compositor): every time it opens, however it is opened, the
// window covers the whole output, the clip as large as fits in its own
// shape, centred, with black bars on the sides left over, no other window
// of the program's appears, and a key closes it.
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>

#include "window_fixture.h"

using namespace lumora;
using namespace lumora::testing;

namespace {

bool on_x() {
  return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Runs a program to its end and gives what it printed.
QString output_of(const QString& program, const QStringList& arguments) {
  QProcess p;
  p.start(program, arguments);
  if (!p.waitForFinished(10000)) return QStringLiteral("(did not finish)");
  return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// Windows on the X server of GStreamer's own making (its video sinks name
// their windows' class so): there must never be any.
QString gstreamer_windows() {
  return output_of(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--class"),
                                               QStringLiteral("GStreamer")});
}

// Whether the window has the keyboard, as the X server sees it (waiting a
// moment for a window manager to give it): under X the keys the player
// types go there.
bool has_the_keyboard(QWidget& w) {
  if (!on_x()) return true;
  const QString id = QString::number(w.winId());
  return QTest::qWaitFor(
      [&] {
        return output_of(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}) == id;
      },
      5000);
}

// A key as the player types it: under X through the server to whichever
// window has the keyboard, so a window that lost the focus does not hear
// it. A headless compositor has no keyboard to give any window: there the
// key goes to the widget, and the menu's key is its command.
void type_key(QWidget& w, Qt::Key key, const char* x_name) {
  if (on_x()) {
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("key"), QString::fromLatin1(x_name)});
  } else if (auto* window = qobject_cast<MainWindow*>(&w); window && key == Qt::Key_F7) {
    window->action("full_screen")->trigger();
  } else {
    QTest::keyClick(&w, key);
  }
}

}  // namespace

// The checks of one opening, which end the test at their first failure.
#define OPENED_AND_CLOSED(w, frames)        \
  do {                                      \
    check_clip_on_the_screen(w, frames);    \
    if (QTest::currentTestFailed()) return; \
    close_with_space(w);                    \
    if (QTest::currentTestFailed()) return; \
  } while (false)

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

  // The window is up, covers the output and shows the clip centred with
  // black bars, drawn where the player sees it; no window of GStreamer's
  // own anywhere.
  void check_clip_on_the_screen(FullScreenWindow& w, int frames_before) {
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(f.game().full_screen_up());
    QVERIFY(QTest::qWaitFor(
        [&] { return f.window->fullscreen_video().frames_seen() > frames_before; }, 15000));
    const QRect output = w.screen()->geometry();
    // The compositor answers the request for full screen with a new size.
    QTRY_COMPARE_WITH_TIMEOUT(w.size(), output.size(), 5000);
    QVERIFY(w.windowState().testFlag(Qt::WindowFullScreen));
    if (on_x()) QCOMPARE(w.geometry(), output);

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
    if (on_x()) QVERIFY(w.drawn_by_gstreamer());
    // The bars: black across the two sides the picture leaves over, from
    // the top of the screen to its bottom (a window drawn over them, such
    // as one of GStreamer's own at the corner, shows here).
    const bool sides = picture.width() < area.width();
    QVERIFY(sides || picture.height() < area.height());
    for (int i = 0; i < (sides ? area.height() : area.width()); i += 9) {
      QPoint a = sides ? QPoint(picture.left() / 2, i) : QPoint(i, picture.top() / 2);
      QPoint b = sides ? QPoint((picture.right() + area.right()) / 2, i)
                       : QPoint(i, (picture.bottom() + area.bottom()) / 2);
      QVERIFY2(qGray(shot.pixel(a)) == 0, qPrintable(QString::number(i)));
      QVERIFY2(qGray(shot.pixel(b)) == 0, qPrintable(QString::number(i)));
    }
    if (on_x()) QCOMPARE(gstreamer_windows(), QString());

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
  }

  // Space, typed as the player types it, closes the window and the game
  // goes on.
  void close_with_space(FullScreenWindow& w) {
    QVERIFY(has_the_keyboard(w));
    type_key(w, Qt::Key_Space, "space");
    QTRY_VERIFY_WITH_TIMEOUT(!w.isVisible(), 5000);
    QVERIFY(!f.game().full_screen_up());
    QVERIFY(!f.game().ended());
    if (on_x()) QCOMPARE(gstreamer_windows(), QString());
  }

 private slots:
  void initTestCase() {
    qInfo("window system: %s", qPrintable(QGuiApplication::platformName()));
    f.open();
    f.ticks(16);  // the first clip is loaded
  }

  // The three ways in, one after another in one run: the menu's key, the
  // media button, and a level won with "Auto Full Screen on Win" ticked.
  void opensRightEveryTime() {
    FullScreenWindow& w = f.window->fullscreen();
    GstreamerPlayer& clip = f.window->fullscreen_video();

    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    int frames = clip.frames_seen();
    QVERIFY(has_the_keyboard(*f.window));
    type_key(*f.window, Qt::Key_F7, "F7");
    QTRY_VERIFY(w.isVisible());
    OPENED_AND_CLOSED(w, frames);

    QVERIFY(has_the_keyboard(*f.window));
    frames = clip.frames_seen();
    QTest::mouseClick(&f.window->table(), Qt::LeftButton, {},
                      f.centre_of({SlotGroup::MediaButton, 4}));
    QTRY_VERIFY(w.isVisible());
    OPENED_AND_CLOSED(w, frames);

    f.window->action("auto_full_screen")->trigger();
    QVERIFY(f.game().table().menu.auto_full_screen);
    // Her money so far below nothing that the pot of this hand, which a
    // fold gives her, leaves it there: the next deal climbs one level.
    Game rich = f.game();
    rich.arrange(Money{300, -50, 0}, f.game().level());
    const int level = f.game().level();
    f.window->restore(rich);
    frames = clip.frames_seen();
    for (int i = 0; i < 200 && !f.game().full_screen_up(); ++i) {
      const PanelMode asked = f.game().panel_mode();
      if (asked == PanelMode::BetStayFold || asked == PanelMode::CallRaiseFold) {
        f.send(input::ActionButtonPressed{2});
        f.send(input::ActionButtonReleased{2});
      } else if (asked == PanelMode::Ok) {
        f.send(input::ActionButtonPressed{0});
        f.send(input::ActionButtonReleased{0});
      }
      f.ticks(1);
    }
    QCOMPARE(f.game().level(), level + 1);
    OPENED_AND_CLOSED(w, frames);
    f.window->action("auto_full_screen")->trigger();
  }

  void escClosesTheClipOnly() {
    f.window->action("full_screen")->trigger();
    FullScreenWindow& w = f.window->fullscreen();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    QVERIFY(!f.game().full_screen_up());
    QVERIFY(!f.game().ended());
  }

  void aLetterClosesItAgain() {
    f.window->action("full_screen")->trigger();
    FullScreenWindow& w = f.window->fullscreen();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_COMPARE_WITH_TIMEOUT(w.size(), w.screen()->geometry().size(), 5000);
    QTest::keyClick(&w, Qt::Key_A);
    QVERIFY(!w.isVisible());
    QVERIFY(!f.game().full_screen_up());
  }
};

QTEST_MAIN(FullScreenTest)
#include "fullscreen_test.moc"
