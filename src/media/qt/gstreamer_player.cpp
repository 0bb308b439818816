#include "media/qt/gstreamer_player.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/pbutils/missing-plugins.h>
#include <gst/video/video.h>
#include <gst/video/videooverlay.h>
#include <pthread.h>

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>
#include <algorithm>
#include <mutex>
#include <utility>

namespace lumora {

namespace {

Q_LOGGING_CATEGORY(media_log, "lumora.media")

// playbin's flags (GstPlayFlags, which its plugin does not install as a
// header): what the pipeline is to build.
constexpr guint kPlayVideo = 1u << 0;
constexpr guint kPlayAudio = 1u << 1;
constexpr guint kSoftVolume = 1u << 4;
constexpr guint kNativeVideo = 1u << 6;  // no converter of playbin's own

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

}  // namespace

GstreamerPlayer::GstreamerPlayer(Kind kind, QObject* parent)
    : QObject(parent), kind_(kind), picture_format_(screen_picture_format()) {
  watchdog_.setSingleShot(true);
  watchdog_.setInterval(kWatchdogMs);
  connect(&watchdog_, &QTimer::timeout, this, &GstreamerPlayer::on_watchdog);
  control_ = std::thread([this] { run_commands(); });
  pthread_setname_np(control_.native_handle(), "lumora-media");
}

GstreamerPlayer::~GstreamerPlayer() {
  watchdog_.stop();
  {
    std::lock_guard lock(queue_mutex_);
    closing_ = true;
    queue_.clear();
  }
  queue_wakeup_.notify_one();
  control_.join();
}

// --- The window's side ------------------------------------------------------

void GstreamerPlayer::set_url(const std::string& path) {
  watchdog_.stop();
  int stream = ++stream_;
  duration_ms_ = 0;
  if (path.empty()) {
    source_ = QUrl();
    state_ = State::Stopped;
  } else {
    source_ = QUrl::fromLocalFile(QString::fromStdString(path));
    state_ = State::Playing;
    start_watchdog();
  }
  post([this, path, stream] { open(path, stream); });
  clear_frame();
}

void GstreamerPlayer::play() {
  if (source_.isEmpty() || state_ == State::Playing) return;
  bool was_paused = state_ == State::Paused;
  state_ = State::Playing;
  if (was_paused) {
    post([this] {
      want_playing_ = true;
      set_pipeline_state(GST_STATE_PLAYING, -1);
    });
  } else {
    restart_stream();
    start_watchdog();
  }
}

void GstreamerPlayer::pause() {
  if (state_ != State::Playing) return;
  watchdog_.stop();
  state_ = State::Paused;
  post([this] {
    want_playing_ = false;
    set_pipeline_state(GST_STATE_PAUSED, -1);
  });
}

// Stopping goes back to READY: the file is closed and the next play starts
// from the beginning.
void GstreamerPlayer::stop() {
  watchdog_.stop();
  state_ = State::Stopped;
  int stream = ++stream_;
  post([this, stream] {
    want_playing_ = false;
    set_pipeline_state(GST_STATE_READY, stream);
  });
  clear_frame();
}

void GstreamerPlayer::set_mute(bool on) {
  muted_ = on;
  post([this, on] {
    want_mute_ = on;
    if (pipeline_ && kind_ == Kind::Audio) g_object_set(pipeline_, "mute", gboolean(on), nullptr);
  });
}

void GstreamerPlayer::set_volume(int percent) {
  double volume = std::clamp(percent, 0, 100) / 100.0;
  post([this, volume] {
    want_volume_ = volume;
    if (pipeline_ && kind_ == Kind::Audio) g_object_set(pipeline_, "volume", volume, nullptr);
  });
}

void GstreamerPlayer::set_loop(bool on) {
  loop_ = on;
  pipeline_loop_ = on;
  // A file already playing without its looping seek gets it now.
  if (on) post([this] { loop_from_start(false); });
}

void GstreamerPlayer::set_picture_size(QSize size) {
  post([this, size] {
    picture_size_ = size;
    apply_picture_size();
  });
}

void GstreamerPlayer::set_audio_sink(const std::string& description) {
  post([this, description] { audio_sink_ = description; });
}

void GstreamerPlayer::draw_into_window(quintptr window) {
  post([this, window] { window_ = window; });
}

void GstreamerPlayer::redraw_window() {
  post([this] {
    if (window_sink_) gst_video_overlay_expose(GST_VIDEO_OVERLAY(window_sink_));
  });
}

// The window's only wait but the destructor's, and as short: nothing may
// draw into a window that no longer exists (an X error ends the program).
void GstreamerPlayer::forget_window() {
  std::unique_lock lock(queue_mutex_);
  forget_window_ = true;
  queue_wakeup_.notify_one();
  window_forgotten_.wait(lock, [this] { return !forget_window_; });
}

// A looping file keeps its segment: the seek ends in a segment's end, not
// in the end of the stream.
void GstreamerPlayer::seek(qint64 ms) {
  post([this, ms] {
    if (!pipeline_) return;
    int flags = GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE;
    if (segment_armed_) flags |= GST_SEEK_FLAG_SEGMENT;
    gst_element_seek(pipeline_, 1.0, GST_FORMAT_TIME, GstSeekFlags(flags), GST_SEEK_TYPE_SET,
                     gint64(ms) * GST_MSECOND, GST_SEEK_TYPE_NONE, GST_CLOCK_TIME_NONE);
  });
}

GstreamerPlayer::Held GstreamerPlayer::held() const {
  Held h;
  h.pictures = pictures_held_.load();
  h.window_calls = window_calls_.load();
  std::lock_guard lock(queue_mutex_);
  h.requests = int(queue_.size());
  return h;
}

// The file again from its start, as a new stream: from READY, with the
// decoders kept.
void GstreamerPlayer::restart_stream() {
  int stream = ++stream_;
  post([this, stream] {
    want_playing_ = true;
    if (set_pipeline_state(GST_STATE_READY, stream)) set_pipeline_state(GST_STATE_PLAYING, -1);
  });
}

void GstreamerPlayer::start_watchdog() {
  if (kind_ != Kind::Video) return;
  frame_since_start_ = false;
  watchdog_.start();
}

// A clip that has shown no picture two seconds after it started is loaded
// again, the whole pipeline rebuilt, and played.
void GstreamerPlayer::on_watchdog() {
  if (frame_since_start_ || state_ != State::Playing) return;
  ++reloads_;
  log_once(QStringLiteral("reload ") + source_.toLocalFile(),
           QStringLiteral("%1 showed no picture %2 s after its start: loading it again")
               .arg(source_.toLocalFile())
               .arg(kWatchdogMs / 1000));
  int stream = ++stream_;
  post([this, stream] {
    want_playing_ = true;
    if (set_pipeline_state(GST_STATE_NULL, stream)) set_pipeline_state(GST_STATE_PLAYING, -1);
  });
  start_watchdog();
}

void GstreamerPlayer::take_frame() {
  --window_calls_;
  QImage picture;
  int stream;
  {
    std::lock_guard lock(picture_mutex_);
    picture.swap(pending_picture_);
    stream = pending_stream_;
    picture_posted_ = false;
  }
  if (stream != stream_ || picture.isNull()) return;
  frame_ = std::move(picture);
  frame_since_start_ = true;
  ++frames_seen_;
  emit frameChanged();
}

void GstreamerPlayer::picture_drawn(int stream) {
  --window_calls_;
  if (stream != stream_ || state_ != State::Playing) return;
  frame_since_start_ = true;
  ++frames_seen_;
  emit frameChanged();
}

void GstreamerPlayer::clear_frame() {
  if (frame_.isNull()) return;
  frame_ = QImage();
  emit frameChanged();
}

void GstreamerPlayer::log_once(const QString& key, const QString& line) {
  if (!logged_.insert(key).second) return;
  qCWarning(media_log).noquote() << line;
}

// The stream cannot go on: the player stops and waits for the next file or
// the next play. Nothing is shown to the player but the missing clip.
void GstreamerPlayer::fail(const QString& reason) {
  ++errors_;
  last_error_ = reason;
  state_ = State::Stopped;
  watchdog_.stop();
  int stream = ++stream_;
  post([this, stream] {
    want_playing_ = false;
    set_pipeline_state(GST_STATE_READY, stream);
  });
  clear_frame();
}

void GstreamerPlayer::on_event(Event event, int stream, const QString& text,
                               const QString& detail) {
  --window_calls_;
  if (stream != stream_) return;
  const QString file = source_.toLocalFile();
  switch (event) {
    case Event::EndOfPass:
      ++passes_ended_;
      ++gapless_passes_;
      emit ended();
      break;
    case Event::EndOfStream:
      ++passes_ended_;
      if (loop_ && !source_.isEmpty()) {
        restart_stream();  // looping was asked for too late for its seek
      } else {
        state_ = State::Stopped;
        watchdog_.stop();
      }
      emit ended();
      break;
    case Event::Missing: {
      // Said once in the whole program for each thing missing, whichever
      // players and files meet it, and once per file whatever follows it
      // (the stream's own error, a play that fails again): the first
      // reason is the one that matters.
      static std::set<QString> missing_said;
      const QString missing = missing_line(text, detail);
      logged_.insert(QStringLiteral("error|") + file);
      if (missing_said.insert(missing).second)
        qCWarning(media_log).noquote() << QStringLiteral("cannot play %1: %2").arg(file, missing);
      fail(missing);
      break;
    }
    case Event::Error:
      log_once(QStringLiteral("error|") + file,
               QStringLiteral("cannot play %1: %2").arg(file, text));
      fail(text);
      break;
    case Event::Warning:
      log_once(file + QLatin1Char('|') + text,
               QStringLiteral("while playing %1: %2").arg(file, text));
      break;
    case Event::DurationKnown:
      post([this] { query_duration(); });
      break;
  }
}

// --- The control thread -----------------------------------------------------

void GstreamerPlayer::hold() {
  std::lock_guard lock(queue_mutex_);
  held_ = true;
}

void GstreamerPlayer::release() {
  {
    std::lock_guard lock(queue_mutex_);
    held_ = false;
  }
  queue_wakeup_.notify_one();
}

void GstreamerPlayer::post(std::function<void()> command) {
  {
    std::lock_guard lock(queue_mutex_);
    queue_.push_back(std::move(command));
  }
  queue_wakeup_.notify_one();
}

void GstreamerPlayer::call_window(Event event, int stream, QString text, QString detail) {
  ++window_calls_;
  QMetaObject::invokeMethod(
      this,
      [this, event, stream, text = std::move(text), detail = std::move(detail)] {
        on_event(event, stream, text, detail);
      },
      Qt::QueuedConnection);
}

void GstreamerPlayer::run_commands() {
  for (;;) {
    std::function<void()> command;
    {
      std::unique_lock lock(queue_mutex_);
      queue_wakeup_.wait(
          lock, [this] { return closing_ || forget_window_ || (!held_ && !queue_.empty()); });
      if (closing_) break;
      if (forget_window_) {
        // Ahead of every request, held or not: the window is going away.
        lock.unlock();
        destroy_pipeline();
        window_ = 0;
        lock.lock();
        forget_window_ = false;
        window_forgotten_.notify_all();
        continue;
      }
      command = std::move(queue_.front());
      queue_.pop_front();
    }
    command();
  }
  destroy_pipeline();
}

void GstreamerPlayer::destroy_pipeline() {
  if (!pipeline_) return;
  window_sink_ = nullptr;
  draws_into_window_ = false;
  gst_element_set_state(pipeline_, GST_STATE_NULL);
  GstBus* bus = gst_element_get_bus(pipeline_);
  gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
  gst_object_unref(bus);
  gst_object_unref(pipeline_);
  pipeline_ = nullptr;
  picture_caps_ = nullptr;
}

// `videoconvert ! videoscale ! capsfilter ! appsink`, asking for the
// screen's pixel layout, at the clip's own size or at the size asked for;
// with a window to draw into, `ximagesink` in the appsink's place, in the
// window's own layout. Null, with the missing element reported, when any of
// them is missing.
GstElement* GstreamerPlayer::make_picture_sink() {
  const char* names[] = {"videoconvert", "videoscale", "capsfilter", "appsink"};
  GstElement* elements[4] = {};
  for (int i = 0; i < 4; ++i) {
    if (i == 3 && window_) elements[3] = make_window_sink();
    if (!elements[i]) elements[i] = gst_element_factory_make(names[i], nullptr);
    if (!elements[i]) {
      for (GstElement* e : elements)
        if (e) gst_object_unref(gst_object_ref_sink(e));
      window_sink_ = nullptr;
      draws_into_window_ = false;
      call_window(Event::Missing, pipeline_stream_,
                  QStringLiteral("GStreamer element %1").arg(QLatin1String(names[i])),
                  QLatin1String(names[i]));
      return nullptr;
    }
  }
  GstElement* bin = gst_bin_new("pictures");
  gst_bin_add_many(GST_BIN(bin), elements[0], elements[1], elements[2], elements[3], nullptr);
  if (!gst_element_link_many(elements[0], elements[1], elements[2], elements[3], nullptr)) {
    gst_object_unref(gst_object_ref_sink(bin));
    window_sink_ = nullptr;
    draws_into_window_ = false;
    call_window(Event::Error, pipeline_stream_, QStringLiteral("cannot link the picture sink"));
    return nullptr;
  }
  GstPad* pad = gst_element_get_static_pad(elements[0], "sink");
  gst_element_add_pad(bin, gst_ghost_pad_new("sink", pad));
  gst_object_unref(pad);

  picture_caps_ = elements[2];
  draws_into_window_ = window_sink_ != nullptr;
  apply_picture_size();
  if (!window_sink_) {
    g_object_set(elements[3], "max-buffers", 1u, "drop", TRUE, "enable-last-sample", FALSE, "sync",
                 TRUE, nullptr);
    GstAppSinkCallbacks callbacks = {};
    callbacks.new_sample = [](GstAppSink* appsink, gpointer data) {
      auto* self = static_cast<GstreamerPlayer*>(data);
      if (GstSample* sample = gst_app_sink_pull_sample(appsink))
        self->on_new_picture(picture_of(sample, self->picture_format_, self->pictures_held_));
      return GST_FLOW_OK;
    };
    gst_app_sink_set_callbacks(GST_APP_SINK(elements[3]), &callbacks, this, nullptr);
  }
  watch_segments(elements[3]);
  watch_source_size(elements[0]);
  return bin;
}

// `ximagesink` on the window asked for: it takes no input from the window
// (the program has it) and opens no window of its own. Null when the
// element is missing: the pictures then come to the window's thread.
GstElement* GstreamerPlayer::make_window_sink() {
  GstElement* sink = gst_element_factory_make("ximagesink", nullptr);
  if (!sink) {
    qCWarning(media_log) << "missing GStreamer element ximagesink (Debian package "
                            "gstreamer1.0-x): the program paints the clip's pictures itself";
    return nullptr;
  }
  g_object_set(sink, "handle-events", FALSE, "enable-last-sample", FALSE, nullptr);
  gst_video_overlay_set_window_handle(GST_VIDEO_OVERLAY(sink), guintptr(window_.load()));
  count_drawn_pictures(sink);
  window_sink_ = sink;
  return sink;
}

// The first picture of each stream that reaches the window is told to the
// window's thread (for the watchdog, and so that the window knows the
// clip's size); the rest cost it nothing.
void GstreamerPlayer::count_drawn_pictures(GstElement* sink) {
  GstPad* pad = gst_element_get_static_pad(sink, "sink");
  if (!pad) return;
  gst_pad_add_probe(
      pad, GST_PAD_PROBE_TYPE_BUFFER,
      [](GstPad*, GstPadProbeInfo*, gpointer data) {
        auto* self = static_cast<GstreamerPlayer*>(data);
        const int stream = self->pipeline_stream_.load();
        if (self->drawn_stream_.exchange(stream) != stream) {
          ++self->window_calls_;
          QMetaObject::invokeMethod(
              self, [self, stream] { self->picture_drawn(stream); }, Qt::QueuedConnection);
        }
        return GST_PAD_PROBE_OK;
      },
      this, nullptr);
  gst_object_unref(pad);
}

// The capsfilter asks for the size; videoscale keeps the picture's shape
// inside it by adding black bars. A change while a clip plays is taken up
// at once: the capsfilter asks the elements before it to negotiate again.
void GstreamerPlayer::apply_picture_size() {
  if (!picture_caps_) return;
  // ximagesink takes the window's own pixel layout, whatever it is.
  GstCaps* caps = draws_into_window_ ? gst_caps_new_empty_simple("video/x-raw")
                                     : gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING,
                                                           gst_format_of(picture_format_), nullptr);
  if (!picture_size_.isEmpty())
    gst_caps_set_simple(caps, "width", G_TYPE_INT, picture_size_.width(), "height", G_TYPE_INT,
                        picture_size_.height(), "pixel-aspect-ratio", GST_TYPE_FRACTION, 1, 1,
                        nullptr);
  g_object_set(picture_caps_, "caps", caps, nullptr);
  gst_caps_unref(caps);
}

