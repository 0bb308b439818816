#include "media/qt/fullscreen_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include "media/qt/picture_fit.h"

namespace lumora {

// A tool window has no taskbar button: X11 window managers and taskbars
// leave out windows of the utility type, which is what Qt makes of it.
FullScreenWindow::FullScreenWindow(GstreamerPlayer& player)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      player_(player) {
  setWindowTitle(QStringLiteral("Lumora"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  connect(&player_, &GstreamerPlayer::frameChanged, this, qOverload<>(&QWidget::update));
}

// Covers the screen and returns; the game waits until it asks the window to
// close. The main window takes no input meanwhile. The window asks the
// window system for full screen: a Wayland compositor then gives it the
// whole output, above its panels, as only it can. It is also given the
// screen's size first, for an X server without a window manager.
void FullScreenWindow::show() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen) setGeometry(screen->geometry());
  setWindowModality(Qt::ApplicationModal);
  QWidget::showFullScreen();
  raise();
  activateWindow();
  setFocus();
}

void FullScreenWindow::hide() {
  hiding_ = true;
  QWidget::hide();
  hiding_ = false;
}

QRect FullScreenWindow::picture_rect() const {
  return fit_picture(player_.frame().size(), rect());
}

// The clip as large as fits, in its own shape, on black.
void FullScreenWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  if (player_.frame().isNull()) return;
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(picture_rect(), player_.frame());
}

// Enter, Esc, Backspace, Tab and the printable characters type a character;
// Del gives the text "\x7f" on X11 but types nothing, like the arrows.
bool FullScreenWindow::types_a_character(const QKeyEvent& e) {
  const QString text = e.text();
  if (text.isEmpty() || e.key() == Qt::Key_Delete) return false;
  for (QChar c : text)
    if (c == QChar(0x7f)) return false;
  return true;
}

void FullScreenWindow::keyPressEvent(QKeyEvent* e) {
  if (types_a_character(*e) && close_) close_();
}

// A close by the window manager ends as a key press does.
void FullScreenWindow::closeEvent(QCloseEvent* e) {
  if (hiding_ || !isVisible()) return;
  e->ignore();
  if (close_) close_();
}

}  // namespace lumora
