/*
 * Exits with code 2 and a hint when DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are all empty or
 * unset; otherwise it builds and starts the main window and runs Qt's event loop.
 */
#include <QApplication>
#include <cstdio>

#include "shell/qt/main_window.h"

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    std::fprintf(stderr,
                 "lumora: no display found; to play without a screen try: xvfb-run -a scripts/run\n");
    return 2;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("lumora"));
  lumora::MainWindow window;
  window.start();
  return app.exec();
}
