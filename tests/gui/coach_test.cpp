// The coach in the real window: Demo plays hands by itself until a key, its
// hands uncounted; Hint points at the coach's best choice and says so to
// screen readers; the Coach window lists the hand's moves in order.
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>

#include "table/qt/table_accessibility.h"
#include "table/table_description.h"
#include "window_fixture.h"

using namespace lumora;
using namespace lumora::testing;

class CoachTest : public QObject {
  Q_OBJECT

  // Ticks until the panel asks the player something.
  static bool tick_until_asked(WindowFixture& f, int limit = 80) {
    for (int i = 0; i < limit; ++i) {
      PanelMode m = f.game().panel_mode();
      if (m == PanelMode::BetStayFold || m == PanelMode::CallRaiseFold || m == PanelMode::Ok)
        return true;
      f.ticks(1);
    }
    return false;
  }
  // The coach's figures for the decision at hand, waited for.
  static bool advice_ready(CoachMenu& coach) {
    if (coach.advice()) return true;
    QSignalSpy ready(&coach, &CoachMenu::adviceReady);
    return ready.wait(20000) && coach.advice();
  }

 private slots:
  void demoPlaysAHandToItsEndUncountedUntilAKey() {
    WindowFixture f;
    f.open();
    CoachMenu& coach = f.window->coach();
    coach.set_demo(true);
    // Said, and shown in the title.
    QCOMPARE(last_spoken_line(f.window->table()), QLatin1String(CoachMenu::kDemoOn));
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Lumora (Demo)"));
    f.ticks(16);
    QVERIFY(f.window->action("demo")->isChecked());
    int decisions = 0;
    for (int i = 0; i < 400 && f.game().last_history().empty(); ++i) {
      PanelMode m = f.game().panel_mode();
      if (m == PanelMode::BetStayFold || m == PanelMode::CallRaiseFold || m == PanelMode::Ok) {
        QVERIFY(advice_ready(coach));
        coach.demo_step();
        ++decisions;
        QVERIFY(f.game().panel_mode() == PanelMode::Answered ||
                f.game().panel_mode() == PanelMode::None);
      }
      f.ticks(1);
    }
    QVERIFY(decisions > 0);
    const HandHistory& hand = f.game().last_history();
    QVERIFY(!hand.empty());
    const Move end = hand.back().move;
    QVERIFY(end == Move::TakesPot || end == Move::PotStays);
    QCOMPARE(f.window->statistics().counts().hands_played, 0);

    QTest::keyClick(f.window.get(), Qt::Key_A);
    QVERIFY(!coach.demo());
    QVERIFY(!f.window->action("demo")->isChecked());
    QCOMPARE(last_spoken_line(f.window->table()), QLatin1String(CoachMenu::kDemoOff));
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Lumora"));
  }

  // A lost game's box, as the player sees it, is closed by Demo itself a
  // step later, and the next game goes on; a key then ends Demo and is not
  // taken for anything else.
  void demoPlaysThroughALostGame() {
    WindowFixture f;
    f.open();
    f.window->answer_boxes_by(nullptr);
    CoachMenu& coach = f.window->coach();
    f.ticks(16);
    Game broke = f.game();
    // Lost at the next deal, whatever this hand brings: her money stays above a level's
    // worth, so the level does not settle first.
    broke.arrange(Money{-100, 1000, 0}, 1);
    f.window->restore(broke);
    coach.set_demo(true);
    for (int i = 0; i < 400 && !f.window->box(); ++i) {
      PanelMode m = f.game().panel_mode();
      if (m == PanelMode::BetStayFold || m == PanelMode::CallRaiseFold || m == PanelMode::Ok) {
        QVERIFY(advice_ready(coach));
        coach.demo_step();
      }
      f.ticks(1);
    }
    QVERIFY(f.window->box());
    QCOMPARE(f.window->box()->text(), QStringLiteral("You LOSE! GAME OVER."));
    QVERIFY(f.game().waiting());
    coach.demo_step();
    QTRY_VERIFY(!f.window->box());
    QVERIFY(coach.demo());
    QVERIFY(!f.game().waiting());
    QCOMPARE(f.game().money().player + f.game().money().pot / 2, 100);  // a new game
    QVERIFY(tick_until_asked(f));
    const PanelMode asked = f.game().panel_mode();
    QTest::keyClick(f.window.get(), Qt::Key_1);
    QVERIFY(!coach.demo());
    QCOMPARE(f.game().panel_mode(), asked);  // the key pressed nothing on the table
  }

