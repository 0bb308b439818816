#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>

#include "app/first_paint.h"
#include "app/main_window.h"

namespace {

// A termination signal (a logout, kill, Ctrl+C) ends the program from the
// event loop by the exit steps that wait for nobody: it works from inside an
// open message box too, and no new box opens on the way out. Should the
// window's thread not get there within a second, the program ends anyway.
int signal_pipe[2] = {-1, -1};
volatile sig_atomic_t ending_signal = 0;
constexpr unsigned kSecondsToEnd = 1;

void on_signal(int sig) {
  if (ending_signal == 0) {
    ending_signal = sig;
    alarm(kSecondsToEnd);
  }
  char byte = 1;
  [[maybe_unused]] auto n = ::write(signal_pipe[1], &byte, 1);
}

void on_alarm(int) {
  _exit(128 + ending_signal);
}

void end_on_signals(lumora::MainWindow& window) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signal_pipe) != 0) return;
  auto* notifier = new QSocketNotifier(signal_pipe[0], QSocketNotifier::Read, &window);
  QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] {
    char byte;
    [[maybe_unused]] auto n = ::read(signal_pipe[0], &byte, 1);
    window.game().end_at_once();
  });
  struct sigaction action = {};
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  action.sa_handler = on_alarm;
  sigaction(SIGALRM, &action, nullptr);
  action.sa_handler = on_signal;
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) sigaction(sig, &action, nullptr);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    std::fprintf(
        stderr,
        "lumora: no display found; to play without a screen try: xvfb-run -a scripts/run\n");
    return 2;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("lumora"));
  lumora::MainWindow window;
  end_on_signals(window);
  lumora::report_first_paint(window.table());
  window.start();
  // A signal may end the program during the start, while a box is up.
  int status = window.game().ended() ? 0 : app.exec();
  return ending_signal ? 128 + ending_signal : status;
}
