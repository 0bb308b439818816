// The windows of the Help menu: How to Play, Statistics and About Lumora.
// Each is a small window of its own beside the table; the game goes on
// while one is open.
#pragma once

#include <QDialog>
#include <QPointer>
#include <array>

class QLabel;
class QMessageBox;
class QPushButton;
class QMainWindow;

namespace lumora {

class StatisticsRecorder;

// The rules of the game in plain words, the media buttons and the keys.
class HowToPlayWindow : public QDialog {
  Q_OBJECT
 public:
  explicit HowToPlayWindow(QWidget* parent = nullptr);
  // The text shown, as HTML.
  static QString rules();
};

// The counts kept across runs, with a button that sets them all to 0 once
// the player has said yes. Close is the default button and has the focus
// when the window opens; a screen reader reads the counts as it opens.
class StatisticsWindow : public QDialog {
  Q_OBJECT
 public:
  StatisticsWindow(StatisticsRecorder& recorder, QWidget* parent = nullptr);
  // Shows the counts as they are now.
  void refresh();
  // Asks "Reset all statistics?" (Reset or Cancel, Cancel the default) and
  // sets the counts to 0 on Reset. The box, while it is up.
  void ask_reset();
  QMessageBox* reset_box() const { return reset_box_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  StatisticsRecorder& recorder_;
  std::array<QLabel*, 8> values_{};
  QPushButton* close_ = nullptr;
  QPointer<QMessageBox> reset_box_;
};

// The version, the licence and what the pictures and sounds are made with.
class AboutWindow : public QDialog {
  Q_OBJECT
 public:
  explicit AboutWindow(QWidget* parent = nullptr);
  static QString version();
};

// The Help menu after the window's other menus: How to Play (F1),
// Statistics and About Lumora. Each window is made when first asked for and
// brought to the front when asked for again.
class HelpMenu : public QObject {
  Q_OBJECT
 public:
  HelpMenu(QMainWindow& window, StatisticsRecorder& statistics);
  // The Statistics window, if open, shows the counts as they are now.
  void refresh();

  QPointer<HowToPlayWindow> how_to_play;
  QPointer<StatisticsWindow> statistics_window;
  QPointer<AboutWindow> about;

 private:
  QMainWindow& window_;
  StatisticsRecorder& statistics_;
};

}  // namespace lumora
