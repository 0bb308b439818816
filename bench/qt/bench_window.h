// What the window benchmarks share: the game's window on files of its own,
// the process's resident memory, and a probe of how soon the window's
// thread answers.
#pragma once

#include <QApplication>
#include <QFile>
#include <QMetaObject>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/coach_window.h"
#include "app/main_window.h"

namespace lumora::bench {

// A figure of /proc/self/status given in kB ("VmRSS:", "RssAnon:"), in MB.
inline double status_mb(const char* key) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  const QByteArray name(key);
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(name))
      return line.mid(name.size()).trimmed().split(' ').front().toDouble() / 1024;
  return 0;
}

// The process's resident memory, in MB.
inline double resident_mb() {
  return status_mb("VmRSS:");
}

// The game's window with its settings, statistics and buffers in `dir`; a
// box it opens is printed on standard error (and closed), or only closed.
inline std::unique_ptr<MainWindow> window_in(const QTemporaryDir& dir, bool print_boxes = true) {
  auto window = std::make_unique<MainWindow>(
      FileLocations::all_in(std::filesystem::path(dir.path().toStdString())));
  window->answer_boxes_by([print_boxes](const std::string& text, const std::string&) {
    if (print_boxes) std::fprintf(stderr, "message: %s\n", text.c_str());
  });
  return window;
}

// Posts a queued call to `target`'s thread every 5 ms from a thread of its
// own; each call, once it runs, hands `answered` how late it ran, in ms.
class AnswerProbe {
 public:
  using Clock = std::chrono::steady_clock;
  void start(QObject* target, std::function<void(double)> answered) {
    answered_ = std::move(answered);
    thread_ = std::thread([this, target] {
      while (running_) {
        Clock::time_point sent = Clock::now();
        QMetaObject::invokeMethod(
            target,
            [this, sent] {
              answered_(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
            },
            Qt::QueuedConnection);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    });
  }
  // Stops posting, and runs the calls still on their way.
  void stop() {
    running_ = false;
    if (thread_.joinable()) thread_.join();
    QCoreApplication::processEvents();
  }
  ~AnswerProbe() {
    running_ = false;
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::function<void(double)> answered_;
  std::atomic<bool> running_{true};
  std::thread thread_;
};

}  // namespace lumora::bench
