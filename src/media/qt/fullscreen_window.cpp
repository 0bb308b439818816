#include "media/qt/fullscreen_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

namespace lumora {

FullScreenWindow::FullScreenWindow(QtPlayer& player)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      player_(player) {
  setWindowTitle(QStringLiteral("Lumora"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  connect(&player_, &QtPlayer::frameChanged, this, qOverload<>(&QWidget::update));
}

// Covers the screen and waits, in a nested event loop, until the game
// closes the window. The main window takes no input meanwhile.
void FullScreenWindow::show_modal() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen) setGeometry(screen->geometry());
  setWindowModality(Qt::ApplicationModal);
  QWidget::show();
  raise();
  activateWindow();
  setFocus();
  loop_.exec();
}

void FullScreenWindow::hide() {
  hiding_ = true;
  QWidget::hide();
  hiding_ = false;
  loop_.quit();
}

// The clip stretched over the whole window, as the player would show it.
void FullScreenWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  if (!player_.frame().isNull()) p.drawImage(rect(), player_.frame());
}

void FullScreenWindow::keyPressEvent(QKeyEvent* e) {
  if (!e->text().isEmpty() && close_) close_();
}

// A close by the window manager ends as a key press does.
void FullScreenWindow::closeEvent(QCloseEvent* e) {
  if (hiding_ || !isVisible()) return;
  e->ignore();
  if (close_) close_();
}

}  // namespace lumora
