// Playing from the keyboard in the real window: each key does to the game
// and the table exactly what the mouse does on the control it works, the
// pressed picture shows for a moment, and the hidden sequence and Esc keep
// their meaning.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "table/pictures.h"
#include "window_fixture.h"

using namespace lumora;
using namespace lumora::testing;

namespace {

// What a key or a click may change, as the player and the game see it.
struct Outcome {
  PanelMode mode;
  Action action;
  int stake;
  std::array<bool, 5> marks;
  std::string message;
  std::vector<std::pair<int, bool>> pictures;  // picture cell and visibility of every slot

  friend bool operator==(const Outcome&, const Outcome&) = default;
};

Outcome outcome_of(const Game& g) {
  Outcome o{g.panel_mode(),   g.panel_answer(),  g.panel_stake(),
            g.change_marks(), g.table().message, {}};
  auto add = [&](Picture p, bool shown) {
    o.pictures.push_back({int(p.sheet) * 100 + p.cell, shown});
  };
  const TableModel& t = g.table();
  for (const auto& b : t.action_buttons) add(picture_of(b), b.shown);
  for (int i = 0; i < 5; ++i) add(stake_picture(i, t.stake_buttons[i]), t.stake_buttons[i].shown);
  for (const auto& c : t.cards) add(picture_of(c), c.shown);
  return o;
}

// Steps a game, answering every effect's outcome at once.
void click_action(Game& g, int i) {
  step_answered(g, input::ActionButtonPressed{i});
  step_answered(g, input::ActionButtonReleased{i});
}

// A game whose panel asks the question: the player opens (Bet, Stay, Fold);
// she opens with a bet on her pair (Call, Raise, Fold); a bet asks its stake;
// a call leads to the draw (Ok); a stay is an answer given; or the cards are
// up and nothing is asked yet.
Game game_asking(PanelMode mode) {
  Game g;
  Chance& random = g.chance();
  const bool she_opens = mode == PanelMode::CallRaiseFold || mode == PanelMode::Ok;
  random.push(she_opens ? 0.8 : 0.2);  // the first deal gives the opening to the other
  auto card = [&](int rank, int suit) {
    random.push((rank + 0.5) / 13);
    random.push((suit + 0.5) / 4);
  };
  for (auto [r, s] : {std::pair{12, 0}, {12, 1}, {6, 3}, {3, 2}, {1, 2}}) card(r, s);  // hers
  for (auto [r, s] : {std::pair{11, 0}, {10, 1}, {8, 3}, {5, 2}, {2, 1}}) card(r, s);
  step_answered(g, input::Start{});
  for (int i = 0; i < 26; ++i) step_answered(g, input::Tick{});
  if (mode == PanelMode::None) return g;
  step_answered(g, input::Tick{});  // the first question
  if (mode == PanelMode::Stake) click_action(g, 0);
  if (mode == PanelMode::Answered) click_action(g, 1);
  if (mode == PanelMode::Ok) {
    click_action(g, 0);  // a call
    for (int i = 0; i < 5; ++i) step_answered(g, input::Tick{});
  }
  return g;
}

}  // namespace

class KeyboardTest : public QObject {
  Q_OBJECT

  WindowFixture f;

 private slots:
  void initTestCase() {
    f.open();
    f.ticks(26);  // the player's cards are up; no question asked yet
    QCOMPARE(f.game().panel_mode(), PanelMode::None);
  }

