#include "app/keyboard_return.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace lumora {

KeyboardReturn::KeyboardReturn(QMainWindow& window, QWidget& table, QWidget& full_screen)
    : QObject(&window), window_(window), table_(table), full_screen_(full_screen) {
  for (QAction* a : window.menuBar()->actions()) {
    if (QMenu* menu = a->menu()) menu->installEventFilter(this);
  }
  full_screen.installEventFilter(this);
}

// Both wait until the closing is over: the menu bar takes the keyboard
// after its menu has hidden, and the full-screen window lets go of it after.
bool KeyboardReturn::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::Hide) {
    if (watched == &full_screen_) {
      QTimer::singleShot(0, this, &KeyboardReturn::after_full_screen);
    } else if (qobject_cast<QMenu*>(watched)) {
      QTimer::singleShot(0, this, &KeyboardReturn::after_menu);
    }
  }
  return QObject::eventFilter(watched, e);
}

// Unless another menu has opened (the arrow keys move along the menu bar)
// or the item chose has brought up a window of its own.
void KeyboardReturn::after_menu() {
  if (QApplication::activePopupWidget() || !window_.isVisible()) return;
  if (QApplication::activeWindow() && QApplication::activeWindow() != &window_) return;
  QWidget* focus = QApplication::focusWidget();
  if (focus && focus != window_.menuBar() && focus != &window_) return;
  table_.setFocus(Qt::OtherFocusReason);
}

void KeyboardReturn::after_full_screen() {
  if (!window_.isVisible() || full_screen_.isVisible()) return;
  window_.raise();
  window_.activateWindow();
  table_.setFocus(Qt::OtherFocusReason);
}

}  // namespace lumora
