// Playing from the keyboard in the real window: each key does to the game
// and the table exactly what the mouse does on the control it works, the
// pressed picture shows for a moment, and the hidden sequence and Esc keep
// their meaning.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <deque>
#include <random>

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

// Scripted numbers first, then a seeded generator.
struct Scripted : RandomSource {
  std::deque<double> script;
  std::mt19937_64 engine{7};
  double next() override {
    if (script.empty()) return static_cast<double>(engine() >> 11) * 0x1.0p-53;
    double u = script.front();
    script.pop_front();
    return u;
  }
  void seed(double) override {}
};
struct StillClock : Clock {
  double seconds_since_midnight() override { return 36000; }
};

// Steps a game, answering every effect's outcome at once.
void step(Game& g, const Input& in) {
  std::deque<Input> inbox{in};
  while (!inbox.empty()) {
    Input next = inbox.front();
    inbox.pop_front();
    for (const Effect& e : g.step(next)) {
      if (std::holds_alternative<effect::WriteClipBuffer>(e))
        inbox.push_back(input::BufferWritten{input::Buffer::Clip, true});
      if (std::holds_alternative<effect::WriteMusicBuffer>(e))
        inbox.push_back(input::BufferWritten{input::Buffer::Music, true});
      if (std::holds_alternative<effect::ShowBox>(e)) inbox.push_back(input::BoxClosed{});
    }
  }
}

void click_action(Game& g, int i) {
  step(g, input::ActionButtonPressed{i});
  step(g, input::ActionButtonReleased{i});
}

// A game whose panel asks the question: the player opens (Bet, Stay, Fold);
// she opens with a bet on her pair (Call, Raise, Fold); a bet asks its stake;
// a call leads to the draw (Ok); a stay is an answer given; or the cards are
// up and nothing is asked yet.
Game game_asking(PanelMode mode) {
  static Scripted random;
  static StillClock clock;
  random.script.clear();
  const bool she_opens = mode == PanelMode::CallRaiseFold || mode == PanelMode::Ok;
  random.script.push_back(she_opens ? 0.8 : 0.2);  // the first deal gives the opening to the other
  auto card = [&](int rank, int suit) {
    random.script.push_back((rank + 0.5) / 13);
    random.script.push_back((suit + 0.5) / 4);
  };
  for (auto [r, s] : {std::pair{12, 0}, {12, 1}, {6, 3}, {3, 2}, {1, 2}}) card(r, s);  // hers
  for (auto [r, s] : {std::pair{11, 0}, {10, 1}, {8, 3}, {5, 2}, {2, 1}}) card(r, s);
  Game g(random, clock);
  step(g, input::Start{});
  for (int i = 0; i < 26; ++i) step(g, input::Tick{});
  if (mode == PanelMode::None) return g;
  step(g, input::Tick{});  // the first question
  if (mode == PanelMode::Stake) click_action(g, 0);
  if (mode == PanelMode::Answered) click_action(g, 1);
  if (mode == PanelMode::Ok) {
    click_action(g, 0);  // a call
    for (int i = 0; i < 5; ++i) step(g, input::Tick{});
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

  // Esc closes an open menu; the next Esc ends the program, although the
  // menu bar still has the keyboard.
  void escAfterAMenuClosedWithEscEndsTheProgram() {
    WindowFixture w;
    w.open();
    w.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    QMenuBar* bar = w.window->menuBar();
    QAction* options = bar->actions().first();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(options).center());
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QVERIFY(!w.game().ended());
    QCOMPARE(QApplication::focusWidget(), bar);  // where the Esc used to stay
    QTest::keyClick(bar, Qt::Key_Escape);
    QVERIFY(w.game().ended());
  }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
