#include "app/coach_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/main_window.h"
#include "table/qt/table_accessibility.h"

namespace lumora {

namespace {

QString money_text(double m) {
  return QString::asprintf("%+.1f", std::abs(m) < 0.05 ? 0.0 : m);
}

QString figure_line(const coach::Figure& f) {
  return QStringLiteral("%1: %2 (± %3), takes the pot %4 %")
      .arg(QString::fromStdString(coach::choice_text(f.choice)), money_text(f.money),
           QString::asprintf("%.1f", f.margin), QString::number(std::lround(100 * f.win_chance)));
}

// A list is filled anew only when its lines change, so that a screen
// reader's place in it holds while the game ticks.
void fill(QListWidget* list, const QStringList& lines) {
  bool same = list->count() == lines.size();
  for (int i = 0; same && i < lines.size(); ++i) same = list->item(i)->text() == lines[i];
  if (same) return;
  list->clear();
  list->addItems(lines);
}

void fill(QListWidget* list, const HandHistory& history) {
  QStringList lines;
  for (const HandEvent& e : history) lines << QString::fromStdString(history_line(e));
  if (history.empty()) lines << QStringLiteral("Nothing yet");
  fill(list, lines);
}

// Long lines wrap inside the window's width: no line is cut at the right
// and there is never a scroll bar across.
QListWidget* list_named(const QString& name, QWidget* parent) {
  auto* list = new QListWidget(parent);
  list->setAccessibleName(name);
  list->setFocusPolicy(Qt::StrongFocus);
  list->setWordWrap(true);
  list->setResizeMode(QListView::Adjust);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setTextElideMode(Qt::ElideNone);
  return list;
}

}  // namespace

CoachWindow::CoachWindow(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Coach"));
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  status_ = new QLabel(this);
  status_->setWordWrap(true);
  layout->addWidget(status_);
  choices_ = list_named(QStringLiteral("Choices"), this);
  auto* choices_label = new QLabel(
      QStringLiteral("&Choices, the best first: what you can expect to win or lose by the end of "
                     "this hand, give or take the margin after \u00b1 (95 % sure), and your "
                     "chance to take the pot"),
      this);
  // Read with the list when the keyboard comes to it.
  choices_->setAccessibleDescription(choices_label->text().remove(QLatin1Char('&')));
  choices_label->setBuddy(choices_);
  choices_label->setWordWrap(true);
  layout->addWidget(choices_label);
  layout->addWidget(choices_);
  show_all_ = new QPushButton(this);
  show_all_->setObjectName(QStringLiteral("show_all"));
  show_all_->setAutoDefault(false);
  show_all_->hide();
  connect(show_all_, &QPushButton::clicked, this, [this] {
    showing_all_ = true;
    show_all_->hide();
    fill(choices_, all_lines_);
    choices_->setFocus(Qt::OtherFocusReason);
  });
  layout->addWidget(show_all_);
  auto* rule = new QLabel(QString::fromLatin1(coach::kLaterPlay) + QLatin1Char(' ') +
                              QString::fromLatin1(coach::kCarriedPotText),
                          this);
  rule->setWordWrap(true);
  layout->addWidget(rule);
  this_hand_ = list_named(QStringLiteral("This hand"), this);
  auto* this_label = new QLabel(QStringLiteral("&This hand"), this);
  this_label->setBuddy(this_hand_);
  layout->addWidget(this_label);
  layout->addWidget(this_hand_);
  last_hand_ = list_named(QStringLiteral("Last hand"), this);
  auto* last_label = new QLabel(QStringLiteral("&Last hand"), this);
  last_label->setBuddy(last_hand_);
  layout->addWidget(last_label);
  layout->addWidget(last_hand_);
  // The choices take most of the height: the draw lists eight long lines.
  layout->setStretchFactor(choices_, 3);
  layout->setStretchFactor(this_hand_, 1);
  layout->setStretchFactor(last_hand_, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
  layout->addWidget(buttons);
  resize(360, 560);
}

void CoachWindow::show_advice(const coach::Advice* advice, bool working) {
  QStringList lines;
  if (advice) {
    for (const coach::Figure& f : advice->figures) lines << figure_line(f);
    // The draw's 32 ways: the best first few, and the rest on asking.
    if (lines != all_lines_) {
      all_lines_ = lines;
      showing_all_ = false;
    }
    const bool cut = lines.size() > kChoicesShown && !showing_all_;
    show_all_->setVisible(cut);
    show_all_->setText(QStringLiteral("Show all %1 choices").arg(lines.size()));
    if (cut) lines = lines.mid(0, kChoicesShown);
    fill(choices_, lines);
    // The best choice is where the keyboard lands in the list.
    if (choices_->count() > 0 && choices_->currentRow() < 0) choices_->setCurrentRow(0);
    status_->setText(
        QStringLiteral("The decision at hand, from %1 guesses at her cards.").arg(advice->kept));
  } else {
    all_lines_.clear();
    show_all_->hide();
    fill(choices_, lines);
    status_->setText(working ? QStringLiteral("Working out the choices...")
                             : QStringLiteral("No decision at hand."));
  }
}

void CoachWindow::show_history(const HandHistory& now, const HandHistory& last) {
  fill(this_hand_, now);
  fill(last_hand_, last);
}

CoachMenu::CoachMenu(MainWindow& window) : QObject(&window), window_(window) {
  QMenu* menu = window.menuBar()->addMenu(QStringLiteral("Coach"));
  menu->setObjectName(QStringLiteral("coach_menu"));
  QAction* hint_action = menu->addAction(QStringLiteral("Hint"));
  hint_action->setObjectName(QStringLiteral("hint"));
  hint_action->setShortcut(Qt::Key_F2);
  connect(hint_action, &QAction::triggered, this, &CoachMenu::hint);
  QAction* coach_action = menu->addAction(QStringLiteral("Coach"));
  coach_action->setObjectName(QStringLiteral("coach"));
  connect(coach_action, &QAction::triggered, this, &CoachMenu::open_window);
  // Ctrl+Tab moves the keyboard into the Coach window, and from it back to
  // the table.
  auto* into = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), &window_);
  connect(into, &QShortcut::activated, this, &CoachMenu::switch_keyboard);
  demo_action_ = menu->addAction(QStringLiteral("Demo"));
  demo_action_->setObjectName(QStringLiteral("demo"));
  demo_action_->setCheckable(true);
  connect(demo_action_, &QAction::triggered, this, [this](bool on) { set_demo(on); });

