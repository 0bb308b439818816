// A complete hand through the real window, with real mouse presses and
// releases on the real buttons and cards.
#include "cards/deck.h"
#include "window_fixture.h"

using namespace lumora;
using namespace lumora::testing;

class HandTest : public QObject {
  Q_OBJECT

  WindowFixture f;

  void press(SlotId id, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(&f.window->table(), button, {}, f.centre_of(id));
  }
  void release_at(QPoint p, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseRelease(&f.window->table(), button, {}, p);
  }
  void click(SlotId id, Qt::MouseButton button = Qt::LeftButton) {
    press(id, button);
    release_at(f.centre_of(id), button);
  }
  // Ticks until the panel asks something, or the hand ends.
  std::string tick_until_question() {
    for (int i = 0; i < 60; ++i) {
      f.ticks(1);
      const std::string& mode = f.game().rec.panel_mode;
      if (mode == "BSF" || mode == "RCF" || mode == "OK") return mode;
      if (f.game().rec.phase == "dai") return "end";
    }
    return "stuck in " + f.game().rec.phase;
  }

 private slots:
  void initTestCase() { f.open(); }

  void completeHandWithTheMouse() {
    f.ticks(26);
    QCOMPARE(f.game().rec.phase, std::string("prima scelta"));
    bool drew = false, bet_once = false;
    for (;;) {
      std::string q = tick_until_question();
      if (q == "end") break;
      if (q == "BSF") {
        SlotId bet{SlotGroup::Image3, 0};
        press(bet, bet_once ? Qt::LeftButton : Qt::RightButton);
        QVERIFY(shows_cell(f, bet, Sheet::PictureClip2, 6));  // pressed while held
        release_at(QPoint(5, 5), bet_once ? Qt::LeftButton : Qt::RightButton);  // off the button
        QCOMPARE(f.game().rec.panel_mode, std::string("5-25"));
        QCOMPARE(f.game().table.Label1.caption, std::string("Select..."));
        QVERIFY(shows_cell(f, {SlotGroup::Image4, 0}, Sheet::PictureClip4, 0));
        click({SlotGroup::Image4, 0});
        QCOMPARE(f.game().rec.panel_mode, std::string("fatto"));
        QCOMPARE(f.game().rec.player_stake, 5);
        bet_once = true;
      } else if (q == "RCF") {
        QVERIFY(shows_cell(f, {SlotGroup::Image3, 0}, Sheet::PictureClip2, 3));
        click({SlotGroup::Image3, 0});
        QCOMPARE(f.game().rec.player_action, std::string("C"));
      } else if (q == "OK") {
        const GameRecord& r = f.game().rec;
        click({SlotGroup::Image2, 1});
        QVERIFY(shows_cell(f, {SlotGroup::Image2, 1}, Sheet::PictureClip3, kCardBack));
        click({SlotGroup::Image2, 3});
        click({SlotGroup::Image2, 3});  // unmarked again
        QVERIFY(shows_cell(f, {SlotGroup::Image2, 3}, Sheet::PictureClip1,
                           card_cell(r.player_rank[3], r.player_suit[3])));
        QCOMPARE(r.change_marks, (HandArray{0, 1, 0, 0, 0}));
        // A double click, as the window system delivers it, toggles once.
        QPoint card4 = f.centre_of({SlotGroup::Image2, 4});
        click({SlotGroup::Image2, 4});
        QMouseEvent dbl(QEvent::MouseButtonDblClick, card4, f.window->table().mapToGlobal(card4),
                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&f.window->table(), &dbl);
        release_at(card4);
        QCOMPARE(r.change_marks[4], 1);
        click({SlotGroup::Image3, 0});
        QCOMPARE(r.panel_mode, std::string("fatto"));
        QVERIFY(shows_cell(f, {SlotGroup::Image3, 0}, Sheet::PictureClip5, 1));
        drew = true;
      } else {
        QFAIL(q.c_str());
      }
    }
    QVERIFY(drew);
    const GameRecord& r = f.game().rec;
    std::string result = f.game().table.Label1.caption;
    QVERIFY2(result == "You win!" || result == "Sorry. I win.", result.c_str());
    for (int i = 0; i < 5; ++i) {  // her hand in the player's places
      QVERIFY(shows_cell(f, {SlotGroup::Image2, i}, Sheet::PictureClip1,
                         card_cell(r.opp_rank[i], r.opp_suit[i])));
    }
    QCOMPARE(r.player_money + r.opponent_money + r.pot, 200);
  }
};

QTEST_MAIN(HandTest)
#include "hand_test.moc"
