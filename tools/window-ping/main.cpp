// lumora-window-ping: asks a window whether its program still answers, the
// way a window manager does (the _NET_WM_PING protocol: the program sends
// the message back to the root window from its event loop), and prints how
// many milliseconds the answer took.
//
//   lumora-window-ping WINDOW [TIMEOUT_MS]
//
// WINDOW is an X window id in decimal or 0x hexadecimal. Exit status: 0 when
// the answer came, 1 when it did not come within TIMEOUT_MS (default 1000),
// 2 when the command line or the display is wrong.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

bool parse(const char* text, unsigned long& out) {
  char* end = nullptr;
  out = std::strtoul(text, &end, 0);
  return end != text && *end == '\0';
}

int ignore_errors(Display*, XErrorEvent*) {
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned long window = 0, timeout_ms = 1000;
  if (argc < 2 || argc > 3 || !parse(argv[1], window) ||
      (argc == 3 && !parse(argv[2], timeout_ms))) {
    std::fprintf(stderr, "usage: lumora-window-ping WINDOW [TIMEOUT_MS]\n");
    return 2;
  }
  errno = 0;
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "lumora-window-ping: cannot open the display (%s)\n",
                 errno ? std::strerror(errno) : "refused");
    return 2;
  }
  XSetErrorHandler(ignore_errors);
  Window root = DefaultRootWindow(display);
  // The answer comes to the root window for StructureNotify or
  // SubstructureRedirect (the window manager's); the first is free to share.
  XSelectInput(display, root, StructureNotifyMask);
  Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
  Atom ping = XInternAtom(display, "_NET_WM_PING", False);

  // A stamp of our own, so that an answer to someone else's ping is not taken.
  long stamp = static_cast<long>(Clock::now().time_since_epoch().count() & 0x7fffffff);
  XEvent event = {};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = protocols;
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(ping);
  event.xclient.data.l[1] = stamp;
  event.xclient.data.l[2] = static_cast<long>(window);
  auto start = Clock::now();
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);

  auto deadline = start + std::chrono::milliseconds(timeout_ms);
  while (true) {
    while (XPending(display) > 0) {
      XEvent answer;
      XNextEvent(display, &answer);
      if (answer.type == ClientMessage && answer.xclient.message_type == protocols &&
          static_cast<Atom>(answer.xclient.data.l[0]) == ping &&
          answer.xclient.data.l[1] == stamp) {
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        std::printf("%.1f\n", ms);
        XCloseDisplay(display);
        return 0;
      }
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) break;
    pollfd fd = {ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left.count()));
  }
  std::printf("no answer within %lu ms\n", timeout_ms);
  XCloseDisplay(display);
  return 1;
}
