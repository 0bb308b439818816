// The Coach window as a player meets it on a desktop (the test runs under
// Xvfb alone, and under openbox on a large and on a 1024x600 screen): it
// opens beside the table without covering it, inside the screen, and
// leaves the keyboard with the table, where a key still works the panel;
// Ctrl+Tab moves the keyboard into it and back. Under Wayland (weston, on a
// large and on a 1024x600 output) it is docked beside the table.
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QScreen>

#include "window_fixture.h"

using namespace lumora;
using namespace lumora::testing;

namespace {

QString x_focus() {
  QProcess p;
  p.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")});
  return p.waitForFinished(10000) ? QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed()
                                  : QString();
}

// The window the X server gives the keyboard to is this one.
bool has_the_keyboard(QWidget& w) {
  const QString id = QString::number(w.winId());
  return QTest::qWaitFor([&] { return x_focus() == id; }, 5000);
}

void type(const char* keys) {
  QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QString::fromLatin1(keys)});
}

}  // namespace

class CoachWindowTest : public QObject {
  Q_OBJECT

  WindowFixture f;

 private slots:
  void initTestCase() {
    f.open();
    f.ticks(16);
    f.window->activateWindow();
    if (!wayland()) QVERIFY(has_the_keyboard(*f.window));
  }

  static bool wayland() { return QGuiApplication::platformName().startsWith("wayland"); }

  // Under Wayland the compositor places windows (weston puts a dialog over
  // the window it belongs to): the Coach window is a panel docked at the
  // table's right inside the main window, which widens to hold it and
  // narrows again when it closes; opened and closed three times.
  void dockedBesideTheTableUnderWayland() {
    if (!wayland()) QSKIP("under Wayland only");
    for (int i = 0; i < 80 && f.game().panel_mode() != PanelMode::BetStayFold &&
                    f.game().panel_mode() != PanelMode::CallRaiseFold;
         ++i)
      f.ticks(1);
    TableWidget& table = f.window->table();
    const int narrow = f.window->width();
    const QRect screen = f.window->screen()->availableGeometry();
    for (int time = 1; time <= 3; ++time) {
      f.window->action("coach")->trigger();
      CoachWindow* coach = f.window->coach().window();
      QVERIFY(coach);
      QTRY_VERIFY(coach->isVisible());
      QVERIFY(!coach->isWindow());
      const QRect table_area(table.mapTo(f.window.get(), QPoint()), table.size());
      const QRect coach_area(coach->mapTo(f.window.get(), QPoint()), coach->size());
      qInfo("opening %d: screen %dx%d; window %dx%d; table %d,%d %dx%d; coach %d,%d %dx%d", time,
            screen.width(), screen.height(), f.window->width(), f.window->height(), table_area.x(),
            table_area.y(), table_area.width(), table_area.height(), coach_area.x(), coach_area.y(),
            coach_area.width(), coach_area.height());
      QVERIFY(!coach_area.intersects(table_area));
      QVERIFY(coach_area.left() >= table_area.right());
      QVERIFY(f.window->rect().contains(coach_area));
      QVERIFY(f.window->width() <= screen.width());
      QVERIFY(f.window->height() <= screen.height());
      QVERIFY(coach->choices()->width() >= 200);
      // The table kept the keyboard; Ctrl+Tab moves it into the panel and back.
      // (A headless weston has no keyboard to make a window active: the
      // window's own focus is what its keys would reach.)
      QTRY_COMPARE(f.window->focusWidget(), static_cast<QWidget*>(&table));
      // (Nor are its shortcuts live: Ctrl+Tab's own work is done here, its
      // key is tried under X.)
      f.window->coach().switch_keyboard();
      QTRY_COMPARE(f.window->focusWidget(), static_cast<QWidget*>(coach->choices()));
      f.window->coach().switch_keyboard();
      QTRY_COMPARE(f.window->focusWidget(), static_cast<QWidget*>(&table));
      if (time == 1 && qEnvironmentVariableIsSet("LUMORA_SCREENSHOT")) {
        QTest::qWait(1000);  // the compositor shows the widened window
        QProcess shooter;
        shooter.setWorkingDirectory(qEnvironmentVariable("LUMORA_SCREENSHOT"));
        shooter.start("weston-screenshooter", {});
        QVERIFY(QTest::qWaitFor([&] { return shooter.state() == QProcess::NotRunning; }, 10000));
      }
      // Its Close button closes it, and the window is the table's size again.
      coach->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close)->click();
      QTRY_VERIFY(!coach->isVisible());
      QTRY_COMPARE(f.window->width(), narrow);
      QTRY_COMPARE(f.window->focusWidget(), static_cast<QWidget*>(&table));
    }
  }

  void opensBesideTheTableAndLeavesItTheKeyboard() {
    if (wayland()) QSKIP("under X");
    // The panel asks for the first decision.
    for (int i = 0; i < 80 && f.game().panel_mode() != PanelMode::BetStayFold &&
                    f.game().panel_mode() != PanelMode::CallRaiseFold;
         ++i)
      f.ticks(1);
    const PanelMode asked = f.game().panel_mode();
    QVERIFY(asked == PanelMode::BetStayFold || asked == PanelMode::CallRaiseFold);

    f.window->action("coach")->trigger();
    CoachWindow* coach = f.window->coach().window();
    QVERIFY(coach && QTest::qWaitForWindowExposed(coach));
    const QRect screen = f.window->screen()->availableGeometry();
    qInfo("screen %dx%d; table %d,%d %dx%d; coach %d,%d %dx%d", screen.width(), screen.height(),
          f.window->frameGeometry().x(), f.window->frameGeometry().y(),
          f.window->frameGeometry().width(), f.window->frameGeometry().height(),
          coach->frameGeometry().x(), coach->frameGeometry().y(), coach->frameGeometry().width(),
          coach->frameGeometry().height());
    QTRY_VERIFY(!coach->frameGeometry().intersects(f.window->frameGeometry()));
    QVERIFY(screen.contains(coach->frameGeometry()));
    QVERIFY(screen.contains(f.window->frameGeometry()));

    // The keyboard stayed with the table: 3 there presses Fold.
    QVERIFY(has_the_keyboard(*f.window));
    type("3");
    QTRY_COMPARE(f.game().panel_mode(), PanelMode::Answered);

    // Ctrl+Tab into the window, where the choices have the keyboard, and back.
    type("ctrl+Tab");
    QVERIFY(has_the_keyboard(*coach));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(coach->choices()));
    type("ctrl+Tab");
    QVERIFY(has_the_keyboard(*f.window));
  }
};

QTEST_MAIN(CoachWindowTest)
#include "coach_window_test.moc"
