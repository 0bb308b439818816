#include "app/first_paint.h"

#include <QEvent>
#include <QWidget>
#include <chrono>
#include <cstdio>

namespace lumora {

namespace {

// Waits for the widget's first paint event and reports once that paint has
// run to its end, that is at the next turn of the event loop.
class FirstPaintWatch : public QObject {
 public:
  explicit FirstPaintWatch(QWidget& widget) : QObject(&widget) { widget.installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    watched->removeEventFilter(this);
    QMetaObject::invokeMethod(
        this,
        [this] {
          auto now = std::chrono::system_clock::now().time_since_epoch();
          std::fprintf(stderr, "first paint %lld\n",
                       static_cast<long long>(
                           std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
          std::fflush(stderr);
          deleteLater();
        },
        Qt::QueuedConnection);
    return false;
  }
};

}  // namespace

void report_first_paint(QWidget& widget) {
  if (qEnvironmentVariableIntValue("LUMORA_REPORT_FIRST_PAINT") != 1) return;
  new FirstPaintWatch(widget);
}

}  // namespace lumora
