// The full-screen window: the level clip as large as the screen allows, in
// its own shape, on black, without a border or a taskbar button. Any key
// that types a character closes it.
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

  // What asks the game to close the window.
  void on_close_request(std::function<void()> close) { close_ = std::move(close); }

  void show() override;
  void hide() override;
  bool is_up() const { return isVisible(); }
  // Where the clip's picture is painted: empty while there is none.
  QRect picture_rect() const;
  static bool types_a_character(const QKeyEvent& e);

 protected:
  void paintEvent(QPaintEvent*) override;
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void ask_for_pictures_of(QSize size);
  void on_new_picture();

  GstreamerPlayer& player_;
  QSize asked_size_;
  QRect painted_picture_;
  std::function<void()> close_;
  bool hiding_ = false;
};

}  // namespace lumora
