// The game on an X screen of 8 bits of colour, which Qt's own window
// surfaces cannot paint on: main() starts an Xvfb of that depth for this
// test alone. The table must be on the screen (a pixel check of the X
// window's own pixels) and the painter's failures must not fill the log.
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QTest>
#include <csignal>
#include <cstdio>
#include <string>

#include "table/qt/low_depth_presenter.h"
#include "window_fixture.h"

using namespace lumora;
using namespace lumora::testing;

namespace {

int painter_lines = 0;
QtMessageHandler default_handler = nullptr;
void count_painter_lines(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.startsWith(QLatin1String("QPainter::"))) ++painter_lines;
  default_handler(type, context, text);
}

xcb_connection_t* x_connection() {
  return qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// The colour of a pixel of a window as the X server shows it: the pixel's
// value looked up in the window's colour map.
QColor x_pixel(QWidget& w, QPoint p) {
  xcb_connection_t* c = x_connection();
  auto window = xcb_window_t(w.winId());
  auto* image = xcb_get_image_reply(c,
                                    xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window,
                                                  int16_t(p.x()), int16_t(p.y()), 1, 1, ~0u),
                                    nullptr);
  if (!image) return {};
  uint32_t pixel = xcb_get_image_data(image)[0];
  free(image);
  auto* attributes =
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
  if (!attributes) return {};
  xcb_colormap_t colormap = attributes->colormap;
  free(attributes);
  auto* colours = xcb_query_colors_reply(c, xcb_query_colors(c, colormap, 1, &pixel), nullptr);
  if (!colours || xcb_query_colors_colors_length(colours) < 1) {
    free(colours);
    return {};
  }
  xcb_rgb_t rgb = xcb_query_colors_colors(colours)[0];
  free(colours);
  return QColor(rgb.red >> 8, rgb.green >> 8, rgb.blue >> 8);
}

}  // namespace

class LowDepthTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { default_handler = qInstallMessageHandler(count_painter_lines); }

  // The table's green felt is on the screen where the widget has it, after
  // the table has changed, and Qt's own failed paints said nothing.
  void theTableIsPaintedAtEightBits() {
    QCOMPARE(QGuiApplication::primaryScreen()->depth(), 8);
    LowDepthPresenter* presenter = LowDepthPresenter::start_if_needed(this);
    QVERIFY(presenter);
    qInstallMessageHandler(count_painter_lines);  // after the presenter's filter, if any
    WindowFixture f;
    f.open();
    presenter->present();
    painter_lines = 0;
    f.ticks(20);  // the table changes: the first hand is dealt
    QCoreApplication::processEvents();
    presenter->present();
    QImage expected = f.screen();
    QPoint felt(8, f.window->table().height() - 8);  // a corner of the felt
    QColor want = expected.pixelColor(felt);
    QVERIFY(want.green() > want.red() && want.green() > want.blue());
    QPoint in_window = f.window->table().mapTo(f.window.get(), felt);
    QColor got = x_pixel(*f.window, in_window);
    QVERIFY2(got.isValid(), "no pixel read back");
    // The nearest of the 216 colours an 8-bit screen is given: within one
    // step of 51 of each channel, and not the black of an unpainted window.
    const QString both = got.name() + QLatin1Char(' ') + want.name();
    QVERIFY2(got.green() > 0, qPrintable(both));
    QVERIFY2(std::abs(got.red() - want.red()) <= 51 && std::abs(got.green() - want.green()) <= 51 &&
                 std::abs(got.blue() - want.blue()) <= 51,
             qPrintable(both));
    QCOMPARE(painter_lines, 0);
  }
};

// An X server of 8 bits for this program alone; it writes its display's
// number on a pipe once it is ready.
int main(int argc, char** argv) {
  int fds[2];
  if (::pipe(fds) != 0) return 1;
  const pid_t xvfb = ::fork();
  if (xvfb == 0) {
    ::close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x8", "-nolisten",
             "tcp", "-noreset", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[1]);
  std::string number;
  char ch;
  while (::read(fds[0], &ch, 1) == 1 && ch != '\n') number += ch;
  ::close(fds[0]);
  if (xvfb < 0 || number.empty()) {
    std::fprintf(stderr, "cannot start Xvfb\n");
    return 1;
  }
  qputenv("DISPLAY", QByteArray(":") + QByteArray::fromStdString(number));
  qputenv("QT_QPA_PLATFORM", "xcb");
  int status;
  {
    QApplication app(argc, argv);
    LowDepthTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    status = QTest::qExec(&test, argc, argv);
  }
  ::kill(xvfb, SIGTERM);
  ::waitpid(xvfb, nullptr, 0);
  return status;
}

#include "low_depth_test.moc"