  hint_timer_.setSingleShot(true);
  hint_timer_.setInterval(kHintShown);
  connect(&hint_timer_, &QTimer::timeout, this, &CoachMenu::end_hint);
  demo_timer_.setInterval(kDemoStep);
  connect(&demo_timer_, &QTimer::timeout, this, &CoachMenu::demo_step);
}

CoachMenu::~CoachMenu() {
  if (demo_) qApp->removeEventFilter(this);
  stop_work();
}

std::optional<CoachMenu::Decision> CoachMenu::decision_now() const {
  const Game& g = window_.game();
  const PanelMode m = g.panel_mode();
  if (m != PanelMode::BetStayFold && m != PanelMode::CallRaiseFold && m != PanelMode::Ok &&
      m != PanelMode::Stake) {
    return std::nullopt;
  }
  return Decision{g.history().size(), g.phase(), g.betting(), m};
}

// Whether `now` asks the stake of a bet or raise answered at `before`: the
// same point of the hand, the stakes asked.
bool CoachMenu::stakes_of(const std::optional<Decision>& before,
                          const std::optional<Decision>& now) {
  return before && now && now->mode == PanelMode::Stake &&
         (before->mode == PanelMode::BetStayFold || before->mode == PanelMode::CallRaiseFold) &&
         before->history == now->history && before->phase == now->phase &&
         before->betting == now->betting;
}

bool CoachMenu::wanted() const {
  return demo_ || hint_wanted_ || (coach_window_ && coach_window_->isVisible());
}

void CoachMenu::game_changed() {
  const std::optional<Decision> now = decision_now();
  if (now != decision_ && ready_ && stakes_of(decision_, now)) {
    // Bet or Raise pressed: the stakes come from the figures already worked
    // out for them, so the stake named is the one the hint named.
    const coach::ChoiceKind kind = window_.game().panel_answer() == Action::Raise
                                       ? coach::ChoiceKind::Raise
                                       : coach::ChoiceKind::Bet;
    std::erase_if(advice_.figures,
                  [kind](const coach::Figure& f) { return f.choice.kind != kind; });
    decision_ = now;
    best_said_ = false;
    const bool hinted = !hint_text_.empty();
    if (hinted) point_at_best();
    refresh_window();
    say_best();
    return;
  }
  if (now != decision_) {
    decision_ = now;
    ready_ = false;
    best_said_ = false;
    stop_work();
    if (!hint_text_.empty() || !window_.table().hint().empty()) {
      hint_text_.clear();
      hint_timer_.stop();
      window_.table().set_hint({});
    }
  }
  if (decision_ && !ready_ && !worker_.joinable() && wanted()) start_work();
  refresh_window();
}

