// The menus from the keyboard alone, in the real window: F10, Alt+O,
// Alt+C and Alt+H open the menus, the arrows reach every item, Enter chooses it; after
// a won game Restart Game is reached the same way. A menu's letter shows
// only while Alt is held.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStyle>

#include "table/key_list.h"
#include "window_fixture.h"

using namespace lumora;
using namespace lumora::testing;

class MenuKeysTest : public QObject {
  Q_OBJECT

  WindowFixture f;

  QMenu* menu(const QString& caption) {
    for (QAction* a : f.window->menuBar()->actions()) {
      if (QString(a->text()).remove(QLatin1Char('&')) == caption) return a->menu();
    }
    return nullptr;
  }
  QMenu* open_menu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
  // Closes whatever menu is open, as Esc does.
  void close_menus() {
    while (QMenu* m = open_menu()) m->close();
  }
  // The items the arrows go through from the one lit (a menu opened from
  // the keyboard lights its first item), until they come round.
  QStringList walk_down(QMenu* m) {
    QStringList seen;
    if (m->activeAction()) seen << m->activeAction()->objectName();
    for (int i = 0; i < 20; ++i) {
      QTest::keyClick(m, Qt::Key_Down);
      QAction* a = m->activeAction();
      if (!a || (!seen.isEmpty() && a->objectName() == seen.first())) break;
      seen << a->objectName();
    }
    return seen;
  }

 private slots:
  void initTestCase() {
    f.open();
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
  }
  void cleanup() { close_menus(); }

  // The function keys, Ctrl+Tab and Del of the game's key list are the
  // window's own shortcuts, and the window has no shortcut the list leaves
  // out.
  void theShortcutsAreTheKeyList() {
    QStringList listed, shortcuts;
    for (const KeyHelp& k : key_list()) {
      const QString keys = QString::fromUtf8(k.keys.data(), qsizetype(k.keys.size()));
      // One key that is no character (the digits and "1 to 5" are the
      // table's, Alt and a letter the menu bar's).
      const QKeySequence sequence(keys);
      if (sequence.count() == 1 && sequence[0].key() >= Qt::Key_Escape &&
          sequence[0].key() != Qt::Key_unknown)
        listed << sequence.toString();
    }
    for (QAction* a : f.window->findChildren<QAction*>())
      if (!a->shortcut().isEmpty()) shortcuts << a->shortcut().toString();
    for (QShortcut* s : f.window->findChildren<QShortcut*>())
      if (!s->key().isEmpty()) shortcuts << s->key().toString();
    listed.removeAll(QStringLiteral("Esc"));  // the window's own key, not a shortcut
    listed.removeAll(QStringLiteral("Tab"));  // moves the focus in Statistics
    listed.sort();
    shortcuts.sort();
    shortcuts.removeDuplicates();
    QCOMPARE(shortcuts, listed);
  }

  void theCaptionsReadAsBefore() {
    QStringList shown;
    for (QAction* a : f.window->menuBar()->actions()) shown << QString(a->text()).remove('&');
    QCOMPARE(shown, (QStringList{"Options", "Coach", "Help"}));
  }

  void f10OpensTheFirstMenuAndTheArrowsReachEveryItem() {
    QTest::keyClick(f.window.get(), Qt::Key_F10);
    QTRY_COMPARE(open_menu(), menu("Options"));
    QCOMPARE(walk_down(open_menu()),
             (QStringList{"play", "pause", "stop", "silent", "full_screen", "auto_full_screen",
                          "exit_full_screen_at_end", "restart", "exit"}));
    // Right goes on to the next menus, whose items are all reached too.
    QTest::keyClick(open_menu(), Qt::Key_Right);
    QTRY_COMPARE(open_menu(), menu("Coach"));
    QCOMPARE(walk_down(open_menu()), (QStringList{"hint", "coach", "demo"}));
    QTest::keyClick(open_menu(), Qt::Key_Right);
    QTRY_COMPARE(open_menu(), menu("Help"));
    QCOMPARE(walk_down(open_menu()), (QStringList{"how_to_play", "statistics", "about"}));
  }