  void hintPointsAtTheBestChoiceAndSaysIt() {
    WindowFixture f;
    f.open();
    CoachMenu& coach = f.window->coach();
    f.ticks(16);
    QVERIFY(tick_until_asked(f));
    f.window->action("hint")->trigger();
    QVERIFY(advice_ready(coach));
    const coach::Choice best = coach.advice()->figures.front().choice;
    QVERIFY(!f.window->table().hint().empty());
    QCOMPARE(coach.hint_text(), "Hint: " + coach::choice_text(best));
    QVERIFY(coach.hint_timer().isActive());
    QCOMPARE(coach.hint_timer().interval(), CoachMenu::kHintShown);
    SlotId first = f.window->table().hint().front();
    if (best.kind == coach::ChoiceKind::Change) {
      for (SlotId id : f.window->table().hint()) {
        QVERIFY(id.group == SlotGroup::ActionButton ||
                (id.group == SlotGroup::PlayerCard && best.change[id.index]));
      }
    } else {
      QCOMPARE(int(first.group), int(SlotGroup::ActionButton));
      int expected = best.kind == coach::ChoiceKind::Bet || best.kind == coach::ChoiceKind::Call ? 0
                     : best.kind == coach::ChoiceKind::Fold                                      ? 2
                                                            : 1;
      QCOMPARE(first.index, expected);
    }
    // Screen readers find it in the description of the place it points at.
    bool said = false;
    for (const TableControl& c : f.window->table().describe()) {
      said |= c.description.find(coach.hint_text()) != std::string::npos;
    }
    QVERIFY(said);
    coach.end_hint();
    QVERIFY(f.window->table().hint().empty());
  }

  // Bet (or Raise) pressed after a hint: the stakes are the figures the
  // same computation gave, not a fresh one that could name another stake,
  // and the hint moves on to the best stake's button.
  void theStakeComesFromTheSameFigures() {
    WindowFixture f;
    f.open();
    CoachMenu& coach = f.window->coach();
    f.ticks(16);
    QVERIFY(tick_until_asked(f));
    const PanelMode asked = f.game().panel_mode();
    QVERIFY(asked == PanelMode::BetStayFold || asked == PanelMode::CallRaiseFold);
    f.window->action("hint")->trigger();
    QVERIFY(advice_ready(coach));
    const coach::ChoiceKind kind =
        asked == PanelMode::BetStayFold ? coach::ChoiceKind::Bet : coach::ChoiceKind::Raise;
    std::vector<coach::Figure> stakes;
    for (const coach::Figure& fig : coach.advice()->figures)
      if (fig.choice.kind == kind) stakes.push_back(fig);
    QCOMPARE(int(stakes.size()), kStakeButtons);
    const int button = asked == PanelMode::BetStayFold ? 0 : 1;
    f.send(input::ActionButtonPressed{button});
    f.send(input::ActionButtonReleased{button});
    QCOMPARE(f.game().panel_mode(), PanelMode::Stake);
    QVERIFY(coach.advice());  // at once: nothing worked out anew
    const std::vector<coach::Figure>& now = coach.advice()->figures;
    QCOMPARE(int(now.size()), int(stakes.size()));
    for (std::size_t i = 0; i < now.size(); ++i) {
      QCOMPARE(now[i].choice.stake, stakes[i].choice.stake);
      QCOMPARE(now[i].money, stakes[i].money);
    }
    QCOMPARE(coach.hint_text(), "Hint: " + coach::choice_text(stakes.front().choice));
    QCOMPARE(f.window->table().hint().size(), std::size_t(1));
    QCOMPARE(int(f.window->table().hint().front().group), int(SlotGroup::StakeButton));
    QCOMPARE(f.window->table().hint().front().index, button_of_stake(stakes.front().choice.stake));
  }