// The pipeline, or nothing with the reason reported: playbin never gets
// to choose a video sink of its own.
bool GstreamerPlayer::create_pipeline() {
  init_gstreamer_once();
  if (!gst_is_initialized()) {
    call_window(Event::Error, pipeline_stream_, QStringLiteral("GStreamer is not available"));
    return false;
  }
  GstElement* playbin = gst_element_factory_make("playbin", nullptr);
  if (!playbin) {
    call_window(Event::Missing, pipeline_stream_, QStringLiteral("GStreamer element playbin"),
                QStringLiteral("playbin"));
    return false;
  }
  pipeline_ = GST_ELEMENT(gst_object_ref_sink(playbin));
  if (kind_ == Kind::Video) {
    GstElement* sink = make_picture_sink();
    if (!sink) {
      gst_object_unref(pipeline_);
      pipeline_ = nullptr;
      return false;
    }
    // The clip's own sound is never heard: no audio device is looked for.
    g_object_set(pipeline_, "flags", kPlayVideo | kNativeVideo, "video-sink", sink, "audio-sink",
                 gst_element_factory_make("fakesink", nullptr), nullptr);
  } else {
    g_object_set(pipeline_, "flags", kPlayAudio | kSoftVolume, "mute", gboolean(want_mute_),
                 "volume", want_volume_, nullptr);
    // playbin's own choice, made here so that the passes can be watched.
    GstElement* sink = nullptr;
    if (audio_sink_.empty()) {
      sink = gst_element_factory_make("autoaudiosink", nullptr);
    } else {
      GError* error = nullptr;
      sink = gst_parse_bin_from_description(audio_sink_.c_str(), TRUE, &error);
      g_clear_error(&error);
    }
    if (!sink) {
      gst_object_unref(pipeline_);
      pipeline_ = nullptr;
      call_window(Event::Missing, pipeline_stream_,
                  QStringLiteral("GStreamer element autoaudiosink"),
                  QStringLiteral("autoaudiosink"));
      return false;
    }
    watch_segments(sink);
    g_object_set(pipeline_, "audio-sink", sink, nullptr);
  }
  GstBus* bus = gst_element_get_bus(pipeline_);
  gst_bus_set_sync_handler(
      bus,
      // A message the handler drops is the handler's to unref: each one
      // holds the element that sent it, and with it the whole stream.
      [](GstBus*, GstMessage* message, gpointer self) {
        static_cast<GstreamerPlayer*>(self)->on_bus_message(message);
        gst_message_unref(message);
        return GST_BUS_DROP;
      },
      this, nullptr);
  gst_object_unref(bus);
  return true;
}