  void enterChoosesAnItem() {
    QVERIFY(f.window->action("play")->isChecked());
    QTest::keyClick(f.window.get(), Qt::Key_F10);
    QTRY_VERIFY(open_menu());
    QTest::keyClick(open_menu(), Qt::Key_Down);
    QTest::keyClick(open_menu(), Qt::Key_Down);
    QCOMPARE(open_menu()->activeAction()->objectName(), QStringLiteral("pause"));
    QTest::keyClick(open_menu(), Qt::Key_Return);
    QTRY_VERIFY(!open_menu());
    QVERIFY(f.window->action("pause")->isChecked());
    QVERIFY(!f.window->action("play")->isChecked());
  }

  void altOOpensOptions() {
    QTest::keyClick(f.window.get(), Qt::Key_O, Qt::AltModifier);
    QTRY_COMPARE(open_menu(), menu("Options"));
    QCOMPARE(open_menu()->activeAction()->objectName(), QStringLiteral("play"));
    QTest::keyClick(open_menu(), Qt::Key_Return);  // Play Video
    QTRY_VERIFY(!open_menu());
    QVERIFY(f.window->action("play")->isChecked());
  }

  void altCOpensCoach() {
    QTest::keyClick(f.window.get(), Qt::Key_C, Qt::AltModifier);
    QTRY_COMPARE(open_menu(), menu("Coach"));
    QCOMPARE(open_menu()->activeAction()->objectName(), QStringLiteral("hint"));
  }

  void altHOpensHelpAndEnterOpensStatistics() {
    QTest::keyClick(f.window.get(), Qt::Key_H, Qt::AltModifier);
    QTRY_COMPARE(open_menu(), menu("Help"));
    QCOMPARE(open_menu()->activeAction()->objectName(), QStringLiteral("how_to_play"));
    QTest::keyClick(open_menu(), Qt::Key_Down);
    QCOMPARE(open_menu()->activeAction()->objectName(), QStringLiteral("statistics"));
    QTest::keyClick(open_menu(), Qt::Key_Return);
    QTRY_VERIFY(f.window->help().statistics_window &&
                f.window->help().statistics_window->isVisible());
    f.window->help().statistics_window->close();
  }

  void theLetterShowsOnlyWhileAltIsHeld() {
    QMenuBar* bar = f.window->menuBar();
    auto underlined = [bar] {
      return bar->style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, bar);
    };
    QCOMPARE(underlined(), 0);
    QTest::keyPress(f.window.get(), Qt::Key_Alt);
    QCOMPARE(underlined(), 1);
    QTest::keyRelease(f.window.get(), Qt::Key_Alt);
    QCOMPARE(underlined(), 0);
  }

  // After the last level the game waits for a restart; the keyboard alone
  // gets there.
  void restartGameAfterAWin() {
    Game won = f.game();
    won.arrange(Money{500, 0, 0}, 8);
    f.window->restore(won);
    for (int i = 0; i < 200 && f.game().phase() != Phase::GameWon; ++i) f.ticks(1);
    QCOMPARE(f.game().phase(), Phase::GameWon);
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));

    QTest::keyClick(f.window.get(), Qt::Key_O, Qt::AltModifier);
    QTRY_COMPARE(open_menu(), menu("Options"));
    for (int i = 0; i < 12 && open_menu()->activeAction()->objectName() != "restart"; ++i)
      QTest::keyClick(open_menu(), Qt::Key_Down);
    QCOMPARE(open_menu()->activeAction()->objectName(), QStringLiteral("restart"));
    QTest::keyClick(open_menu(), Qt::Key_Return);
    QTRY_VERIFY(!open_menu());
    QVERIFY(f.game().phase() != Phase::GameWon);
    QCOMPARE(f.game().level(), 0);
  }
};

QTEST_MAIN(MenuKeysTest)
#include "menu_keys_test.moc"
