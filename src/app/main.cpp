#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "app/first_paint.h"
#include "app/main_window.h"
#include "app/session_bus.h"
#include "base/memory.h"
#include "table/qt/low_depth_presenter.h"

namespace {

// A termination signal (a logout, kill, Ctrl+C) ends the program from the
// event loop by the exit steps that wait for nobody: it works from inside an
// open message box too, and no new box opens on the way out. Should the
// window's thread not get there within a second, the program ends anyway.
int signal_pipe[2] = {-1, -1};
volatile sig_atomic_t ending_signal = 0;
constexpr unsigned kSecondsToEnd = 1;

// The game whose buffer files the handlers below remove.
lumora::GameRunner* game_at_exit = nullptr;

void on_signal(int sig) {
  if (ending_signal == 0) {
    ending_signal = sig;
    alarm(kSecondsToEnd);
  }
  char byte = 1;
  [[maybe_unused]] auto n = ::write(signal_pipe[1], &byte, 1);
}

// The window's thread did not get there in time: the buffer files this copy
// holds go as they would in a crash, and the program ends.
void on_alarm(int) {
  if (game_at_exit) game_at_exit->remove_buffers_in_crash();
  _exit(128 + ending_signal);
}

void end_on_signals(lumora::MainWindow& window) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signal_pipe) != 0) return;
  auto* notifier = new QSocketNotifier(signal_pipe[0], QSocketNotifier::Read, &window);
  QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] {
    char byte;
    [[maybe_unused]] auto n = ::read(signal_pipe[0], &byte, 1);
    window.send(lumora::input::EndNow{});
  });
  struct sigaction action = {};
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  action.sa_handler = on_alarm;
  sigaction(SIGALRM, &action, nullptr);
  action.sa_handler = on_signal;
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) sigaction(sig, &action, nullptr);
}

// When the display goes away under the program (the X server of the session
// ends), Qt ends the process with exit() from inside the event loop; the
// buffer files are removed on the way.
void remove_buffers_at_exit() {
  if (game_at_exit) game_at_exit->send(lumora::input::ProcessEnding{});
}

// A crash (in the program or in a library under it, such as the OpenGL
// driver when the display has gone) still removes the buffer files this copy
// holds; then the crash goes on to the handler that was there before (the
// sanitizers' report, or the core dump).
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
struct sigaction before_crash[sizeof kCrashSignals / sizeof kCrashSignals[0]];

void on_crash(int sig, siginfo_t* info, void*) {
  if (game_at_exit) game_at_exit->remove_buffers_in_crash();
  for (std::size_t i = 0; i < std::size(kCrashSignals); ++i) {
    if (kCrashSignals[i] == sig) sigaction(sig, &before_crash[i], nullptr);
  }
  // A fault happens again on return; a signal sent by someone is sent again.
  if (info->si_code <= 0) raise(sig);
}

void clean_up_on_crash() {
  struct sigaction action = {};
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_SIGINFO | SA_RESETHAND;
  action.sa_sigaction = on_crash;
  for (std::size_t i = 0; i < std::size(kCrashSignals); ++i) {
    sigaction(kCrashSignals[i], &action, &before_crash[i]);
  }
}

// Qt's X11 window surfaces have no pixel format for a screen of fewer than
// 15 bits: every paint of its own fails, each with a few lines of warnings.
// The presenter paints the windows there instead, and those lines go.
QtMessageHandler qt_handler = nullptr;

void without_paint_failures(QtMsgType type, const QMessageLogContext& context,
                            const QString& text) {
  if (text.startsWith(QLatin1String("QPainter::")) ||
      text.startsWith(QLatin1String("QWidget::paintEngine")))
    return;
  qt_handler(type, context, text);
}

void check_colour_depth() {
  if (!lumora::LowDepthPresenter::start_if_needed(qApp)) return;
  qt_handler = qInstallMessageHandler(without_paint_failures);
}

// A display that is named but cannot be opened (no server there, or one
// that refuses the program) makes Qt end the program with abort() after
// several lines about its platform plugins. The program says so in one line
// and ends with status 1 instead, before it has written anything. What Qt
// says while it opens the display waits until it is known whether it
// could; any other failure is told as Qt tells it.
QtMessageHandler before_display = nullptr;
QStringList said_while_opening;
bool display_refused = false;

QString display_name() {
  const bool wayland =
      qgetenv("QT_QPA_PLATFORM").startsWith("wayland") ||
      (qEnvironmentVariableIsEmpty("DISPLAY") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"));
  return QString::fromLocal8Bit(qgetenv(wayland ? "WAYLAND_DISPLAY" : "DISPLAY"));
}

void while_opening_the_display(QtMsgType type, const QMessageLogContext& context,
                               const QString& text) {
  if (text.contains(QLatin1String("could not connect to display")) ||
      text.contains(QLatin1String("Failed to create wl_display")))
    display_refused = true;
  if (type == QtFatalMsg && display_refused) {
    std::fprintf(stderr, "lumora: cannot open the display %s\n", qPrintable(display_name()));
    std::_Exit(1);
  }
  if (type != QtFatalMsg) {
    said_while_opening << text;
    return;
  }
  for (const QString& line : said_while_opening) std::fprintf(stderr, "%s\n", qPrintable(line));
  before_display(type, context, text);
}

void display_opened() {
  qInstallMessageHandler(before_display);
  for (const QString& line : said_while_opening) qWarning().noquote() << line;
  said_while_opening.clear();
}

}  // namespace

int main(int argc, char* argv[]) {
  lumora::keep_malloc_arenas_few();
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    std::fprintf(
        stderr,
        "lumora: no display found; to play without a screen try: xvfb-run -a scripts/run\n");
    return 2;
  }
  // A limit on the size of files (ulimit -f) makes a write past it fail
  // (the buffer then goes elsewhere, or a box says so) instead of ending
  // the program.
  std::signal(SIGXFSZ, SIG_IGN);
  lumora::no_session_bus_of_our_own();
  before_display = qInstallMessageHandler(while_opening_the_display);
  QApplication app(argc, argv);
  display_opened();
  QApplication::setApplicationName(QStringLiteral("lumora"));
  check_colour_depth();
  lumora::MainWindow window;
  end_on_signals(window);
  game_at_exit = &window.runner();
  std::atexit(remove_buffers_at_exit);
  clean_up_on_crash();
  lumora::report_first_paint(window.table());
  window.start();
  // A signal may end the program during the start, while a box is up.
  int status = window.game().ended() ? 0 : app.exec();
  game_at_exit = nullptr;
  // Counts another program kept the statistics file from: one last try.
  window.statistics().save_before_exit();
  return ending_signal ? 128 + ending_signal : status;
}
