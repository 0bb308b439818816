// The table as a screen reader finds it through Qt's accessibility tree:
// the cards by name and state, the buttons as push buttons it can press, the
// labels' texts, and a change of the message line announced.
#include <QAccessible>

#include "cards/card_text.h"
#include "table/pictures.h"
#include "window_fixture.h"

using namespace lumora;
using namespace lumora::testing;

namespace {

struct Heard {
  QAccessible::Event type;
  QString name;
};
std::vector<Heard> heard;

void listen(QAccessibleEvent* e) {
  QAccessibleInterface* iface = e->accessibleInterface();
  heard.push_back({e->type(), iface ? iface->text(QAccessible::Name) : QString()});
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

  WindowFixture f;

  QAccessibleInterface* table() {
    return QAccessible::queryAccessibleInterface(&f.window->table());
  }
  std::vector<QAccessibleInterface*> children(QAccessible::Role role) {
    std::vector<QAccessibleInterface*> out;
    QAccessibleInterface* t = table();
    for (int i = 0; i < t->childCount(); ++i) {
      if (t->child(i)->role() == role) out.push_back(t->child(i));
    }
    return out;
  }
  QAccessibleInterface* named(const QString& name, bool visible_only = true) {
    QAccessibleInterface* t = table();
    for (int i = 0; i < t->childCount(); ++i) {
      QAccessibleInterface* c = t->child(i);
      if (c->text(QAccessible::Name) == name && (!visible_only || !c->state().invisible)) return c;
    }
    return nullptr;
  }
  // The player's cards, from the left.
  std::vector<QAccessibleInterface*> cards() {
    std::vector<QAccessibleInterface*> out;
    for (auto* c : children(QAccessible::Graphic)) {
      if (c->text(QAccessible::Name) != "Lumora") out.push_back(c);
    }
    return out;
  }
  bool press(QAccessibleInterface* iface, const QString& action) {
    QAccessibleActionInterface* a = iface->actionInterface();
    if (!a || !a->actionNames().contains(action)) return false;
    a->doAction(action);
    return true;
  }

 private slots:
  void initTestCase() {
    f.open();
    QAccessible::installUpdateHandler(listen);
    // Qt turns its accessibility on once it has found the AT-SPI bus.
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 20000);
  }
  void cleanupTestCase() { QAccessible::installUpdateHandler(nullptr); }

  void theTitleBeforeTheFirstClip() {
    QAccessibleInterface* t = table();
    QVERIFY(t);
    QCOMPARE(t->childCount(), 25);
    QAccessibleInterface* title = named("Lumora");
    QVERIFY(title);
    QCOMPARE(title->role(), QAccessible::Graphic);
    QCOMPARE(t->indexOfChild(title), 0);
    QCOMPARE(t->childAt(title->rect().center().x(), title->rect().center().y()), title);
    for (auto* card : cards()) QVERIFY(card->state().invisible);
    f.ticks(16);
    QVERIFY(title->state().invisible);
    QVERIFY(!named("Level clip")->state().invisible);
  }

  void mediaButtonsByTheirTooltips() {
    QStringList names;
    for (auto* b : children(QAccessible::Button)) {
      if (!b->state().invisible) names << b->text(QAccessible::Name);
    }
    QCOMPARE(names, (QStringList{"Audio on/off", "Stop", "Play", "Pause", "Full screen video"}));
    QVERIFY(press(named("Pause"), QAccessibleActionInterface::pressAction()));
    QVERIFY(f.window->action("pause")->isChecked());
    QVERIFY(press(named("Play"), QAccessibleActionInterface::pressAction()));
    QVERIFY(f.window->action("play")->isChecked());
  }

