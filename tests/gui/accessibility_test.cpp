// The table as a screen reader finds it through Qt's accessibility tree:
// the cards by name and state, the buttons as push buttons it can press, the
// labels' texts, and a change of the message line announced.
#include <QAccessible>

#include "cards/card_text.h"
#include "table/pictures.h"
#include "table/qt/table_accessibility.h"
#include "window_fixture.h"

using namespace lumora;
using namespace lumora::testing;

namespace {

struct Heard {
  QAccessible::Event type;
  QString name;
};
std::vector<Heard> heard;
QStringList spoken;   // the lines a screen reader was given to say
QStringList focused;  // the names of what the focus went to; "Table" for the table

void listen(QAccessibleEvent* e) {
  QAccessibleInterface* iface = e->accessibleInterface();
  heard.push_back({e->type(), iface ? iface->text(QAccessible::Name) : QString()});
  if (!iface) return;
  if (e->type() == QAccessible::ObjectShow && iface->role() == QAccessible::Notification)
    spoken << iface->text(QAccessible::Name);
  if (e->type() == QAccessible::Focus) {
    focused << (iface->role() == QAccessible::Client ? QString("Table")
                                                     : iface->text(QAccessible::Name));
  }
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
    QCOMPARE(t->childCount(), 26);  // 25 controls, then the bar of spoken lines
    QCOMPARE(t->child(25)->role(), QAccessible::StatusBar);
    QVERIFY(t->child(25)->state().invisible);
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

  // A whole hand as a screen reader gets it: the focus on the control the
  // game asks about, each button with its key, and every change said in one
  // line as it happens, up to who takes the pot at the showdown.
  void aHandHeardLineByLine() {
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    f.window->setFocus();
    QVERIFY(f.window->table().hasFocus());
    const Game& g = f.game();
    auto line_with = [](const QString& part) {
      for (const QString& line : spoken)
        if (line.contains(part)) return true;
      return false;
    };
    auto key_of = [](QAccessibleInterface* c) {
      QStringList keys =
          c->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction());
      if (keys.isEmpty())
        keys =
            c->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::toggleAction());
      return keys.size() == 3 ? keys[2] : QString();  // "mnemonic;sequence;accelerator"
    };
    // Bet 5 where a bet is asked for, Call against hers, Ok in the draw.
    auto answer = [&] {
      const PanelMode m = g.panel_mode();
      if (m == PanelMode::BetStayFold || m == PanelMode::CallRaiseFold || m == PanelMode::Ok) {
        f.send(input::ActionButtonPressed{0});
        f.send(input::ActionButtonReleased{0});
      }
      if (g.panel_mode() == PanelMode::Stake) {
        f.send(input::StakeButtonPressed{0});
        f.send(input::StakeButtonReleased{0});
      }
    };
    QCOMPARE(key_of(named("Play")), QString("F3"));
    QCOMPARE(key_of(named("Full screen video")), QString("F7"));

    bool showdown = false;
    for (int hand = 0; hand < 12 && !showdown; ++hand) {
      auto any_face_up = [&] {
        for (const CardPlace& c : g.table().cards)
          if (c.shown && c.face_up) return true;
        return false;
      };
      for (int i = 0; i < 300 && (any_face_up() || g.phase() != Phase::LayCardBacks); ++i) {
        answer();  // to the next deal
        f.ticks(1);
      }
      QVERIFY(!any_face_up());
      spoken.clear();
      focused.clear();
      for (int i = 0; i < 40 && g.panel_mode() != PanelMode::BetStayFold &&
                      g.panel_mode() != PanelMode::CallRaiseFold;
           ++i) {
        f.ticks(1);
      }
      f.ticks(2);  // the line waits for a tick that finds the table as it was
      // The hand is said once its fifth card is up, in one line.
      QString hand_line;
      for (const QString& line : spoken)
        if (line.contains(QString::fromStdString(card_name(g.hand(Side::Player)[0]))))
          hand_line = line;
      for (const Card& c : g.hand(Side::Player))
        QVERIFY2(hand_line.contains(QString::fromStdString(card_name(c))), qPrintable(hand_line));
      if (g.panel_mode() == PanelMode::CallRaiseFold) QVERIFY(line_with("... and you?"));
      // The panel asks: the focus is on its first button, each button tells its key.
      QAccessibleInterface* first = table()->focusChild();
      QVERIFY(first);
      QCOMPARE(first->text(QAccessible::Name),
               g.panel_mode() == PanelMode::BetStayFold ? QString("Bet") : QString("Call"));
      QVERIFY(first->state().focused && first->state().focusable);
      QCOMPARE(focused.last(), first->text(QAccessible::Name));
      QStringList keys;
      for (auto* b : children(QAccessible::Button)) {
        if (!b->state().invisible && b->text(QAccessible::Name).size() > 2) keys << key_of(b);
      }
      QCOMPARE(keys.mid(5), (QStringList{"1", "2", "3"}));
      if (g.panel_mode() == PanelMode::BetStayFold) {
        QTest::keyClick(f.window.get(), Qt::Key_1);  // Bet: the stakes
        f.window->table().finish_key_press();
        QCOMPARE(table()->focusChild(), named("5"));
        QCOMPARE(key_of(named("25")), QString("5"));
        QTest::keyClick(f.window.get(), Qt::Key_1);  // the stake 5: the hand goes on
        f.window->table().finish_key_press();
      }
      if (!f.play_to_the_draw()) continue;
      f.ticks(1);
      QVERIFY(line_with("Click on the cards you want to change, then click OK"));
      QCOMPARE(table()->focusChild(), cards()[0]);  // the draw: the first card
      QCOMPARE(key_of(cards()[0]), QString("1"));
      QCOMPARE(key_of(named("Ok")), QString("Enter"));
      f.send(input::ActionButtonPressed{0});
      f.send(input::ActionButtonReleased{0});
      for (int i = 0; i < 300 && g.phase() != Phase::WaitAfterShowdown &&
                      g.phase() != Phase::WaitAfterNoShowdown;
           ++i) {
        answer();
        f.ticks(1);
      }
      showdown = g.phase() == Phase::WaitAfterShowdown;
      f.ticks(2);
    }
    QVERIFY(showdown);
    // Her cards as they were turned, and who took the pot.
    QVERIFY(line_with("My cards..."));
    for (const Card& c : g.hand(Side::Opponent))
      QVERIFY2(line_with(QString::fromStdString(card_name(c))), card_name(c).c_str());
    QVERIFY(line_with("Sorry. I win.") || line_with("You win!"));
    QVERIFY(!spoken.contains(QString()));
    // Nothing asked: no control has the focus, and the table was not told
    // as focused again because a panel went away; no line came twice in a
    // row; the table's figures read what the table shows.
    QVERIFY(!table()->focusChild());
    QVERIFY2(!focused.contains("Table"), qPrintable(focused.join(" | ")));
    for (int i = 1; i < spoken.size(); ++i)
      QVERIFY2(spoken[i] != spoken[i - 1], qPrintable(spoken[i]));
    QVERIFY(named(QString("Your money: %1").arg(g.table().player_money)));
    QCOMPARE(last_spoken_line(f.window->table()), spoken.last());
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