void CoachMenu::start_work() {
  stop_work();
  ++job_;
  cancel_ = std::make_shared<std::atomic<bool>>(false);
  const unsigned job = job_;
  const PokerGame game = window_.game().poker();
  const std::shared_ptr<std::atomic<bool>> cancel = cancel_;
  worker_ = std::thread([this, game, job, cancel] {
    coach::Precision p = coach::precision_for(game);
    p.seed = job;
    coach::Advice advice = coach::advise(game, p, cancel.get());
    if (advice.cancelled) return;
    QMetaObject::invokeMethod(
        this, [this, job, advice = std::move(advice)] { work_done(job, advice); },
        Qt::QueuedConnection);
  });
}

void CoachMenu::stop_work() {
  if (!worker_.joinable()) return;
  cancel_->store(true);
  worker_.join();
}

void CoachMenu::work_done(unsigned job, coach::Advice advice) {
  if (job != job_) return;
  if (worker_.joinable()) worker_.join();
  advice_ = std::move(advice);
  ready_ = true;
  refresh_window();
  say_best();
  if (hint_wanted_) point_at_best();
  emit adviceReady();
}

void CoachMenu::hint() {
  if (!decision_) return;
  hint_wanted_ = true;
  if (ready_) {
    point_at_best();
  } else if (!worker_.joinable()) {
    start_work();
  }
}

// The button of the best choice (the stake's for a bet or raise once the
// stakes show), or the cards it changes with the Ok button.
void CoachMenu::point_at_best() {
  hint_wanted_ = false;
  if (advice_.figures.empty()) return;
  const coach::Choice best = advice_.figures.front().choice;
  std::vector<SlotId> places;
  const bool stakes = window_.game().panel_mode() == PanelMode::Stake;
  const PanelMode mode = window_.game().panel_mode();
  if (best.kind == coach::ChoiceKind::Change) {
    for (int i = 0; i < kHandSize; ++i) {
      if (best.change[i]) places.push_back({SlotGroup::PlayerCard, i});
    }
    places.push_back({SlotGroup::ActionButton, kOkButton});
  } else if (stakes) {
    places.push_back({SlotGroup::StakeButton, button_of_stake(best.stake)});
  } else {
    places.push_back(
        {SlotGroup::ActionButton, button_of_action(mode, coach::action_of(best.kind))});
  }
  hint_text_ = "Hint: " + coach::choice_text(best);
  window_.table().set_hint(std::move(places));
  hint_timer_.start();
  window_.send_nothing();
}

void CoachMenu::end_hint() {
  hint_timer_.stop();
  hint_text_.clear();
  window_.table().set_hint({});
  window_.send_nothing();
}

void CoachMenu::switch_keyboard() {
  if (!coach_window_ || !coach_window_->isVisible()) return;
  const bool in_coach = windows_place_themselves()
                            ? coach_window_->isActiveWindow()
                            : coach_window_->isAncestorOf(window_.focusWidget());
  if (in_coach) {
    window_.raise();
    window_.activateWindow();
    window_.table().setFocus(Qt::TabFocusReason);
    return;
  }
  coach_window_->raise();
  coach_window_->activateWindow();
  coach_window_->choices()->setFocus(Qt::TabFocusReason);
}