// A new file, or none: the old one is closed first.
void GstreamerPlayer::open(const std::string& path, int stream) {
  segment_armed_ = false;
  want_playing_ = !path.empty();
  if (!pipeline_) {
    pipeline_stream_ = stream;
    if (path.empty() || !create_pipeline()) return;
  }
  if (!set_pipeline_state(GST_STATE_NULL, stream) || path.empty()) return;
  GError* error = nullptr;
  gchar* uri = gst_filename_to_uri(path.c_str(), &error);
  if (!uri) {
    call_window(Event::Error, stream, QString::fromUtf8(error ? error->message : "no URI"));
    g_clear_error(&error);
    return;
  }
  g_object_set(pipeline_, "uri", uri, nullptr);
  g_free(uri);
  set_pipeline_state(GST_STATE_PLAYING, -1);
}

// A stream of -1 keeps the stream's number: only a change down to READY or
// NULL, which ends every streaming thread, may start a new one, once the
// change is made (what the old stream's threads say on their way out is
// still the old stream's). A change that fails ends the stream by the
// error path.
bool GstreamerPlayer::set_pipeline_state(int state, int stream) {
  if (!pipeline_) return false;
  if (state <= GST_STATE_READY) segment_armed_ = false;
  const bool failed = gst_element_set_state(pipeline_, GstState(state)) == GST_STATE_CHANGE_FAILURE;
  if (stream >= 0) pipeline_stream_ = stream;
  if (failed)
    call_window(
        Event::Error, pipeline_stream_,
        QStringLiteral("the pipeline could not go to %1").arg(QLatin1String(state_name(state))));
  return !failed;
}

