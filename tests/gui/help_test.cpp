// The Help menu: How to Play from F1 and from the menu, Statistics with its
// Reset that asks first, About Lumora.
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>

#include "table/key_list.h"
#include "window_fixture.h"

using namespace lumora;
using namespace lumora::testing;

class HelpTest : public QObject {
  Q_OBJECT

  WindowFixture f;

  StatisticsWindow* open_statistics() {
    f.window->action("statistics")->trigger();
    return f.window->help().statistics_window;
  }
  QString value(StatisticsWindow* w, const QString& caption) {
    for (QLabel* l : w->findChildren<QLabel*>()) {
      if (l->text() == caption + ":") return qobject_cast<QLabel*>(l->buddy())->text();
    }
    return QString("missing");
  }

 private slots:
  void initTestCase() {
    f.open();
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
  }

  void helpComesAfterOptions() {
    QStringList menus;
    for (QAction* a : f.window->menuBar()->actions()) menus << QString(a->text()).remove('&');
    QCOMPARE(menus, (QStringList{"Options", "Coach", "Help"}));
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
    // Every key of the game's list, as the list says it.
    for (const KeyHelp& k : key_list()) {
      const QString line = QString::fromUtf8(k.keys.data(), qsizetype(k.keys.size())) + ": " +
                           QString::fromUtf8(k.does.data(), qsizetype(k.does.size()));
      QVERIFY2(text.contains(line), qPrintable(line));
    }
    // A document with a caret that has the keyboard: Down moves it a line,
    // Ctrl+Home back to the start, Tab on to Close.
    auto* rules = w->findChild<QTextBrowser*>();
    QTRY_COMPARE(QApplication::focusWidget(), rules);
    QCOMPARE(rules->textCursor().position(), 0);
    QTest::keyClick(rules, Qt::Key_Down);
    QTest::keyClick(rules, Qt::Key_Down);
    QVERIFY(rules->textCursor().blockNumber() > 0);
    QTest::keyClick(rules, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(rules->textCursor().position(), 0);
    QTest::keyClick(rules, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(),
             w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close));
    QTest::keyClick(w.data(), Qt::Key_Escape);
    QVERIFY(!w->isVisible());
    QVERIFY(!f.game().ended());  // Esc there closes the window only

    f.window->action("how_to_play")->trigger();
    QVERIFY(w->isVisible());  // the same window again
    w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close)->click();
    QVERIFY(!w->isVisible());
  }

  void statisticsShowTheCounts() {
    f.ticks(16);  // the first hand: a game played, level 1
    StatisticsWindow* w = open_statistics();
    QVERIFY(w && w->isVisible());
    QCOMPARE(value(w, "Games played"), QString("1"));
    QCOMPARE(value(w, "Hands played"), QString("1"));
    QCOMPARE(value(w, "Highest level reached"), QString("1"));
    // A screen reader reads them as the window opens.
    QVERIFY(w->accessibleDescription().startsWith("Games played: 1, Games won: 0, "));
    QVERIFY(w->accessibleDescription().contains("Highest level reached: 1"));
    QCOMPARE(w->findChild<QLabel*>("not_counted")->text(),
             QString("Games won and levels reached with the hidden mode on are not counted: it is "
                     "switched by a secret sequence of keys, and while it is on every hand wins "
                     "a level."));
    QVERIFY(QFile::exists(f.dir.filePath("statistics.cfg")));
    w->close();
  }

  // Enter in the window closes it: Close is the default button and has the
  // focus, Reset is not even pressed.
  void enterInStatisticsClosesWithoutAsking() {
    StatisticsWindow* w = open_statistics();
    auto* close = w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close);
    QVERIFY(close->isDefault());
    QCOMPARE(w->focusWidget(), close);
    QTest::keyClick(w->focusWidget(), Qt::Key_Return);
    QVERIFY(!w->isVisible());
    QVERIFY(!w->reset_box());
    QCOMPARE(value(w, "Games played"), QString("1"));
  }

  // Enter on Reset, once the keyboard is on it, presses Reset: it asks
  // first, and Enter there (Cancel) keeps every count and the window.
  void enterOnTheFocusedResetAsksFirst() {
    StatisticsWindow* w = open_statistics();
    auto* reset = w->findChild<QPushButton*>("reset");
    const Statistics before = f.window->statistics().counts();
    QTest::keyClick(w->focusWidget(), Qt::Key_Tab);
    QTRY_COMPARE(w->focusWidget(), reset);
    QTest::keyClick(reset, Qt::Key_Return);
    QTRY_VERIFY(w->reset_box() && w->reset_box()->isVisible());
    QTest::keyClick(w->reset_box(), Qt::Key_Return);  // its default: Cancel
    QTRY_VERIFY(!w->reset_box());
    QVERIFY(w->isVisible());
    QCOMPARE(f.window->statistics().counts(), before);
    w->close();
  }

  // Reset asks first; Cancel, its default, keeps every count.
  void resetThenCancelKeepsTheCounts() {
    StatisticsWindow* w = open_statistics();
    const Statistics before = f.window->statistics().counts();
    w->findChild<QPushButton*>("reset")->click();
    QMessageBox* box = w->reset_box();
    QVERIFY(box && box->isVisible());
    QCOMPARE(box->text(), QString("Reset all statistics?"));
    QStringList buttons;
    for (QAbstractButton* b : box->buttons()) buttons << b->text().remove('&');
    buttons.sort();
    QCOMPARE(buttons, (QStringList{"Cancel", "Reset"}));
    QCOMPARE(box->defaultButton()->text().remove('&'), QString("Cancel"));
    QTest::keyClick(box, Qt::Key_Return);  // the default: Cancel
    QTRY_VERIFY(!w->reset_box());
    QCOMPARE(f.window->statistics().counts(), before);
    QCOMPARE(value(w, "Games played"), QString("1"));
    w->findChild<QPushButton*>("reset")->click();
    QTest::keyClick(w->reset_box(), Qt::Key_Escape);
    QTRY_VERIFY(!w->reset_box());
    QCOMPARE(f.window->statistics().counts(), before);
    w->close();
  }

  void resetThenResetClearsTheCounts() {
    StatisticsWindow* w = open_statistics();
    QString file = f.dir.filePath("statistics.cfg");
    w->findChild<QPushButton*>("reset")->click();
    QMessageBox* box = w->reset_box();
    QVERIFY(box);
    for (QAbstractButton* b : box->buttons()) {
      if (b->text().remove('&') == "Reset") b->click();
    }
    QTRY_VERIFY(!w->reset_box());
    QCOMPARE(value(w, "Games played"), QString("0"));
    QCOMPARE(f.window->statistics().counts(), Statistics{});
    f.window->statistics().save_if_changed();
    QCOMPARE(read_statistics_file(file.toStdString()), Statistics{});
    QVERIFY(!QFile::exists(f.dir.filePath("vpsetting.cfg")));  // the settings are not touched
    w->close();
  }

  // About and How to Play tell the same of the levels, and what the level
  // label reads before the first clip is what the table shows.
  void aboutAndHelpSayTheSameOfTheLevels() {
    auto plain = [](QString text) {
      text.remove(QRegularExpression("<[^>]*>"));
      return text.simplified();
    };
    const QString same =
        "the game starts at level 1, and reaching level 9, eight levels up, wins the game";
    QVERIFY(plain(HowToPlayWindow::rules()).contains("There are nine levels: " + same));
    f.window->action("about")->trigger();
    QVERIFY(plain(f.window->help().about->findChild<QLabel*>()->text())
                .contains("nine levels: " + same));
    f.window->help().about->close();
    QVERIFY(plain(HowToPlayWindow::rules()).contains("the level label reads \"Level: 0\""));
    QCOMPARE(level_text(TableModel{}.level), std::string("Level: 0"));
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
