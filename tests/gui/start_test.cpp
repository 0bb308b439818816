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
    f.ticks(15);
    QCOMPARE(f.game().rec.phase, Phase::Deal);
    f.ticks(11);
    QVERIFY(f.game().rec.phase == Phase::PlayerOpensFirstRound ||
            f.game().rec.phase == Phase::OpponentOpensFirstRound);
    QCOMPARE(f.game().table.message.caption, std::string("Your cards."));
    const GameRecord& r = f.game().rec;
    for (int i = 0; i < 5; ++i) {
      QVERIFY2(shows_cell(f, {SlotGroup::PlayerCard, i}, Sheet::CardFaces,
                          card_cell(r.player_rank[i], r.player_suit[i])),
               qPrintable(QStringLiteral("card %1 is not shown face up").arg(i)));
    }
  }
};

QTEST_MAIN(StartTest)
#include "start_test.moc"
