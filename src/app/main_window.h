// The main window: the menu, the table, the 250 ms timer and the keyboard,
// around the game. It is also the game's window service.
#pragma once

#include <QAction>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/help_windows.h"
#include "base/clock.h"
#include "game/runner.h"
#include "media/qt/fullscreen_window.h"
#include "media/qt/gstreamer_player.h"
#include "media/qt/qt_resources.h"
#include "shell/file_locations.h"
#include "shell/statistics.h"
#include "table/qt/table_accessibility.h"
#include "table/qt/table_widget.h"

namespace lumora {

class CoachMenu;

class SystemClock : public Clock {
 public:
  double seconds_since_midnight() override;
};

// Where the settings, buffer and statistics files go for this executable:
// beside it when its directory can be written, else in the player's base
// directories.
FileLocations file_locations();

class MainWindow : public QMainWindow, public Window {
  Q_OBJECT

 public:
  explicit MainWindow(const FileLocations& files = file_locations(), QWidget* parent = nullptr);
  ~MainWindow() override;

  // Loads the game and starts the timer.
  void start();
  // One tick of the timer, as the timer gives it.
  void tick();

  const Game& game() const { return runner_->game(); }
  GameRunner& runner() { return *runner_; }
  // Hands an input to the game, then brings the window up to date with it.
  void send(const Input& input);
  // Brings the window up to date without an input: the menu ticks, the
  // table, what screen readers hear.
  void send_nothing() { after_event(); }
  // Whether the Statistics count what happens now (not while the coach
  // plays a demo).
  void set_counting(bool on) { runner_->set_listener(on ? &statistics_ : nullptr); }
  CoachMenu& coach() { return *coach_; }
  // Docks a companion window at the table's right, inside this window,
  // which widens to hold it while it shows; for where windows cannot place
  // themselves.
  void dock_beside_table(QWidget* panel);
  void show_side_panel();

  // Carries on from a saved game (tests that try one table several ways).
  void restore(const Game& saved) {
    runner_->restore(saved);
    after_event();
  }
  TableWidget& table() { return *table_; }
  QTimer& timer() { return timer_; }
  GstreamerPlayer& video() { return video_; }
  GstreamerPlayer& music() { return music_; }
  GstreamerPlayer& fullscreen_video() { return fullscreen_video_; }
  // The players wait for the table's first paint (or a second) before they
  // touch GStreamer.
  bool media_held() const { return media_held_; }
  FullScreenWindow& fullscreen() { return *fullscreen_; }
  QAction* action(const char* name) const;
  StatisticsRecorder& statistics() { return statistics_; }
  HelpMenu& help() { return *help_; }
  // Counts in this file instead of the default one; before start().
  void set_statistics_file(std::filesystem::path file) { statistics_.use_file(std::move(file)); }

  // Who answers the game's boxes in place of a message box on the screen
  // (for tests, which must not wait on one): the box counts as closed when
  // it returns. Nobody (the default) puts boxes on the screen.
  using BoxAnswerer = std::function<void(const std::string& text, const std::string& title)>;
  void answer_boxes_by(BoxAnswerer answerer) { box_answerer_ = std::move(answerer); }
  // The box that is up, if any.
  QMessageBox* box() const { return box_; }

  // Window services of the game.
  void show_and_repaint() override;
  void repaint_now() override;
  void focus() override;
  void open_box(const std::string& text, const std::string& title) override;
  void quit() override;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void build_menu();
  void after_event(bool at_tick = false);
  bool table_speaks() const;
  void play_key(QChar c);
  void after_first_paint();
  void echo_hands_counted();
  void fit_to_contents();

  GstreamerPlayer video_{GstreamerPlayer::Kind::Video};
  GstreamerPlayer music_{GstreamerPlayer::Kind::Audio};
  GstreamerPlayer fullscreen_video_{GstreamerPlayer::Kind::Video};
  std::unique_ptr<FullScreenWindow> fullscreen_;
  QtResourceStore resources_;
  SystemClock clock_;
  std::unique_ptr<GameRunner> runner_;
  QMessageBox* box_ = nullptr;
  BoxAnswerer box_answerer_;
  bool quit_ = false;
  TableWidget* table_ = nullptr;
  QTimer timer_;
  struct MenuActions {
    QAction *play, *pause, *stop, *silent, *full_screen, *auto_full_screen,
        *exit_full_screen_at_end, *restart, *exit;
  } menu_{};
  bool shown_once_ = false;
  StatisticsRecorder statistics_;
  HelpMenu* help_ = nullptr;
  CoachMenu* coach_ = nullptr;
  QDockWidget* side_ = nullptr;  // the docked companion, if any
  TableNarration announced_;     // the table as screen readers last heard of it
  bool media_held_ = true;
  long long ticks_ = 0;  // the timer's ticks since the start
  long long hands_echoed_ = -1;
  QElapsedTimer since_start_;
};

}  // namespace lumora