// Whether a window can choose where it opens. A Wayland compositor chooses
// for it, and puts a dialog over the window it belongs to: there the Coach
// window is a panel docked beside the table inside the main window.
bool CoachMenu::windows_place_themselves() {
  return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// The window opens beside the table, on the side with room for it; where
// neither side has room (a small screen), the table moves to the screen's
// left edge and the window takes what is left at its right, as narrow and
// as low as it must be to stay on the screen.
void CoachMenu::open_window() {
  if (!coach_window_ && !windows_place_themselves()) {
    coach_window_ = new CoachWindow(&window_);
    window_.dock_beside_table(coach_window_);
  }
  if (!coach_window_) {
    coach_window_ = new CoachWindow(&window_);
    auto* back = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), coach_window_);
    connect(back, &QShortcut::activated, this, &CoachMenu::switch_keyboard);
    QRect table = window_.frameGeometry();
    QRect area = table;
    if (QScreen* screen = window_.screen()) area = screen->availableGeometry();
    // The window's frame around its contents, as the table's has it.
    const QSize frame = table.size() - window_.geometry().size();
    const int width = coach_window_->width() + frame.width();
    int x;
    if (table.right() + 1 + width <= area.right() + 1) {
      x = table.right() + 1;
    } else if (table.left() - width >= area.left()) {
      x = table.left() - width;
    } else {
      window_.move(area.left(), window_.pos().y());  // a window's position is its frame's
      table.moveLeft(area.left());
      x = table.right() + 1;
      const int room = area.right() + 1 - x - frame.width();
      coach_window_->resize(std::max(room, coach_window_->minimumSizeHint().width()),
                            coach_window_->height());
    }
    const int top = std::max(area.top(), table.top());
    const int room_below = area.bottom() + 1 - top - frame.height();
    if (coach_window_->height() > room_below)
      coach_window_->resize(coach_window_->width(), std::max(room_below, 200));
    coach_window_->move(x, top);
  }
  // It opens without taking the keyboard: the table keeps it, and the
  // player moves into the window when he likes (Ctrl+Tab, or a click).
  if (!windows_place_themselves()) {
    window_.show_side_panel();
  } else if (!coach_window_->isVisible()) {
    coach_window_->setAttribute(Qt::WA_ShowWithoutActivating);
    coach_window_->show();
    coach_window_->setAttribute(Qt::WA_ShowWithoutActivating, false);
  }
  coach_window_->raise();
  game_changed();
  best_said_ = false;  // said again for the decision at hand
  say_best();
}

// The coach plays until any key or click, which it takes for itself; the
// Statistics do not count its hands.
void CoachMenu::set_demo(bool on) {
  if (on == demo_) return;
  demo_ = on;
  demo_action_->setChecked(on);
  window_.set_counting(!on);
  // Said to screen readers, and shown in the window's title, beside the
  // message line, which stays the game's.
  window_.setWindowTitle(on ? QStringLiteral("Lumora (Demo)") : QStringLiteral("Lumora"));
  say_on_table(window_.table(), on ? QLatin1String(kDemoOn) : QLatin1String(kDemoOff));
  if (on) {
    qApp->installEventFilter(this);
    demo_timer_.start();
    game_changed();
  } else {
    qApp->removeEventFilter(this);
    demo_timer_.stop();
  }
}

bool CoachMenu::eventFilter(QObject* watched, QEvent* e) {
  if (demo_ && (e->type() == QEvent::KeyPress || e->type() == QEvent::MouseButtonPress)) {
    set_demo(false);
    return true;
  }
  return QObject::eventFilter(watched, e);
}

// One choice a second; a won game starts again, and a box (a lost game's)
// is closed as the player's OK would close it, a second after it opened.
void CoachMenu::demo_step() {
  if (QMessageBox* box = window_.box()) {
    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) ok->click();
    return;
  }
  const Game& g = window_.game();
  if (g.phase() == Phase::GameWon) {
    window_.send(input::MenuCommand{input::Command::Restart});
    return;
  }
  if (!decision_ || !ready_ || advice_.figures.empty()) return;
  const coach::Choice best = advice_.figures.front().choice;
  for (const Input& in : coach::inputs_for(g.poker(), best)) window_.send(in);
}

// While the Coach window is open, its best choice for each decision is
// said once, beside the table's own lines (the window leaves the keyboard
// with the table, so a screen reader would not read it otherwise).
void CoachMenu::say_best() {
  if (!coach_window_ || !coach_window_->isVisible() || !ready_ || advice_.figures.empty()) return;
  if (best_said_) return;
  best_said_ = true;
  say_on_table(window_.table(),
               QStringLiteral("Coach, the best choice: ") + figure_line(advice_.figures.front()));
}

void CoachMenu::refresh_window() {
  if (!coach_window_ || !coach_window_->isVisible()) return;
  coach_window_->show_advice(decision_ && ready_ ? &advice_ : nullptr,
                             decision_.has_value() && !ready_);
  const Game& g = window_.game();
  coach_window_->show_history(g.history(), g.last_history());
}

}  // namespace lumora