  void keysDoWhatTheMouseDoes_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("group");  // the slot the mouse clicks instead, or -1
    QTest::addColumn<int>("index");
    auto row = [](const char* name, PanelMode mode, Qt::Key key, const char* text, int group,
                  int index) {
      QTest::newRow(name) << int(mode) << int(key) << QString::fromLatin1(text) << group << index;
    };
    constexpr int kAction = int(SlotGroup::ActionButton), kStake = int(SlotGroup::StakeButton),
                  kCard = int(SlotGroup::PlayerCard);
    row("bet", PanelMode::BetStayFold, Qt::Key_1, "1", kAction, 0);
    row("stay", PanelMode::BetStayFold, Qt::Key_2, "2", kAction, 1);
    row("fold", PanelMode::BetStayFold, Qt::Key_3, "3", kAction, 2);
    row("call", PanelMode::CallRaiseFold, Qt::Key_1, "1", kAction, 0);
    row("raise", PanelMode::CallRaiseFold, Qt::Key_2, "2", kAction, 1);
    row("fold after a bet", PanelMode::CallRaiseFold, Qt::Key_3, "3", kAction, 2);
    row("stake 5", PanelMode::Stake, Qt::Key_1, "1", kStake, 0);
    row("stake 15", PanelMode::Stake, Qt::Key_3, "3", kStake, 2);
    row("stake 25", PanelMode::Stake, Qt::Key_5, "5", kStake, 4);
    row("mark the first card", PanelMode::Ok, Qt::Key_1, "1", kCard, 0);
    row("mark the last card", PanelMode::Ok, Qt::Key_5, "5", kCard, 4);
    row("ok by enter", PanelMode::Ok, Qt::Key_Return, "\r", kAction, 0);
    row("ok by the keypad's enter", PanelMode::Ok, Qt::Key_Enter, "\r", kAction, 0);
    row("ok by space", PanelMode::Ok, Qt::Key_Space, " ", kAction, 0);
    row("no fourth action", PanelMode::BetStayFold, Qt::Key_4, "4", -1, 0);
    row("no stake 30", PanelMode::Stake, Qt::Key_6, "6", -1, 0);
    row("enter asks nothing of bet", PanelMode::BetStayFold, Qt::Key_Return, "\r", -1, 0);
    row("no question", PanelMode::None, Qt::Key_1, "1", -1, 0);
    row("answered already", PanelMode::Answered, Qt::Key_2, "2", -1, 0);
  }

  // From the same table, once with the mouse and once with the key.
  void keysDoWhatTheMouseDoes() {
    QFETCH(int, mode);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, group);
    QFETCH(int, index);
    const Game saved = game_asking(PanelMode(mode));
    QCOMPARE(saved.panel_mode(), PanelMode(mode));
    f.window->restore(saved);
    const Game& g = f.game();
    const TableModel table = g.table();
    const Outcome before = outcome_of(g);

    Outcome by_mouse = before;
    if (group >= 0) {
      QTest::mouseClick(&f.window->table(), Qt::LeftButton, {},
                        f.centre_of({SlotGroup(group), index}));
      by_mouse = outcome_of(g);
      QVERIFY(by_mouse != before);
    }

    f.window->restore(saved);
    QTest::keyClick(f.window.get(), Qt::Key(key), Qt::NoModifier);
    // Qt::Key_Space and Enter carry their text; digits are typed as such.
    QCOMPARE(f.window->table().key_press_waiting(), group >= 0);
    if (group == int(SlotGroup::ActionButton) || group == int(SlotGroup::StakeButton)) {
      const bool action = group == int(SlotGroup::ActionButton);
      Picture now = action ? picture_of(g.table().action_buttons[index])
                           : stake_picture(index, g.table().stake_buttons[index]);
      Picture was = action ? picture_of(table.action_buttons[index])
                           : stake_picture(index, table.stake_buttons[index]);
      QVERIFY(now != was);  // pressed, not yet released
      QVERIFY(shows_cell(f, {SlotGroup(group), index}, now.sheet, now.cell));
    }
    f.window->table().finish_key_press();  // the key-release timer's tick
    QCOMPARE(outcome_of(g) == by_mouse, true);
    Q_UNUSED(text);
  }

  // The release waits on a single-shot timer; another key, or a mouse
  // press, brings it up at once.
  void theReleaseWaitsForItsTimerOrTheNextInput() {
    f.window->restore(game_asking(PanelMode::BetStayFold));
    QTest::keyClick(f.window.get(), Qt::Key_2);
    const QTimer& timer = f.window->table().key_release_timer();
    QVERIFY(timer.isActive());
    QVERIFY(timer.isSingleShot());
    QCOMPARE(timer.interval(), TableWidget::kKeyPressShown);
    QCOMPARE(f.game().panel_mode(), PanelMode::BetStayFold);
    QTest::keyClick(f.window.get(), Qt::Key_X);
    QVERIFY(!timer.isActive());
    QCOMPARE(f.game().panel_answer(), Action::Stay);

    f.window->restore(game_asking(PanelMode::Stake));
    QTest::keyClick(f.window.get(), Qt::Key_4);
    QTest::mousePress(&f.window->table(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(&f.window->table(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!f.window->table().key_press_waiting());
    QCOMPARE(f.game().panel_stake(), 20);
  }

  // Digits are typed into the hidden sequence as any character is: between
  // two sequences they change nothing, inside one they break it.
  void theHiddenSequenceWithDigitsTypedBetween() {
    const Game& g = f.game();
    f.window->restore(game_asking(PanelMode::Stake));
    bool mode = g.hidden_mode();
    QTest::keyClicks(f.window.get(), "tundra3pike");
    f.window->table().finish_key_press();
    QCOMPARE(g.hidden_mode(), mode);  // broken by the 3, which chose 15
    QCOMPARE(g.panel_stake(), 15);
    f.window->restore(game_asking(PanelMode::BetStayFold));
    QTest::keyClicks(f.window.get(), "2tundrapike");
    QCOMPARE(g.panel_answer(), Action::Stay);  // the 2 played, and came up at the t
    QCOMPARE(g.hidden_mode(), !mode);
    QCOMPARE(g.table().message, std::string(mode ? "I'm a smart girl" : "You are a bad boy"));
    QVERIFY(g.held());
  }

  // The full-screen window, closed by a key, gives the main window the
  // keyboard back without a click, also without a window manager: Enter
  // presses Ok and the shortcuts work.
  void theMainWindowHasTheKeyboardAfterTheFullScreenWindow() {
    WindowFixture w;
    w.open();
    w.ticks(26);
    w.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    FullScreenWindow& full = w.window->fullscreen();
    w.window->action("full_screen")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(&full));
    QTest::keyClick(&full, Qt::Key_A);
    QVERIFY(!full.isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), w.window.get());
    QTRY_COMPARE(QApplication::focusWidget(), &w.window->table());

    const Game& g = w.game();
    w.window->restore(game_asking(PanelMode::Ok));
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
    w.window->table().finish_key_press();
    QCOMPARE(g.panel_mode(), PanelMode::Answered);
    QVERIFY(!w.window->action("stop")->isChecked());
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_F5);
    QVERIFY(w.window->action("stop")->isChecked());
  }

  // Ending the program ends the event loops that follow too (the
  // full-screen window's among them): the tests that end it come last.

  // However a menu is closed, the table has the keyboard afterwards: in the
  // draw Enter and Space press Ok (and do not open the menu again), 1 presses
  // the first button, and Esc ends the program.
  void theTableHasTheKeyboardAfterAMenuCloses_data() {
    QTest::addColumn<QString>("how");
    for (const char* how : {"esc", "click on the title", "click beside the menu",
                            "click on an item", "enter on an item", "esc in the help menu"}) {
      QTest::newRow(how) << QString::fromLatin1(how);
    }
  }
  void theTableHasTheKeyboardAfterAMenuCloses() {
    QFETCH(QString, how);
    WindowFixture w;
    w.open();
    w.ticks(26);
    w.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    QMenuBar* bar = w.window->menuBar();
    QAction* title = bar->actions().at(how == "esc in the help menu" ? 1 : 0);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // A player's next click or key comes after the X server has moved the
    // keyboard to the menu, and after it has moved it back once the menu
    // closes; keys sent straight away would race those moves.
    QTRY_COMPARE(QGuiApplication::focusWindow(), menu->windowHandle());
    QWidget* keyboard = nullptr;  // where the keyboard's keys go, as they would from a real one
    if (how.startsWith("esc")) {
      QTest::keyClick(keyboard, Qt::Key_Escape);
    } else if (how == "click on the title") {
      QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
    } else if (how == "click beside the menu") {
      QPoint beside = w.window->table().mapToGlobal(QPoint(w.window->table().width() - 5, 5));
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->mapFromGlobal(beside));
    } else if (how == "click on an item") {
      QAction* pause = w.window->action("pause");
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(pause).center());
    } else if (how == "enter on an item") {
      QTest::keyClick(keyboard, Qt::Key_Down);
      QTest::keyClick(keyboard, Qt::Key_Return);
    }
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QVERIFY(!w.game().ended());
    QTRY_COMPARE(QApplication::focusWidget(), &w.window->table());
    QTRY_COMPARE(QGuiApplication::focusWindow(), w.window->windowHandle());

    const Game& g = w.game();
    w.window->restore(game_asking(PanelMode::Ok));
    QTest::keyClick(keyboard, Qt::Key_Return);
    QVERIFY(!QApplication::activePopupWidget());
    w.window->table().finish_key_press();
    QCOMPARE(g.panel_mode(), PanelMode::Answered);

    w.window->restore(game_asking(PanelMode::Ok));
    QTest::keyClick(keyboard, Qt::Key_Space);
    QVERIFY(!QApplication::activePopupWidget());
    w.window->table().finish_key_press();
    QCOMPARE(g.panel_mode(), PanelMode::Answered);

    w.window->restore(game_asking(PanelMode::BetStayFold));
    QTest::keyClick(keyboard, Qt::Key_1);
    w.window->table().finish_key_press();
    QCOMPARE(g.panel_answer(), Action::Bet);
    QCOMPARE(g.panel_mode(), PanelMode::Stake);

    QTest::keyClick(keyboard, Qt::Key_Escape);
    QVERIFY(g.ended());
  }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
