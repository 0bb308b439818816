// A complete hand through the real window, with real mouse presses and
// releases on the real buttons and cards.
#include "cards/deck.h"
#include "window_fixture.h"

using namespace lumora;
using namespace lumora::testing;

class HandTest : public QObject {
  Q_OBJECT

  WindowFixture f;

  // Presses on the table widget at the slot's centre, so hit-testing goes through the window's own
  // layout rather than calling the game directly.
  void press(SlotId id, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(&f.window->table(), button, {}, f.centre_of(id));
  }
  // Takes a point rather than a slot, so the test can let go of a button somewhere off it.
  void release_at(QPoint p, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseRelease(&f.window->table(), button, {}, p);
  }
  void click(SlotId id, Qt::MouseButton button = Qt::LeftButton) {
    press(id, button);
    release_at(f.centre_of(id), button);
  }
  // Ticks until the panel asks something, or the hand ends.
  std::string tick_until_question() {
    // Sixty ticks is the cap; if nothing is asked and no new deal starts by then, the phase name
    // is returned and the caller fails on it with QFAIL.
    for (int i = 0; i < 60; ++i) {
      f.ticks(1);
      switch (f.game().panel_mode()) {
        case PanelMode::BetStayFold:
          return "BetStayFold";
        case PanelMode::CallRaiseFold:
          return "CallRaiseFold";
        case PanelMode::Ok:
          return "Ok";
        default:
          break;
      }
      // Checked after the panel mode, so a question raised on the same tick is answered before the
      // end of the hand is reported.
      if (f.game().phase() == Phase::Deal) return "end";
    }
    return "stuck in " + f.game().phase_name();
  }

 private slots:
  void initTestCase() { f.open(); }

  void completeHandWithTheMouse() {
    // Twenty-six ticks bring the first hand to betting with nothing yet faced, as the two checks
    // below confirm.
    f.ticks(26);
    QCOMPARE(f.game().phase(), Phase::Betting);
    QCOMPARE(f.game().betting().facing, Facing::Nothing);
    bool drew = false, bet_once = false;
    for (;;) {
      std::string q = tick_until_question();
      if (q == "end") break;
      if (q == "BetStayFold") {
        SlotId bet{SlotGroup::ActionButton, 0};
        // The first bet is pressed with the right button and any later one with the left, so both
        // buttons are shown to act.
        press(bet, bet_once ? Qt::LeftButton : Qt::RightButton);
        QVERIFY(shows_cell(f, bet, Sheet::ActionButtons, 6));  // pressed while held
        // Letting go off the button still leaves Bet chosen: the stake panel opens anyway, so the
        // press alone decides.
        release_at(QPoint(5, 5), bet_once ? Qt::LeftButton : Qt::RightButton);  // off the button
        QCOMPARE(f.game().panel_mode(), PanelMode::Stake);
        QCOMPARE(f.game().table().message, std::string("Select..."));
        QVERIFY(shows_cell(f, {SlotGroup::StakeButton, 0}, Sheet::Stakes, 0));
        // The first stake button is the smallest, which is why the stake checked below is 5.
        click({SlotGroup::StakeButton, 0});
        QCOMPARE(f.game().panel_mode(), PanelMode::Answered);
        QCOMPARE(f.game().panel_stake(), 5);
        bet_once = true;
      } else if (q == "CallRaiseFold") {
        QVERIFY(shows_cell(f, {SlotGroup::ActionButton, 0}, Sheet::ActionButtons, 3));
        click({SlotGroup::ActionButton, 0});
        QCOMPARE(f.game().panel_answer(), Action::Call);
      } else if (q == "Ok") {
        const Game& r = f.game();
        // Marking turns the card face down; card 3 is then toggled twice, so only card 1 stays
        // marked, as the array of marks confirms.
        click({SlotGroup::PlayerCard, 1});
        QVERIFY(shows_cell(f, {SlotGroup::PlayerCard, 1}, Sheet::CardBacks, kCardBackCell));
        click({SlotGroup::PlayerCard, 3});
        click({SlotGroup::PlayerCard, 3});  // unmarked again
        QVERIFY(shows_cell(f, {SlotGroup::PlayerCard, 3}, Sheet::CardFaces,
                           card_cell(r.hand(Side::Player)[3])));
        QCOMPARE(r.change_marks(), (std::array<bool, 5>{false, true, false, false, false}));
        // A double click, as the window system delivers it, toggles once.
        QPoint card4 = f.centre_of({SlotGroup::PlayerCard, 4});
        click({SlotGroup::PlayerCard, 4});
        QMouseEvent dbl(QEvent::MouseButtonDblClick, card4, f.window->table().mapToGlobal(card4),
                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&f.window->table(), &dbl);
        release_at(card4);
        QCOMPARE(r.change_marks()[4], true);
        // Ok is the first action button during the draw.
        click({SlotGroup::ActionButton, 0});
        QCOMPARE(r.panel_mode(), PanelMode::Answered);
        QVERIFY(shows_cell(f, {SlotGroup::ActionButton, 0}, Sheet::OkButton, 1));
        drew = true;
      } else {
        QFAIL(q.c_str());
      }
    }
    QVERIFY(drew);
    const Game& r = f.game();
    std::string result = f.game().table().message;
    QVERIFY2(result == "You win!" || result == "Sorry. I win.", result.c_str());
    for (int i = 0; i < 5; ++i) {  // her hand in the player's places
      QVERIFY(shows_cell(f, {SlotGroup::PlayerCard, i}, Sheet::CardFaces,
                         card_cell(r.hand(Side::Opponent)[i])));
    }
    // Money is neither made nor lost: whatever the winner, player, opponent and pot still add up
    // to 200.
    QCOMPARE(r.money().player + r.money().opponent + r.money().pot, 200);
  }
};

// Builds the program's main function, which runs every private slot of HandTest in order.
QTEST_MAIN(HandTest)
#include "hand_test.moc"
