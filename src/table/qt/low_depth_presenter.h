// Windows on an X screen of fewer than 15 bits of colour, which Qt's own
// window surfaces cannot paint on: the presenter renders every visible
// window of the program into a 32-bit picture and puts it on the window
// itself, converted to the screen's pixels.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <map>
#include <memory>

namespace lumora {

struct PixelFormat;

class LowDepthPresenter : public QObject {
 public:
  // Null unless the program runs on such a screen.
  static LowDepthPresenter* start_if_needed(QObject* parent);
  static constexpr int kFrameMs = 66;  // about the clip's 15 pictures a second

  // Puts every visible window on the screen now; the timer's slot.
  void present();

 private:
  explicit LowDepthPresenter(QObject* parent);
  QTimer timer_;
  // Each window's pixel format, found (and its colours allocated) once.
  struct Format {
    uint8_t depth = 0;
    std::shared_ptr<PixelFormat> pixels;
  };
  std::map<uint32_t, Format> formats_;
};

}  // namespace lumora