// Looping: a segment seek makes the demuxer report the end of the segment
// instead of ending the stream; the next pass is one more segment seek to
// the start without a flush, so it runs on from the last picture and the
// last sample. The first one, once the pipeline has prerolled, flushes.
void GstreamerPlayer::loop_from_start(bool flush) {
  if (!pipeline_ || !pipeline_loop_) return;
  if (flush && segment_armed_) return;
  if (!flush && !segment_armed_) {
    GstState current = GST_STATE_NULL;
    gst_element_get_state(pipeline_, &current, nullptr, 0);
    if (current < GST_STATE_PAUSED) return;  // the preroll's seek comes later
    flush = true;
  }
  int flags = GST_SEEK_FLAG_SEGMENT;
  if (flush) flags |= GST_SEEK_FLAG_FLUSH;
  if (gst_element_seek(pipeline_, 1.0, GST_FORMAT_TIME, GstSeekFlags(flags), GST_SEEK_TYPE_SET, 0,
                       GST_SEEK_TYPE_NONE, GST_CLOCK_TIME_NONE))
    segment_armed_ = true;
}

void GstreamerPlayer::query_duration() {
  gint64 duration = 0;
  if (pipeline_ && gst_element_query_duration(pipeline_, GST_FORMAT_TIME, &duration) &&
      duration > 0)
    duration_ms_ = duration / GST_MSECOND;
}

