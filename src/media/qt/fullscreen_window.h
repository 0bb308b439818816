// The full-screen window: the level clip over the whole screen, on black,
// without a border. Any key that types a character closes it.
#pragma once

#include <QEventLoop>
#include <QWidget>
#include <functional>

#include "media/player.h"
#include "media/qt/qt_player.h"

namespace lumora {

class FullScreenWindow : public QWidget, public FullScreen {
  Q_OBJECT

 public:
  explicit FullScreenWindow(QtPlayer& player);

  // What closes the window: the game's `close_full_screen`.
  void on_close_request(std::function<void()> close) { close_ = std::move(close); }

  void show_modal() override;
  void hide() override;
  bool is_up() const { return loop_.isRunning(); }

 protected:
  void paintEvent(QPaintEvent*) override;
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  QtPlayer& player_;
  QEventLoop loop_;
  std::function<void()> close_;
  bool hiding_ = false;
};

}  // namespace lumora
