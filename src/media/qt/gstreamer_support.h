// What the GStreamer player's files share: its log, playbin's flags, the
// picture formats, GStreamer's start once, the missing plugins' packages
// and the pictures a sample brings.
#pragma once

#include <gst/gst.h>

#include <QImage>
#include <QLoggingCategory>
#include <QString>
#include <atomic>

namespace lumora {

Q_DECLARE_LOGGING_CATEGORY(media_log)

// playbin's flags (GstPlayFlags, which its plugin does not install as a
// header): what the pipeline is to build.
inline constexpr guint kPlayVideo = 1u << 0;
inline constexpr guint kPlayAudio = 1u << 1;
inline constexpr guint kSoftVolume = 1u << 4;
inline constexpr guint kNativeVideo = 1u << 6;  // no converter of playbin's own

// The byte order of a QImage format in memory, as GStreamer names it.
const char* gst_format_of(QImage::Format format);
// A 16-bit screen takes 16-bit pictures as they are; every other screen
// takes 32-bit ones (Qt converts them for an 8-bit screen itself).
QImage::Format screen_picture_format();
void init_gstreamer_once();
// The Debian package that brings what a missing-plugin message asks for,
// from its installer detail ("gstreamer|1.0|app|desc|decoder-video/x-wmv,
// ...") or from an element's name.
const char* debian_package_for(const QString& what);
// The line logged for a missing plugin, with the package to install.
QString missing_line(const QString& what, const QString& detail);
// A picture that GStreamer delivered, in `format`, shown without a copy for
// as long as the QImage lives; `held` counts the pictures out.
QImage picture_of(GstSample* sample, QImage::Format format, std::atomic<int>& held);
const char* state_name(int state);

}  // namespace lumora
