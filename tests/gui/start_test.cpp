// The real window starts, runs its ticks and deals.
#include "cards/deck.h"
#include "window_fixture.h"

using namespace lumora;
using namespace lumora::testing;

class StartTest : public QObject {
  Q_OBJECT

 private slots:
  void windowDealsAndShowsThePlayersCardsFaceUp() {
    WindowFixture f;
    f.open();
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Lumora"));
    QVERIFY(f.window->isVisible());
    // The fixture has stopped the window's timer, so each tick() advances the game by exactly one
    // step: 15 ticks reach the deal, and 11 more, 26 in all, reach the betting with nothing yet
    // bet.
    f.ticks(15);
    QCOMPARE(f.game().phase(), Phase::Deal);
    f.ticks(11);
    QCOMPARE(f.game().phase(), Phase::Betting);
    QCOMPARE(f.game().betting().facing, Facing::Nothing);
    QCOMPARE(f.game().table().message, std::string("Your cards."));
    const Hand& hand = f.game().hand(Side::Player);
    // Each of the player's five cards must appear in its slot as that card's face cell; shows_cell
    // compares the grabbed table with the cell painted into the slot, so a card back would fail.
    for (int i = 0; i < 5; ++i) {
      QVERIFY2(shows_cell(f, {SlotGroup::PlayerCard, i}, Sheet::CardFaces, card_cell(hand[i])),
               qPrintable(QStringLiteral("card %1 is not shown face up").arg(i)));
    }
  }
};

QTEST_MAIN(StartTest)
#include "start_test.moc"
