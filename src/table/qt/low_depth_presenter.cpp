#include "table/qt/low_depth_presenter.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <bit>
#include <vector>

namespace lumora {

struct PixelFormat;

namespace {

xcb_connection_t* x_connection() {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

const xcb_visualtype_t* find_visual(xcb_connection_t* c, xcb_visualid_t id, uint8_t* depth) {
  for (auto s = xcb_setup_roots_iterator(xcb_get_setup(c)); s.rem; xcb_screen_next(&s)) {
    for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem; xcb_depth_next(&d)) {
      for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
        if (v.data->visual_id == id) {
          *depth = d.data->depth;
          return v.data;
        }
      }
    }
  }
  return nullptr;
}

}  // namespace

// One 8-bit pixel from an RGB colour: packed by the visual's masks for a
// TrueColor visual, else the index of the nearest colour of a 6x6x6 cube
// allocated in the window's colour map.
struct PixelFormat {
  bool packed = true;
  uint32_t masks[3] = {};
  std::vector<uint8_t> cube;  // 216 pixels, r * 36 + g * 6 + b

  uint8_t pixel(QRgb rgb) const {
    const int channel[3] = {qRed(rgb), qGreen(rgb), qBlue(rgb)};
    if (!packed) {
      auto level = [](int v) { return (v * 5 + 127) / 255; };
      return cube[level(channel[0]) * 36 + level(channel[1]) * 6 + level(channel[2])];
    }
    uint32_t p = 0;
    for (int i = 0; i < 3; ++i) {
      uint32_t mask = masks[i];
      if (!mask) continue;
      int shift = std::countr_zero(mask), bits = std::popcount(mask);
      p |= (uint32_t(channel[i]) >> (8 - bits)) << shift;
    }
    return uint8_t(p);
  }
};

namespace {

PixelFormat format_of(xcb_connection_t* c, xcb_window_t window, uint8_t* depth) {
  PixelFormat f;
  auto* attributes =
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
  if (!attributes) return f;
  const xcb_visualtype_t* visual = find_visual(c, attributes->visual, depth);
  xcb_colormap_t colormap = attributes->colormap;
  // A colour map of the window's own is shown only once a window manager
  // installs it; the screen's default map, on the screen's own visual, is
  // always shown.
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  if (screen && attributes->visual == screen->root_visual && colormap != screen->default_colormap) {
    colormap = screen->default_colormap;
    xcb_change_window_attributes(c, window, XCB_CW_COLORMAP, &colormap);
  }
  free(attributes);
  if (visual && visual->_class == XCB_VISUAL_CLASS_TRUE_COLOR) {
    f.masks[0] = visual->red_mask;
    f.masks[1] = visual->green_mask;
    f.masks[2] = visual->blue_mask;
    return f;
  }
  f.packed = false;
  f.cube.resize(216);
  for (int i = 0; i < 216; ++i) {
    auto level = [](int v) { return uint16_t(v * 65535 / 5); };
    auto* reply = xcb_alloc_color_reply(
        c, xcb_alloc_color(c, colormap, level(i / 36), level(i / 6 % 6), level(i % 6)), nullptr);
    f.cube[i] = reply ? uint8_t(reply->pixel) : 0;
    free(reply);
  }
  return f;
}

}  // namespace

LowDepthPresenter* LowDepthPresenter::start_if_needed(QObject* parent) {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen || screen->depth() >= 15 || !x_connection()) return nullptr;
  return new LowDepthPresenter(parent);
}

LowDepthPresenter::LowDepthPresenter(QObject* parent) : QObject(parent) {
  timer_.setInterval(kFrameMs);
  connect(&timer_, &QTimer::timeout, this, &LowDepthPresenter::present);
  timer_.start();
}

// Qt's own paints of these windows fail there, so they are switched off;
// each window is rendered whole and put on the screen in strips of rows,
// each one request of moderate size.
void LowDepthPresenter::present() {
  xcb_connection_t* c = x_connection();
  if (!c) return;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible() || w->size().isEmpty()) continue;
    if (w->updatesEnabled()) w->setUpdatesEnabled(false);
    const auto window = xcb_window_t(w->winId());
    auto known = formats_.find(window);
    if (known == formats_.end()) {
      Format f;
      f.pixels = std::make_shared<PixelFormat>(format_of(c, window, &f.depth));
      known = formats_.emplace(window, f).first;
    }
    const PixelFormat& format = *known->second.pixels;
    const uint8_t depth = known->second.depth;
    if (depth == 0 || depth > 8) continue;
    QImage picture(w->size(), QImage::Format_RGB32);
    picture.fill(Qt::black);
    w->setUpdatesEnabled(true);
    w->render(&picture, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    w->setUpdatesEnabled(false);
    const int width = picture.width(), stride = (width + 3) & ~3;
    xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, window, 0, nullptr);
    constexpr int kRows = 32;
    std::vector<uint8_t> strip(size_t(stride) * kRows);
    for (int top = 0; top < picture.height(); top += kRows) {
      const int rows = std::min(kRows, picture.height() - top);
      for (int y = 0; y < rows; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(top + y));
        for (int x = 0; x < width; ++x) strip[size_t(y) * stride + x] = format.pixel(line[x]);
      }
      xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc, uint16_t(width), uint16_t(rows), 0,
                    int16_t(top), 0, depth, uint32_t(stride * rows), strip.data());
    }
    xcb_free_gc(c, gc);
  }
  xcb_flush(c);
}

}  // namespace lumora
