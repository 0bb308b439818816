#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTime>
#include <cstdio>

#include "app/keyboard_return.h"
#include "table/qt/table_accessibility.h"
#include "table/table_keys.h"

namespace lumora {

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
  setWindowIcon(QIcon(QStringLiteral(":/icon.png")));
  // The title picture covers the clip for the first seconds: the media can
  // start once the window is on the screen (or after a second at most).
  for (GstreamerPlayer* p : {&video_, &music_, &fullscreen_video_}) p->hold();
  QTimer::singleShot(1000, this, &MainWindow::release_media);

  fullscreen_ = std::make_unique<FullScreenWindow>(fullscreen_video_);
  game_ = std::make_unique<Game>(Ports{video_, music_, fullscreen_video_, *fullscreen_, *this,
                                       resources_, clock_, random_, files.settings_dir,
                                       files.buffer_dir});
  Game& g = *game_;
  g.set_listener(&statistics_);
  fullscreen_->on_close_request([&g] { g.close_full_screen(); });
  connect(&fullscreen_video_, &GstreamerPlayer::ended, this, [this] {
    game_->fullscreen_clip_ended();
    after_event();
  });

  table_ = new TableWidget(
      g.table, [this]() -> const QImage& { return video_.frame(); }, this);
  setCentralWidget(table_);
  table_->describe = [this] { return describe_table(game_->rec, game_->table); };
  table_->installEventFilter(this);
  connect(&video_, &GstreamerPlayer::frameChanged, table_,
          [this] { table_->update(table_->video_box()); });
  connect(table_, &TableWidget::pressed, this, [this](SlotId id) {
    if (id.group == SlotGroup::ActionButton) game_->action_button_pressed(id.index);
    if (id.group == SlotGroup::StakeButton) game_->stake_button_pressed(id.index);
    after_event();
  });
  connect(table_, &TableWidget::released, this, [this](SlotId id) {
    if (id.group == SlotGroup::ActionButton) game_->action_button_released(id.index);
    if (id.group == SlotGroup::StakeButton) game_->stake_button_released(id.index);
    after_event();
  });
  connect(table_, &TableWidget::clicked, this, [this](SlotId id) {
    if (id.group == SlotGroup::PlayerCard) game_->card_clicked(id.index);
    if (id.group == SlotGroup::MediaButton) game_->media_button_clicked(id.index);
    after_event();
  });

  build_menu();
  help_ = new HelpMenu(*this, statistics_);
  new KeyboardReturn(*this, *table_, *fullscreen_);
  // Esc while the menu bar has the keyboard (after a menu was closed with
  // Esc) ends the program, as it does anywhere else in the window.
  menuBar()->installEventFilter(this);
  // The window is as big as the table below its menu, and keeps that size.
  setFixedSize(table_->width(), table_->height() + menuBar()->sizeHint().height());

  // A logout or the end of the event loop for any other reason.
  connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { game_->end_at_once(); });

  timer_.setInterval(250);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &MainWindow::tick);
}

void MainWindow::release_media() {
  if (!media_held_) return;
  media_held_ = false;
  for (GstreamerPlayer* p : {&video_, &music_, &fullscreen_video_}) p->release();
}

MainWindow::~MainWindow() {
  timer_.stop();
  table_->describe = nullptr;
}

void MainWindow::build_menu() {
  QMenu* opt = menuBar()->addMenu(QStringLiteral("Options"));
  auto add = [&](const char* name, const QString& caption, QKeySequence key, bool checkable,
                 void (Game::*command)()) {
    QAction* a = opt->addAction(caption);
    a->setObjectName(name);
    a->setShortcut(key);
    a->setCheckable(checkable);
    connect(a, &QAction::triggered, this, [this, command] {
      (game_.get()->*command)();
      after_event();
    });
    return a;
  };
  menu_.play = add("play", "Play Video", Qt::Key_F3, true, &Game::play_command);
  menu_.pause = add("pause", "Pause Video", Qt::Key_F4, true, &Game::pause_command);
  menu_.stop = add("stop", "Stop Video", Qt::Key_F5, true, &Game::stop_command);
  menu_.silent = add("silent", "Silent", Qt::Key_F6, true, &Game::silent_command);
  menu_.full_screen =
      add("full_screen", "Full Screen Video", Qt::Key_F7, false, &Game::full_screen_command);
  menu_.auto_full_screen =
      add("auto_full_screen", "Auto Full Screen on Win", {}, true, &Game::auto_full_screen_command);
  menu_.exit_full_screen_at_end = add("exit_full_screen_at_end", "Exit Full Screen when movie end",
                                      {}, true, &Game::exit_full_screen_command);
  opt->addSeparator();
  menu_.restart = add("restart", "Restart Game", {}, false, &Game::restart_game);
  opt->addSeparator();
  menu_.exit = add("exit", "Exit", Qt::Key_Delete, false, &Game::exit_command);
}

QAction* MainWindow::action(const char* name) const {
  return findChild<QAction*>(QString::fromLatin1(name));
}

void MainWindow::start() {
  game_->load();
  if (game_->ended()) return;  // ended while a box of the start was up
  after_event();
  timer_.start();
}

void MainWindow::tick() {
  game_->tick();
  after_event();
}

// The menu ticks follow the table model; the table is painted anew where
// it has changed.
void MainWindow::after_event() {
  if (game_->ended()) return;
  const Menu& m = game_->table.menu;
  menu_.play->setChecked(m.play);
  menu_.pause->setChecked(m.pause);
  menu_.stop->setChecked(m.stop);
  menu_.silent->setChecked(m.silent);
  menu_.auto_full_screen->setChecked(m.auto_full_screen);
  menu_.exit_full_screen_at_end->setChecked(m.exit_full_screen_at_end);
  table_->refresh();
  announce_table_changes(*table_, announced_);
  statistics_.save_if_changed();
  help_->refresh();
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

void MainWindow::message_box(const std::string& text, const std::string& title) {
  if (message_box_hook) {
    message_box_hook(text, title);
    return;
  }
  // For tests of the whole program, which cannot read a box on the screen.
  static const bool echo = qEnvironmentVariableIsSet("LUMORA_ECHO_MESSAGES");
  if (echo) std::fprintf(stderr, "lumora: box: %s\n", text.c_str());
  QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title), QString::fromStdString(text),
                  QMessageBox::Ok, isVisible() ? this : nullptr);
  box.exec();
}

double MainWindow::twips_per_pixel_y() const {
  return layout::kTwipsPerPixel;
}

void MainWindow::quit() {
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
  for (QChar c : text) game_->key_typed(c.unicode());
  if (!e->isAutoRepeat() && !game_->ended()) play_key(text.front());
  after_event();
}

// A key that works a control of the table presses it as the mouse would;
// its release follows a moment later.
void MainWindow::play_key(QChar c) {
  TableKey key = table_key(game_->rec.panel_mode, c.unicode());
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
  if (watched == table_ && e->type() == QEvent::Paint && media_held_) {
    table_->removeEventFilter(this);
    QMetaObject::invokeMethod(this, &MainWindow::release_media, Qt::QueuedConnection);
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
  game_->end_at_once();
  e->accept();
}

}  // namespace lumora
