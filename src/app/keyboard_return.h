// Gives the keyboard back to the table when something that took it goes
// away: a menu of the menu bar, however it was closed (Esc, a click on an
// item or beside the menu, Enter), and the full-screen window. Without this
// the menu bar keeps the keyboard after Esc (Enter and Space would open the
// menu again instead of pressing Ok), and without a window manager nothing
// gives the main window the keyboard back after the full-screen window.
#pragma once

#include <QObject>

class QMainWindow;
class QWidget;

namespace lumora {

class KeyboardReturn : public QObject {
 public:
  // Watches the menus the window's menu bar has now, and `full_screen`.
  KeyboardReturn(QMainWindow& window, QWidget& table, QWidget& full_screen);

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void after_menu();
  void after_full_screen();

  QMainWindow& window_;
  QWidget& table_;
  QWidget& full_screen_;
};

}  // namespace lumora
