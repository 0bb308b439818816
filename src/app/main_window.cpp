#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTime>
#include <algorithm>
#include <cstdio>

#include "app/coach_window.h"
#include "app/keyboard_return.h"
#include "app/menu_keys.h"
#include "table/qt/table_accessibility.h"
#include "table/table_keys.h"

namespace lumora {

// The media wait for the table's first paint, or this long at most (ms).
constexpr int kMediaWaitsAtMost = 1000;

double SystemClock::seconds_since_midnight() {
  return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

// The directory the game is installed in counts as read-only whoever runs
// it: root may write there, but the game's files do not belong among the
// system's.
FileLocations file_locations() {
  const std::filesystem::path exe_dir(QCoreApplication::applicationDirPath().toStdString());
  std::error_code ec;
  const bool installed = std::filesystem::equivalent(exe_dir, LUMORA_INSTALLED_GAME_DIR, ec);
  return choose_file_locations(exe_dir, !installed && directory_is_writable(exe_dir),
                               process_environment());
}

MainWindow::MainWindow(const FileLocations& files, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      statistics_(files.statistics_dir / kStatisticsFile) {
  install_table_accessibility();
  setWindowTitle(QStringLiteral("Lumora"));
  // The title picture covers the clip for the first seconds: the media can
  // start once the window is on the screen (or after a second at most).
  for (GstreamerPlayer* p : {&video_, &music_, &fullscreen_video_}) p->hold();
  QTimer::singleShot(kMediaWaitsAtMost, this, &MainWindow::after_first_paint);

  fullscreen_ = std::make_unique<FullScreenWindow>(fullscreen_video_);
  runner_ = std::make_unique<GameRunner>(
      Ports{video_, music_, fullscreen_video_, *fullscreen_, *this, resources_, files.settings_dir,
            files.buffer_dir, files.buffer_fallbacks},
      clock_);
  runner_->set_listener(&statistics_);
  fullscreen_->on_close_request([this] { send(input::FullScreenCloseRequested{}); });
  connect(&fullscreen_video_, &GstreamerPlayer::ended, this,
          [this] { send(input::FullScreenClipEnded{}); });

  table_ = new TableWidget(
      runner_->game().table(), [this]() -> const QImage& { return video_.frame(); }, this);
  setCentralWidget(table_);
  setFocusProxy(table_);
  // The table in words, with the coach's hint on the places it points at.
  table_->describe = [this] {
    std::vector<TableControl> all = describe_table(game().table());
    if (!coach_ || coach_->hint_text().empty()) return all;
    for (TableControl& c : all) {
      for (SlotId id : table_->hint()) {
        bool same = (id.group == SlotGroup::ActionButton && c.kind == ControlKind::ActionButton) ||
                    (id.group == SlotGroup::StakeButton && c.kind == ControlKind::StakeButton) ||
                    (id.group == SlotGroup::PlayerCard && c.kind == ControlKind::PlayerCard);
        if (!same || id.index != c.index) continue;
        c.description += (c.description.empty() ? "" : ", ") + coach_->hint_text();
      }
    }
    return all;
  };
  table_->installEventFilter(this);
  connect(&video_, &GstreamerPlayer::frameChanged, table_,
          [this] { table_->update(table_->video_box()); });
  connect(table_, &TableWidget::pressed, this, [this](SlotId id) {
    if (id.group == SlotGroup::ActionButton) send(input::ActionButtonPressed{id.index});
    if (id.group == SlotGroup::StakeButton) send(input::StakeButtonPressed{id.index});
  });
  connect(table_, &TableWidget::released, this, [this](SlotId id) {
    if (id.group == SlotGroup::ActionButton) send(input::ActionButtonReleased{id.index});
    if (id.group == SlotGroup::StakeButton) send(input::StakeButtonReleased{id.index});
  });
  connect(table_, &TableWidget::clicked, this, [this](SlotId id) {
    if (id.group == SlotGroup::PlayerCard) send(input::CardClicked{id.index});
    if (id.group == SlotGroup::MediaButton) send(input::MediaButtonClicked{id.index});
  });

  build_menu();
  coach_ = new CoachMenu(*this);
  help_ = new HelpMenu(*this, statistics_);
  enable_menu_keys(*this);
  new KeyboardReturn(*this, *table_, *fullscreen_);
  // Esc while the menu bar has the keyboard (after a menu was closed with
  // Esc) ends the program, as it does anywhere else in the window.
  menuBar()->installEventFilter(this);
  // The window is as big as the table below its menu, and keeps that size.
  fit_to_contents();

  // A logout or the end of the event loop for any other reason.
  connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { send(input::EndNow{}); });

  since_start_.start();
  timer_.setInterval(kTickMilliseconds);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &MainWindow::tick);
}

// What waits for the table's first paint (or a second at most): the
// window's icon, the copy of the music, the full-screen window's making and
// the media players' start.
void MainWindow::after_first_paint() {
  if (!media_held_) return;
  media_held_ = false;
  // Read as the PNG it is, so that Qt does not load its image plugins to
  // ask them.
  QImageReader icon(QStringLiteral(":/icon.png"), "png");
  icon.setAutoDetectImageFormat(false);
  setWindowIcon(QIcon(QPixmap::fromImage(icon.read())));
  runner_->carry_on();
  fullscreen_->prepare();
  for (GstreamerPlayer* p : {&video_, &music_, &fullscreen_video_}) p->release();
}

MainWindow::~MainWindow() {
  timer_.stop();
  table_->describe = nullptr;
}

// The table below its menu, and beside it the docked companion while it
// shows, as wide as the screen leaves room for.
void MainWindow::fit_to_contents() {
  int width = table_->width();
  if (side_ && side_->isVisible()) width += side_->width();
  setFixedSize(width, table_->height() + menuBar()->sizeHint().height());
}

void MainWindow::dock_beside_table(QWidget* panel) {
  if (side_) return;
  side_ = new QDockWidget(panel->windowTitle(), this);
  side_->setObjectName(QStringLiteral("side_panel"));
  side_->setFeatures(QDockWidget::NoDockWidgetFeatures);
  side_->setAllowedAreas(Qt::RightDockWidgetArea);
  panel->setWindowFlags(Qt::Widget);
  panel->setMinimumHeight(0);
  int width = panel->width();
  if (QScreen* screen = this->screen()) {
    const int room = screen->availableGeometry().width() - table_->width() - 16;
    width = std::max(std::min(width, room), panel->minimumSizeHint().width());
  }
  side_->setFixedWidth(width);
  side_->setWidget(panel);
  addDockWidget(Qt::RightDockWidgetArea, side_);
  side_->hide();
  // The panel closes itself (its Close button, Esc); the dock and the
  // window's width follow.
  panel->installEventFilter(this);
}

void MainWindow::show_side_panel() {
  if (!side_) return;
  side_->show();
  side_->widget()->show();
  fit_to_contents();
}

void MainWindow::build_menu() {
  QMenu* opt = menuBar()->addMenu(QStringLiteral("Options"));
  auto add = [&](const char* name, const QString& caption, QKeySequence key, bool checkable,
                 input::Command command) {
    QAction* a = opt->addAction(caption);
    a->setObjectName(name);
    a->setShortcut(key);
    a->setCheckable(checkable);
    connect(a, &QAction::triggered, this, [this, command] { send(input::MenuCommand{command}); });
    return a;
  };
  using input::Command;
  menu_.play = add("play", "Play Video", Qt::Key_F3, true, Command::Play);
  menu_.pause = add("pause", "Pause Video", Qt::Key_F4, true, Command::Pause);
  menu_.stop = add("stop", "Stop Video", Qt::Key_F5, true, Command::Stop);
  menu_.silent = add("silent", "Silent", Qt::Key_F6, true, Command::Silent);
  menu_.full_screen =
      add("full_screen", "Full Screen Video", Qt::Key_F7, false, Command::FullScreen);
  menu_.auto_full_screen =
      add("auto_full_screen", "Auto Full Screen on Win", {}, true, Command::AutoFullScreen);
  menu_.exit_full_screen_at_end = add("exit_full_screen_at_end", "Exit Full Screen when movie end",
                                      {}, true, Command::ExitFullScreenAtEnd);
  opt->addSeparator();
  menu_.restart = add("restart", "Restart Game", {}, false, Command::Restart);
  opt->addSeparator();
  menu_.exit = add("exit", "Exit", Qt::Key_Delete, false, Command::Exit);
}

QAction* MainWindow::action(const char* name) const {
  return findChild<QAction*>(QString::fromLatin1(name));
}

void MainWindow::start() {
  // The music is copied into its buffer once the window is painted.
  runner_->defer_next_buffer_write();
  runner_->start();
  if (game().ended()) return;
  after_event();
  timer_.start();
}

void MainWindow::tick() {
  ++ticks_;
  send(input::Tick{});
}

// For tests of the whole program: the hands counted (what Statistics shows)
// whenever they change, with the timer's ticks and the seconds since the
// start, so that a test can tell the count the file must come to and
// whether the ticks kept their pace.
void MainWindow::echo_hands_counted() {
  static const bool echo = qEnvironmentVariableIsSet("LUMORA_ECHO_MESSAGES");
  const long long hands = statistics_.counts().hands_played;
  if (!echo || hands == hands_echoed_) return;
  hands_echoed_ = hands;
  std::fprintf(stderr, "lumora: hands counted: %lld (tick %lld, %.3f s)\n", hands, ticks_,
               since_start_.elapsed() / 1000.0);
}

void MainWindow::send(const Input& input) {
  runner_->send(input);
  after_event(std::holds_alternative<input::Tick>(input));
}

// The menu ticks follow the table model; the table is painted anew where
// it has changed.
void MainWindow::after_event(bool at_tick) {
  if (game().ended()) return;
  const Menu& m = game().table().menu;
  menu_.play->setChecked(m.play);
  menu_.pause->setChecked(m.pause);
  menu_.stop->setChecked(m.stop);
  menu_.silent->setChecked(m.silent);
  menu_.auto_full_screen->setChecked(m.auto_full_screen);
  menu_.exit_full_screen_at_end->setChecked(m.exit_full_screen_at_end);
  table_->refresh();
  if (coach_) coach_->game_changed();
  announce_table_changes(*table_, announced_, at_tick, table_speaks());
  statistics_.save_if_changed();
  echo_hands_counted();
  help_->refresh();
}

// The table's changes are said while the player is at the table or in the
// Coach window beside it; while a menu, a box or another window has the
// keyboard they wait, and are said as one line on the way back.
bool MainWindow::table_speaks() const {
  if (QApplication::activePopupWidget()) return false;
  QWidget* active = QApplication::activeWindow();
  return active == this || (active && coach_ && active == coach_->window());
}

void MainWindow::show_and_repaint() {
  if (!shown_once_) {
    shown_once_ = true;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      QRect area = screen->availableGeometry();
      move(area.center() - QPoint(width() / 2, height() / 2));
    }
  }
  show();
  table_->update();
}

