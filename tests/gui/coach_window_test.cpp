// The Coach window as a player meets it on a desktop (the test runs under
// Xvfb alone, and under openbox on a large and on a 1024x600 screen): it
// opens beside the table without covering it, inside the screen, and
// leaves the keyboard with the table, where a key still works the panel;
// Ctrl+Tab moves the keyboard into it and back.
#include <QGuiApplication>
#include <QListWidget>
#include <QProcess>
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
    QVERIFY(QGuiApplication::platformName() == QLatin1String("xcb"));
    f.open();
    f.ticks(16);
    f.window->activateWindow();
    QVERIFY(has_the_keyboard(*f.window));
  }

  void opensBesideTheTableAndLeavesItTheKeyboard() {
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