  void cardsButtonsAndLabelsInAHand() {
    f.ticks(10);  // the player's cards are up
    const Hand& hand = f.game().hand(Side::Player);
    auto shown = cards();
    QCOMPARE(int(shown.size()), 5);
    for (int i = 0; i < 5; ++i) {
      QCOMPARE(shown[i]->text(QAccessible::Name), QString::fromStdString(card_name(hand[i])));
      QVERIFY(!shown[i]->state().invisible);
      QVERIFY(!shown[i]->state().checked);
      QVERIFY(shown[i]->rect().width() > 60);
    }
    QVERIFY(named("Pot: 10"));
    QCOMPARE(named("Pot: 10")->role(), QAccessible::StaticText);
    QVERIFY(named("Your money: 95"));
    QVERIFY(named("Opponent's money: 95"));
    QVERIFY(named("Level: 1"));
    QVERIFY(named(QString::fromStdString(f.game().table().message)));

    // The first question: the three action buttons show, the stakes do not.
    for (int i = 0; i < 10 && f.game().panel_mode() != PanelMode::BetStayFold &&
                    f.game().panel_mode() != PanelMode::CallRaiseFold;
         ++i) {
      f.ticks(1);
    }
    bool bet_stay_fold = f.game().panel_mode() == PanelMode::BetStayFold;
    QStringList visible;
    for (auto* b : children(QAccessible::Button)) {
      if (!b->state().invisible) visible << b->text(QAccessible::Name);
    }
    QCOMPARE(visible.mid(5), bet_stay_fold ? (QStringList{"Bet", "Stay", "Fold"})
                                           : (QStringList{"Call", "Raise", "Fold"}));
    QVERIFY(!named("25"));  // a hidden stake button is there, marked invisible
    QVERIFY(named("25", false)->state().invisible);
    QVERIFY(named("25", false)->actionInterface()->actionNames().isEmpty());

    // Fold through the button's press action: the move is played, and the
    // new message is announced by its name.
    heard.clear();
    QVERIFY(press(named("Fold"), QAccessibleActionInterface::pressAction()));
    QCOMPARE(f.game().panel_mode(), PanelMode::Answered);
    QCOMPARE(f.game().panel_answer(), Action::Fold);
    f.ticks(1);
    QCOMPARE(f.game().table().message, std::string("You fold... I take the pot"));
    bool announced = false, hidden = false;
    for (const Heard& h : heard) {
      announced |= h.type == QAccessible::NameChanged && h.name == "You fold... I take the pot";
      hidden |= h.type == QAccessible::ObjectHide && h.name == "Fold";
    }
    QVERIFY(announced);
    QVERIFY(hidden);
    QVERIFY(named("Fold", false)->state().invisible);
  }

  // In the draw a card is marked through its toggle action, and Ok pressed.
  void theDrawThroughTheTree() {
    const Game& g = f.game();
    bool drawing = false;
    for (int hand = 0; hand < 10 && !drawing; ++hand) {
      f.ticks(12);  // the next hand's cards are up
      drawing = f.play_to_the_draw();
    }
    QVERIFY(drawing);
    f.window->tick();  // the window hears of the panel
    QAccessibleInterface* second = cards()[1];
    QString name = second->text(QAccessible::Name);
    QVERIFY(second->state().checkable);
    heard.clear();
    QVERIFY(press(second, QAccessibleActionInterface::toggleAction()));
    QCOMPARE(g.change_marks(), (std::array<bool, 5>{false, true, false, false, false}));
    QCOMPARE(second->text(QAccessible::Name), name + ", marked to change");
    QVERIFY(second->state().checked);
    QVERIFY(named("Ok"));
    QCOMPARE(named("Ok")->role(), QAccessible::Button);
    QVERIFY(press(named("Ok"), QAccessibleActionInterface::pressAction()));
    QCOMPARE(g.panel_mode(), PanelMode::Answered);
    bool state_heard = false;
    for (const Heard& h : heard) state_heard |= h.type == QAccessible::StateChanged;
    QVERIFY(state_heard);
  }
};

// Qt sends accessibility events only while an assistive technology listens;
// this asks for them from the start, as a running screen reader does.
int main(int argc, char** argv) {
  qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
  QApplication app(argc, argv);
  AccessibilityTest test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}
#include "accessibility_test.moc"