void MainWindow::repaint_now() {
  table_->repaint();
}

void MainWindow::focus() {
  activateWindow();
  setFocus();
}

// The box is window-modal and opened without a nested event loop: the game
// waits in its state until the box is closed.
void MainWindow::open_box(const std::string& text, const std::string& title) {
  if (box_answerer_) {
    box_answerer_(text, title);
    runner_->send(input::BoxClosed{});
    return;
  }
  // For tests of the whole program, which cannot read a box on the screen.
  static const bool echo = qEnvironmentVariableIsSet("LUMORA_ECHO_MESSAGES");
  if (echo) std::fprintf(stderr, "lumora: box: %s\n", text.c_str());
  auto* box =
      new QMessageBox(QMessageBox::NoIcon, QString::fromStdString(title),
                      QString::fromStdString(text), QMessageBox::Ok, isVisible() ? this : nullptr);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box_ = box;
  connect(box, &QMessageBox::finished, this, [this, box] {
    if (box_ == box) box_ = nullptr;
    if (!quit_) send(input::BoxClosed{});
  });
  box->open();
}

void MainWindow::quit() {
  quit_ = true;
  if (box_) box_->close();
  timer_.stop();
  hide();
  QCoreApplication::exit(0);
}

// Every key that types a character goes to the game first, whichever part
// of the window has the focus.
void MainWindow::keyPressEvent(QKeyEvent* e) {
  QString text = e->text();
  if (text.isEmpty()) {
    QMainWindow::keyPressEvent(e);
    return;
  }
  table_->finish_key_press();  // a key still held on the table comes up first
  for (QChar c : text) runner_->send(input::KeyTyped{c.unicode()});
  if (!e->isAutoRepeat() && !game().ended()) play_key(text.front());
  after_event();
}

