#include "media/qt/gstreamer_support.h"

#include <gst/video/video.h>

#include <QGuiApplication>
#include <QScreen>
#include <mutex>

namespace lumora {

Q_LOGGING_CATEGORY(media_log, "lumora.media")

// The byte order of a QImage format in memory, as GStreamer names it.
const char* gst_format_of(QImage::Format format) {
  if (format == QImage::Format_RGB16) return "RGB16";
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
  return "BGRx";
#else
  return "xRGB";
#endif
}

// A 16-bit screen takes 16-bit pictures as they are; every other screen
// takes 32-bit ones (Qt converts them for an 8-bit screen itself).
QImage::Format screen_picture_format() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen && screen->depth() == 16 ? QImage::Format_RGB16 : QImage::Format_RGB32;
}

void init_gstreamer_once() {
  static std::once_flag once;
  std::call_once(once, [] {
    GError* error = nullptr;
    if (!gst_init_check(nullptr, nullptr, &error)) {
      qCWarning(media_log) << "GStreamer is not available:" << (error ? error->message : "");
      g_clear_error(&error);
    }
  });
}

// The Debian package that brings what a missing-plugin message asks for,
// from its installer detail ("gstreamer|1.0|app|desc|decoder-video/x-wmv,
// ...") or from an element's name.
const char* debian_package_for(const QString& what) {
  static constexpr std::pair<const char*, const char*> kPackages[] = {
      {"x-wmv", "gstreamer1.0-libav"},
      {"x-wma", "gstreamer1.0-libav"},
      {"x-ms-asf", "gstreamer1.0-plugins-ugly"},
      {"asfdemux", "gstreamer1.0-plugins-ugly"},
      {"videoconvert", "gstreamer1.0-plugins-base"},
      {"videoscale", "gstreamer1.0-plugins-base"},
      {"appsink", "gstreamer1.0-plugins-base"},
      {"playbin", "gstreamer1.0-plugins-base"},
      {"decodebin", "gstreamer1.0-plugins-base"},
      {"x-wav", "gstreamer1.0-plugins-good"},
      {"autoaudiosink", "gstreamer1.0-plugins-good"},
      {"ximagesink", "gstreamer1.0-x"},
      {"capsfilter", "libgstreamer1.0-0"},
      {"fakesink", "libgstreamer1.0-0"},
      {"typefind", "libgstreamer1.0-0"},
  };
  for (auto [needle, package] : kPackages)
    if (what.contains(QLatin1String(needle))) return package;
  return nullptr;
}

QString missing_line(const QString& what, const QString& detail) {
  const char* package = debian_package_for(detail.isEmpty() ? what : detail);
  QString line = QStringLiteral("missing %1").arg(what);
  if (package) line += QStringLiteral(" (Debian package %1)").arg(QLatin1String(package));
  return line;
}

namespace {

// A picture that GStreamer delivered, mapped for as long as a QImage shows
// it: the QImage reads the converter's buffer itself, without a copy. The
// mapped frame holds the buffer; the sample goes back to the sink at once.
struct MappedPicture {
  GstVideoFrame frame;
  std::atomic<int>* held;
};

void release_picture(void* data) {
  auto* picture = static_cast<MappedPicture*>(data);
  gst_video_frame_unmap(&picture->frame);
  --*picture->held;
  delete picture;
}

}  // namespace

QImage picture_of(GstSample* sample, QImage::Format format, std::atomic<int>& held) {
  GstVideoInfo info;
  GstCaps* caps = gst_sample_get_caps(sample);
  GstBuffer* buffer = gst_sample_get_buffer(sample);
  auto* picture = new MappedPicture{{}, &held};
  if (!caps || !buffer || !gst_video_info_from_caps(&info, caps) ||
      GST_VIDEO_INFO_FORMAT(&info) != gst_video_format_from_string(gst_format_of(format)) ||
      !gst_video_frame_map(&picture->frame, &info, buffer, GST_MAP_READ)) {
    delete picture;
    gst_sample_unref(sample);
    return {};
  }
  gst_sample_unref(sample);
  ++held;
  GstVideoFrame& frame = picture->frame;
  const auto* bits = static_cast<const uchar*>(GST_VIDEO_FRAME_PLANE_DATA(&frame, 0));
  return QImage(bits, GST_VIDEO_FRAME_WIDTH(&frame), GST_VIDEO_FRAME_HEIGHT(&frame),
                GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0), format, release_picture, picture);
}

const char* state_name(int state) {
  return gst_element_state_get_name(GstState(state));
}

}  // namespace lumora
