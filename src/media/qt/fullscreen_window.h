// The full-screen window: the level clip as large as the screen allows, in
// its own shape, on black, without a border or a taskbar button. Any key
// that types a character closes it. Under X, GStreamer draws the clip onto
// it directly; elsewhere (Wayland, screens of fewer than 24 bits) it paints
// the player's pictures.
#pragma once

#include <QKeyEvent>
#include <QWidget>
#include <functional>

#include "media/player.h"
#include "media/qt/gstreamer_player.h"

namespace lumora {

class FullScreenWindow : public QWidget, public FullScreen {
  Q_OBJECT

 public:
  explicit FullScreenWindow(GstreamerPlayer& player);
  ~FullScreenWindow() override;

  // Readies the window for GStreamer to draw onto (under X): called once
  // the table is on the screen and before the player is given a file.
  void prepare();

  // What asks the game to close the window.
  void on_close_request(std::function<void()> close) { close_ = std::move(close); }

  void show() override;
  void hide() override;
  bool is_up() const { return isVisible(); }
  // Where the clip's picture is painted: empty while there is none.
  QRect picture_rect() const;
  // GStreamer draws the pictures onto the window itself (under X).
  bool drawn_by_gstreamer() const;
  static bool types_a_character(const QKeyEvent& e);

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void ask_for_pictures_of(QSize size);
  void on_new_picture();

  GstreamerPlayer& player_;
  // Under X, the part of the window GStreamer draws onto: a window of its
  // own inside this one, which Qt never paints.
  QWidget* surface_ = nullptr;
  bool prepared_ = false;
  QSize asked_size_;
  QRect painted_picture_;
  std::function<void()> close_;
  bool hiding_ = false;
};

}  // namespace lumora
