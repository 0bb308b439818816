#include "media/qt/fullscreen_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>

#include "media/qt/picture_fit.h"

namespace lumora {

namespace {

// A window of its own that Qt never paints into: GStreamer's ximagesink
// draws the clip and its bars there, from its own threads and its own
// connection to the X server, as gst-launch-1.0 would into a window of its
// own. When the window is exposed or resized, the sink draws again. Keys
// go on to the full-screen window.
class GstreamerSurface : public QWidget {
 public:
  GstreamerSurface(QWidget* parent, GstreamerPlayer& player) : QWidget(parent), player_(player) {
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_PaintOnScreen);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
  }
  QPaintEngine* paintEngine() const override { return nullptr; }

 protected:
  void paintEvent(QPaintEvent*) override { player_.redraw_window(); }
  void resizeEvent(QResizeEvent*) override { player_.redraw_window(); }

 private:
  GstreamerPlayer& player_;
};

// GStreamer draws onto X windows of 24 bits and more; Wayland, and smaller
// depths (which the program paints itself), take the pictures as images.
bool gstreamer_can_draw_here() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return QGuiApplication::platformName() == QLatin1String("xcb") && screen && screen->depth() >= 24;
}

}  // namespace

// A tool window has no taskbar button: X11 window managers and taskbars
// leave out windows of the utility type, which is what Qt makes of it.
FullScreenWindow::FullScreenWindow(GstreamerPlayer& player)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      player_(player) {
  setWindowTitle(QStringLiteral("Lumora"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  connect(&player_, &GstreamerPlayer::frameChanged, this, &FullScreenWindow::on_new_picture);
  if (QScreen* screen = QGuiApplication::primaryScreen()) ask_for_pictures_of(screen->size());
}

// The window (hidden) and the part GStreamer draws onto are made on the
// X server here, before the player has a file.
void FullScreenWindow::prepare() {
  if (prepared_) return;
  prepared_ = true;
  if (!gstreamer_can_draw_here()) return;
  surface_ = new GstreamerSurface(this, player_);
  surface_->setGeometry(rect());
  player_.draw_into_window(quintptr(surface_->winId()));
}

FullScreenWindow::~FullScreenWindow() {
  if (surface_) player_.forget_window();
}

bool FullScreenWindow::drawn_by_gstreamer() const {
  return surface_ && surface_->isVisible() && player_.draws_into_window();
}

void FullScreenWindow::resizeEvent(QResizeEvent*) {
  if (surface_) surface_->setGeometry(rect());
}

// The player's pictures come as large as the screen, the clip letterboxed
// in them by GStreamer on its own threads: painting one is a plain copy.
void FullScreenWindow::ask_for_pictures_of(QSize size) {
  if (size == asked_size_) return;
  asked_size_ = size;
  player_.set_picture_size(size);
}

// Covers the screen and returns; the game waits until it asks the window to
// close. The main window takes no input meanwhile. The window asks the
// window system for full screen: a Wayland compositor then gives it the
// whole output, above its panels, as only it can. It is also given the
// screen's size first, for an X server without a window manager.
void FullScreenWindow::show() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen) {
    setGeometry(screen->geometry());
    QSize source = player_.source_size();
    ask_for_pictures_of(source.isEmpty() ? screen->size() : fit_picture(source, rect()).size());
  }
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

// The clip lies where it fits in its own shape: a picture of the window's
// size (the first ones) has it letterboxed in it already.
QRect FullScreenWindow::picture_rect() const {
  const QImage& frame = player_.frame();
  if (frame.isNull())
    return player_.source_size().isEmpty() || !player_.draws_into_window()
               ? QRect()
               : fit_picture(player_.source_size(), rect());
  if (frame.size() == size() && !player_.source_size().isEmpty())
    return fit_picture(player_.source_size(), rect());
  return fit_picture(frame.size(), rect());
}

// Once the clip's own size is known, GStreamer makes pictures of exactly
// the part of the screen the clip covers (the bars cost it nothing then).
// A new picture repaints the clip's area alone: the bars stay as painted.
void FullScreenWindow::on_new_picture() {
  if (!player_.source_size().isEmpty() && isVisible())
    ask_for_pictures_of(fit_picture(player_.source_size(), rect()).size());
  // Pictures that come as images (ximagesink is missing) are painted here.
  if (surface_ && !player_.frame().isNull()) {
    player_.draw_into_window(0);
    delete surface_;
    surface_ = nullptr;
  }
  if (player_.draws_into_window()) return;
  QRect picture = picture_rect();
  if (picture != painted_picture_) {
    painted_picture_ = picture;
    update();
  } else {
    update(picture);
  }
}

// The clip as large as fits, in its own shape, on black. A picture of the
// clip's area, or the clip's part of a picture of the window's size, is
// copied as it is; any other picture (a first one, before GStreamer has the
// size) is scaled without smoothing, which costs little.
void FullScreenWindow::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  const QImage& frame = player_.frame();
  if (frame.isNull()) {
    p.fillRect(e->rect(), Qt::black);
    return;
  }
  QRect picture = picture_rect();
  for (const QRect& bar : (e->region() - picture)) p.fillRect(bar, Qt::black);
  if (frame.size() == picture.size())
    p.drawImage(picture.topLeft(), frame);
  else if (frame.size() == size())
    p.drawImage(picture.topLeft(), frame, picture);
  else
    p.drawImage(picture, frame);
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
