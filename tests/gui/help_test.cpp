// The Help menu: How to Play from F1 and from the menu, Statistics with its
// Reset, About Lumora.
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTextBrowser>

#include "window_fixture.h"

using namespace lumora;
using namespace lumora::testing;

class HelpTest : public QObject {
  Q_OBJECT

  WindowFixture f;

 private slots:
  void initTestCase() {
    f.open();
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
  }

  void helpComesAfterOptions() {
    QStringList menus;
    for (QAction* a : f.window->menuBar()->actions()) menus << a->text();
    QCOMPARE(menus, (QStringList{"Options", "Help"}));
    QMenu* help = f.window->menuBar()->findChild<QMenu*>("help_menu");
    QVERIFY(help);
    QStringList items, keys;
    for (QAction* a : help->actions()) {
      items << a->text();
      keys << a->shortcut().toString();
    }
    QCOMPARE(items, (QStringList{"How to Play", "Statistics", "About Lumora"}));
    QCOMPARE(keys, (QStringList{"F1", "", ""}));
  }

  void howToPlayOpensFromF1AndTheMenuAndCloses() {
    QTest::keyClick(f.window.get(), Qt::Key_F1);
    QPointer<HowToPlayWindow> w = f.window->help().how_to_play;
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QString text = w->findChild<QTextBrowser*>()->toPlainText();
    for (const char* part : {"ante of 5", "Straight flush", "hearts", "five-high straight",
                             "Level: 9", "Audio on/off", "Enter"}) {
      QVERIFY2(text.contains(QLatin1String(part)), part);
    }
    QTest::keyClick(w.data(), Qt::Key_Escape);
    QVERIFY(!w->isVisible());
    QVERIFY(!f.game().ended());  // Esc there closes the window only

    f.window->action("how_to_play")->trigger();
    QVERIFY(w->isVisible());  // the same window again
    w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close)->click();
    QVERIFY(!w->isVisible());
  }

  void statisticsShowTheCountsAndReset() {
    f.ticks(16);  // the first hand: a game played, level 1
    f.window->action("statistics")->trigger();
    StatisticsWindow* w = f.window->help().statistics_window;
    QVERIFY(w && w->isVisible());
    auto value = [&](const QString& caption) {
      for (QLabel* l : w->findChildren<QLabel*>()) {
        if (l->text() == caption + ":") return qobject_cast<QLabel*>(l->buddy())->text();
      }
      return QString("missing");
    };
    QCOMPARE(value("Games played"), QString("1"));
    QCOMPARE(value("Hands played"), QString("1"));
    QCOMPARE(value("Highest level reached"), QString("1"));
    QCOMPARE(w->findChild<QLabel*>("not_counted")->text(),
             QString("Games won and levels reached with the hidden mode on are not counted."));
    QString file = f.dir.filePath("statistics.cfg");
    QVERIFY(QFile::exists(file));
    w->findChild<QPushButton*>("reset")->click();
    QCOMPARE(value("Games played"), QString("0"));
    QCOMPARE(read_statistics_file(file.toStdString()), Statistics{});
    QVERIFY(!QFile::exists(f.dir.filePath("vpsetting.cfg")));  // the settings are not touched
    w->close();
  }

  void aboutNamesTheVersionAndLicence() {
    f.window->action("about")->trigger();
    AboutWindow* w = f.window->help().about;
    QVERIFY(w && w->isVisible());
    QString text = w->findChild<QLabel*>()->text();
    QVERIFY(text.contains("Lumora " + AboutWindow::version()));
    QVERIFY(AboutWindow::version().contains(QRegularExpression("^\\d+\\.\\d+\\.\\d+$")));
    QVERIFY(text.contains("GPL-3.0-or-later"));
    QVERIFY(text.contains("ffmpeg") && text.contains("sox"));
    w->close();
  }
};

QTEST_MAIN(HelpTest)
#include "help_test.moc"