// --- GStreamer's threads -----------------------------------------------------

// Only the newest picture waits; the window's thread is called once for any
// number of pictures that arrive before it takes one.
void GstreamerPlayer::on_new_picture(QImage picture) {
  if (picture.isNull()) return;
  QImage older;
  bool post_it;
  {
    std::lock_guard lock(picture_mutex_);
    older.swap(pending_picture_);
    pending_picture_ = std::move(picture);
    pending_stream_ = pipeline_stream_;
    post_it = !picture_posted_;
    picture_posted_ = true;
  }
  if (post_it) {
    ++window_calls_;
    QMetaObject::invokeMethod(this, &GstreamerPlayer::take_frame, Qt::QueuedConnection);
  }
}

// The segments that reach a sink: the first of a stream is its start, one
// after a flush is a seek's, and every other one is the next pass of a
// looping file, which begins here, seen and heard.
void GstreamerPlayer::watch_segments(GstElement* sink) {
  GstPad* pad = gst_element_get_static_pad(sink, "sink");
  if (!pad) return;
  gst_pad_add_probe(
      pad, GstPadProbeType(GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM | GST_PAD_PROBE_TYPE_EVENT_FLUSH),
      [](GstPad*, GstPadProbeInfo* info, gpointer self) {
        static_cast<GstreamerPlayer*>(self)->on_segment_event(
            GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)));
        return GST_PAD_PROBE_OK;
      },
      this, nullptr);
  gst_object_unref(pad);
}