// A key that works a control of the table presses it as the mouse would;
// its release follows a moment later.
void MainWindow::play_key(QChar c) {
  TableKey key = table_key(game().table().question, c.unicode());
  static constexpr std::pair<TableKey::Target, SlotGroup> kGroups[] = {
      {TableKey::Target::ActionButton, SlotGroup::ActionButton},
      {TableKey::Target::StakeButton, SlotGroup::StakeButton},
      {TableKey::Target::PlayerCard, SlotGroup::PlayerCard},
  };
  for (auto [target, group] : kGroups) {
    if (key.target == target) table_->press_slot_by_key({group, key.index});
  }
}

// The table's first paint lets the media start, once that paint is done.
bool MainWindow::eventFilter(QObject* watched, QEvent* e) {
  if (side_ && watched == side_->widget() && e->type() == QEvent::Hide &&
      side_->widget()->isHidden() && !side_->isHidden()) {
    side_->hide();
    fit_to_contents();
    table_->setFocus(Qt::OtherFocusReason);
  }
  if (watched == table_ && e->type() == QEvent::Paint && media_held_) {
    table_->removeEventFilter(this);
    QMetaObject::invokeMethod(this, &MainWindow::after_first_paint, Qt::QueuedConnection);
  }
  if (watched == menuBar() && e->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape && !QApplication::activePopupWidget()) {
    keyPressEvent(static_cast<QKeyEvent*>(e));
    return true;
  }
  return QMainWindow::eventFilter(watched, e);
}

// Closing the window any other way (the window manager, a logout) ends the
// program by the same steps as Exit without waiting for anyone, so no buffer
// file is left behind.
void MainWindow::closeEvent(QCloseEvent* e) {
  send(input::EndNow{});
  e->accept();
}

}  // namespace lumora