  // In the draw the window lists the best eight of the 32 ways, every line
  // whole inside the list's width, and all of them when asked.
  void theDrawShowsTheBestEightThenAll() {
    WindowFixture f;
    f.open();
    CoachMenu& coach = f.window->coach();
    f.ticks(16);
    QVERIFY(f.play_to_the_draw());
    QCOMPARE(f.game().panel_mode(), PanelMode::Ok);
    f.window->action("coach")->trigger();
    QVERIFY(advice_ready(coach));
    CoachWindow* window = coach.window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QListWidget* list = window->choices();
    QCOMPARE(list->count(), CoachWindow::kChoicesShown);
    QVERIFY(window->show_all()->isVisible());
    QCOMPARE(window->show_all()->text(), QStringLiteral("Show all 32 choices"));
    auto whole_lines = [&] {
      for (int i = 0; i < list->count(); ++i) {
        if (list->visualItemRect(list->item(i)).right() > list->viewport()->width()) return false;
      }
      return !list->horizontalScrollBar()->isVisible();
    };
    QVERIFY(whole_lines());
    QVERIFY(list->item(0)->text().contains("takes the pot"));
    if (qEnvironmentVariableIsSet("LUMORA_SCREENSHOT"))
      window->grab().save(qEnvironmentVariable("LUMORA_SCREENSHOT") + "/coach-draw.png");
    window->show_all()->click();
    QCOMPARE(list->count(), 32);
    QVERIFY(!window->show_all()->isVisible());
    QVERIFY(whole_lines());
  }

  // With the Coach window open, the best choice of each decision is said
  // once beside the table's lines, and is where the keyboard lands in the
  // list, whose description says what the figures mean.
  void theBestChoiceIsSaidOnce() {
    WindowFixture f;
    f.open();
    CoachMenu& coach = f.window->coach();
    f.ticks(16);
    QVERIFY(tick_until_asked(f));
    f.window->action("coach")->trigger();
    QVERIFY(advice_ready(coach));
    QListWidget* choices = coach.window()->choices();
    QVERIFY(choices->count() > 0);
    QCOMPARE(choices->currentRow(), 0);
    QVERIFY(choices->accessibleDescription().contains("what you can expect to win or lose"));
    const QString said = "Coach, the best choice: " + choices->item(0)->text();
    QCOMPARE(last_spoken_line(f.window->table()), said);
    say_on_table(f.window->table(), QStringLiteral("something else"));
    f.send_nothing();
    coach.game_changed();
    // Not again for the same decision.
    QCOMPARE(last_spoken_line(f.window->table()), QStringLiteral("something else"));
  }

  void theHistoryListsTheHandsMovesInOrder() {
    WindowFixture f;
    f.open();
    CoachMenu& coach = f.window->coach();
    f.window->action("coach")->trigger();
    QVERIFY(coach.window() && coach.window()->isVisible());
    QCOMPARE(coach.window()->windowTitle(), QStringLiteral("Coach"));
    // Beside the table, not over it.
    QVERIFY(!coach.window()->frameGeometry().intersects(
        f.window->table().rect().translated(f.window->table().mapToGlobal(QPoint(0, 0)))));
    f.ticks(16);
    bool drawing = false;
    for (int hand = 0; hand < 10 && !drawing; ++hand) {
      f.ticks(12);
      drawing = f.play_to_the_draw();
    }
    QVERIFY(drawing);
    f.send(input::CardClicked{0});
    f.send(input::ActionButtonPressed{0});
    f.send(input::ActionButtonReleased{0});
    f.ticks(2);
    f.send_nothing();
    QListWidget* lines = coach.window()->this_hand();
    QStringList text;
    for (int i = 0; i < lines->count(); ++i) text << lines->item(i)->text();
    QVERIFY2(text.size() >= 5, qPrintable(text.join(" | ")));
    QCOMPARE(text[0], QStringLiteral("Antes: 5 each"));
    QVERIFY(text[1].endsWith(QStringLiteral("the first round")));
    int changes = text.indexOf(QStringLiteral("You change 1 card"));
    QVERIFY2(changes > 1, qPrintable(text.join(" | ")));
    QVERIFY(text[changes + 1].startsWith(QStringLiteral("She changes ")));
    // Every line is a list item a screen reader reads.
    QCOMPARE(lines->accessibleName(), QStringLiteral("This hand"));
  }
};

QTEST_MAIN(CoachTest)
#include "coach_test.moc"