// The decoder's pictures as they enter the converter: their size, with the
// shape of their pixels applied.
void GstreamerPlayer::watch_source_size(GstElement* converter) {
  GstPad* pad = gst_element_get_static_pad(converter, "sink");
  if (!pad) return;
  gst_pad_add_probe(
      pad, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM,
      [](GstPad*, GstPadProbeInfo* info, gpointer data) {
        GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
        if (GST_EVENT_TYPE(event) != GST_EVENT_CAPS) return GST_PAD_PROBE_OK;
        GstCaps* caps = nullptr;
        gst_event_parse_caps(event, &caps);
        GstVideoInfo video;
        if (caps && gst_video_info_from_caps(&video, caps) && video.width > 0 && video.height > 0) {
          auto* self = static_cast<GstreamerPlayer*>(data);
          int par_n = std::max(video.par_n, 1), par_d = std::max(video.par_d, 1);
          self->source_width_ = int(gint64(video.width) * par_n / par_d);
          self->source_height_ = video.height;
        }
        return GST_PAD_PROBE_OK;
      },
      this, nullptr);
  gst_object_unref(pad);
}

QSize GstreamerPlayer::source_size() const {
  return QSize(source_width_.load(), source_height_.load());
}

void GstreamerPlayer::on_segment_event(int type) {
  switch (type) {
    case GST_EVENT_STREAM_START:
      segments_in_stream_ = 0;
      flushed_ = false;
      break;
    case GST_EVENT_FLUSH_STOP:
      flushed_ = true;
      break;
    case GST_EVENT_SEGMENT:
      if (flushed_.exchange(false)) break;
      if (segments_in_stream_++ > 0) call_window(Event::EndOfPass, pipeline_stream_, {});
      break;
    default:
      break;
  }
}

