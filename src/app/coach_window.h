// The coach at the table: Hint (F2) points at the best choice for two
// seconds, the Coach window lists what every choice is worth and the hand's
// history, and Demo lets the coach play the player's side, one choice a
// second, until a key or a click. The figures are worked out on a thread
// of their own; a new decision cancels the old one.
#pragma once

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>

#include "coach/coach.h"

class QLabel;
class QListWidget;
class QAction;
class QPushButton;

namespace lumora {

class MainWindow;

// The figures for the decision at hand, and the history of this hand and
// the last, in lines a screen reader reads one by one.
class CoachWindow : public QDialog {
  Q_OBJECT
 public:
  explicit CoachWindow(QWidget* parent = nullptr);
  void show_advice(const coach::Advice* advice, bool working);
  void show_history(const HandHistory& now, const HandHistory& last);

  QListWidget* choices() const { return choices_; }
  QListWidget* this_hand() const { return this_hand_; }
  QListWidget* last_hand() const { return last_hand_; }
  QPushButton* show_all() const { return show_all_; }
  // The choices listed until the player asks for all (the draw has 32).
  static constexpr int kChoicesShown = 8;

 private:
  QLabel* status_;
  QListWidget* choices_;
  QPushButton* show_all_;
  QStringList all_lines_;  // every choice's line, the best first
  bool showing_all_ = false;
  QListWidget* this_hand_;
  QListWidget* last_hand_;
};

class CoachMenu : public QObject {
  Q_OBJECT
 public:
  explicit CoachMenu(MainWindow& window);
  ~CoachMenu() override;

  // After every input the window hands the game: a new decision starts the
  // coach's work when anyone waits for it.
  void game_changed();
  void hint();
  void open_window();
  // Ctrl+Tab: the keyboard into the Coach window, or from it back to the
  // table.
  void switch_keyboard();
  static bool windows_place_themselves();
  void set_demo(bool on);
  bool demo() const { return demo_; }
  // One choice of the demo: the demo timer's slot.
  void demo_step();
  // The hint's end: the hint timer's slot.
  void end_hint();
  const QTimer& hint_timer() const { return hint_timer_; }
  // The figures for the decision at hand, once worked out.
  const coach::Advice* advice() const { return ready_ ? &advice_ : nullptr; }
  // What the hint points at in words, while it shows.
  const std::string& hint_text() const { return hint_text_; }
  CoachWindow* window() const { return coach_window_.data(); }

  static constexpr const char* kDemoOn =
      "Demo on: the coach plays your side until you press a key or click.";
  static constexpr const char* kDemoOff = "Demo off.";
  static constexpr int kHintShown = 2000;  // ms
  static constexpr int kDemoStep = 1000;   // ms

 signals:
  void adviceReady();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  struct Decision {
    std::size_t history = 0;
    Phase phase = Phase::Deal;
    BettingRound betting{};
    PanelMode mode = PanelMode::None;
    friend bool operator==(const Decision&, const Decision&) = default;
  };
  std::optional<Decision> decision_now() const;
  static bool stakes_of(const std::optional<Decision>& before, const std::optional<Decision>& now);
  bool wanted() const;
  void start_work();
  void stop_work();
  void work_done(unsigned job, coach::Advice advice);
  void point_at_best();
  void refresh_window();
  void say_best();

  MainWindow& window_;
  QAction* demo_action_ = nullptr;
  QPointer<CoachWindow> coach_window_;
  std::optional<Decision> decision_;
  bool best_said_ = false;  // for the decision at hand
  coach::Advice advice_;
  bool ready_ = false;
  bool hint_wanted_ = false;
  std::string hint_text_;
  QTimer hint_timer_;
  bool demo_ = false;
  QTimer demo_timer_;
  std::thread worker_;
  std::shared_ptr<std::atomic<bool>> cancel_;
  unsigned job_ = 0;
};

}  // namespace lumora