// Every message that matters, as GStreamer's own player library watches
// them: errors, warnings, the end of a stream or of a looping segment, a
// lost clock, a missing plugin. The rest is dropped here, so nothing piles
// up on the bus.
void GstreamerPlayer::on_bus_message(GstMessage* message) {
  const int stream = pipeline_stream_;
  switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_EOS:
      call_window(Event::EndOfStream, stream, {});
      break;
    case GST_MESSAGE_SEGMENT_DONE:
      post([this] { loop_from_start(false); });
      break;
    case GST_MESSAGE_ERROR:
    case GST_MESSAGE_WARNING: {
      GError* error = nullptr;
      gchar* debug = nullptr;
      bool is_error = GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR;
      if (is_error)
        gst_message_parse_error(message, &error, &debug);
      else
        gst_message_parse_warning(message, &error, &debug);
      QString text = QString::fromUtf8(error ? error->message : "unknown");
      if (GST_MESSAGE_SRC(message))
        text = QStringLiteral("%1 (%2)").arg(
            text, QString::fromUtf8(GST_OBJECT_NAME(GST_MESSAGE_SRC(message))));
      g_clear_error(&error);
      g_free(debug);
      // The clip's own sound is never heard, and the music has no picture:
      // what is said about the other kind of stream does not matter here.
      if (!is_error && text.contains(QLatin1String(kind_ == Kind::Video ? "audio/" : "video/")))
        break;
      call_window(is_error ? Event::Error : Event::Warning, stream, text);
      break;
    }
    case GST_MESSAGE_CLOCK_LOST:
      // A new clock is chosen by going through PAUSED to PLAYING again.
      post([this] {
        if (pipeline_ && want_playing_ && set_pipeline_state(GST_STATE_PAUSED, -1))
          set_pipeline_state(GST_STATE_PLAYING, -1);
      });
      break;
    case GST_MESSAGE_ELEMENT:
      // The sink draws onto the program's window every time: it asks for
      // the window whenever it has none, and would otherwise open one of
      // its own. Answered here, on the asking thread, before it goes on.
      if (gst_is_video_overlay_prepare_window_handle_message(message)) {
        if (const quintptr window = window_.load())
          gst_video_overlay_set_window_handle(GST_VIDEO_OVERLAY(GST_MESSAGE_SRC(message)),
                                              guintptr(window));
        break;
      }
      if (gst_is_missing_plugin_message(message)) {
        gchar* description = gst_missing_plugin_message_get_description(message);
        gchar* detail = gst_missing_plugin_message_get_installer_detail(message);
        QString what = QString::fromUtf8(description ? description : "a GStreamer plugin");
        QString details = QString::fromUtf8(detail ? detail : "");
        g_free(description);
        g_free(detail);
        // The clip's own sound is never heard, and the music has no picture:
        // a decoder for the other kind of stream is not missed.
        // (The ASF container's own type reads "video/x-ms-asf" for the
        // music too: its demuxer is missed by both.)
        bool other_kind = kind_ == Kind::Video
                              ? details.contains(QLatin1String("decoder-audio/"))
                              : details.contains(QLatin1String("decoder-video/")) &&
                                    !details.contains(QLatin1String("x-ms-asf"));
        if (!other_kind) call_window(Event::Missing, stream, what, details);
      }
      break;
    case GST_MESSAGE_ASYNC_DONE:
      if (GST_IS_PIPELINE(GST_MESSAGE_SRC(message))) post([this] { loop_from_start(true); });
      call_window(Event::DurationKnown, stream, {});
      break;
    case GST_MESSAGE_DURATION_CHANGED:
      call_window(Event::DurationKnown, stream, {});
      break;
    default:
      break;
  }
}

}  // namespace lumora
