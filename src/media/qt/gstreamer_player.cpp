#include "media/qt/gstreamer_player.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>
#include <pthread.h>

#include <QLoggingCategory>
#include <algorithm>
#include <mutex>

namespace lumora {

namespace {

Q_LOGGING_CATEGORY(media_log, "lumora.media")

// playbin's flags (GstPlayFlags, which its plugin does not install as a
// header): what the pipeline is to build.
constexpr guint kPlayVideo = 1u << 0;
constexpr guint kPlayAudio = 1u << 1;
constexpr guint kSoftVolume = 1u << 4;
constexpr guint kNativeVideo = 1u << 6;  // no converter of playbin's own

// The byte order of QImage::Format_RGB32 in memory, as GStreamer names it.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr const char* kPictureFormat = "BGRx";
#else
constexpr const char* kPictureFormat = "xRGB";
#endif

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

// A picture that GStreamer delivered, mapped for as long as a QImage shows
// it: the QImage reads the converter's buffer itself, without a copy. The
// mapped frame holds the buffer; the sample goes back to the sink at once
// (the sink reuses it).
void release_picture(void* frame) {
  gst_video_frame_unmap(static_cast<GstVideoFrame*>(frame));
  delete static_cast<GstVideoFrame*>(frame);
}

QImage picture_of(GstSample* sample) {
  GstVideoInfo info;
  GstCaps* caps = gst_sample_get_caps(sample);
  GstBuffer* buffer = gst_sample_get_buffer(sample);
  auto* frame = new GstVideoFrame;
  if (!caps || !buffer || !gst_video_info_from_caps(&info, caps) ||
      GST_VIDEO_INFO_FORMAT(&info) != gst_video_format_from_string(kPictureFormat) ||
      !gst_video_frame_map(frame, &info, buffer, GST_MAP_READ)) {
    delete frame;
    gst_sample_unref(sample);
    return {};
  }
  gst_sample_unref(sample);
  const auto* bits = static_cast<const uchar*>(GST_VIDEO_FRAME_PLANE_DATA(frame, 0));
  return QImage(bits, GST_VIDEO_FRAME_WIDTH(frame), GST_VIDEO_FRAME_HEIGHT(frame),
                GST_VIDEO_FRAME_PLANE_STRIDE(frame, 0), QImage::Format_RGB32, release_picture,
                frame);
}

}  // namespace

GstreamerPlayer::GstreamerPlayer(Kind kind, QObject* parent) : QObject(parent), kind_(kind) {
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
  stream_starts_ = 0;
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
  if (!frame_.isNull()) {
    frame_ = QImage();
    emit frameChanged();
  }
}

void GstreamerPlayer::play() {
  if (source_.isEmpty() || state_ == State::Playing) return;
  bool was_paused = state_ == State::Paused;
  state_ = State::Playing;
  if (was_paused) {
    post([this] { set_pipeline_state(GST_STATE_PLAYING, -1); });
  } else {
    restart_stream();
    start_watchdog();
  }
}

void GstreamerPlayer::pause() {
  if (state_ != State::Playing) return;
  watchdog_.stop();
  state_ = State::Paused;
  post([this] { set_pipeline_state(GST_STATE_PAUSED, -1); });
}

// Stopping goes back to READY: the file is closed and the next play starts
// from the beginning.
void GstreamerPlayer::stop() {
  watchdog_.stop();
  state_ = State::Stopped;
  int stream = ++stream_;
  stream_starts_ = 0;
  post([this, stream] { set_pipeline_state(GST_STATE_READY, stream); });
  if (!frame_.isNull()) {
    frame_ = QImage();
    emit frameChanged();
  }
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
}

void GstreamerPlayer::seek(qint64 ms) {
  post([this, ms] {
    if (!pipeline_) return;
    gst_element_seek_simple(pipeline_, GST_FORMAT_TIME,
                            GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
                            gint64(ms) * GST_MSECOND);
  });
}

// The file again from its start, as a new stream: from READY, with the
// decoders kept.
void GstreamerPlayer::restart_stream() {
  int stream = ++stream_;
  stream_starts_ = 0;
  post([this, stream] {
    set_pipeline_state(GST_STATE_READY, stream);
    set_pipeline_state(GST_STATE_PLAYING, -1);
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
  int stream = ++stream_;
  stream_starts_ = 0;
  post([this, stream] {
    set_pipeline_state(GST_STATE_NULL, stream);
    set_pipeline_state(GST_STATE_PLAYING, -1);
  });
  start_watchdog();
}

void GstreamerPlayer::take_frame() {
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

// A new pass of a looping file begins with a new stream (the same file
// queued again when the last one was about to finish); the first start of a
// stream is not the end of anything.
void GstreamerPlayer::on_event(Event event, int stream, const QString& text) {
  if (stream != stream_) return;
  switch (event) {
    case Event::StreamStart:
      if (stream_starts_++ > 0) {
        ++passes_ended_;
        ++gapless_passes_;
        emit ended();
      }
      break;
    case Event::EndOfStream:
      ++passes_ended_;
      if (loop_ && !source_.isEmpty()) {
        restart_stream();  // the file could not be queued in time
      } else {
        state_ = State::Stopped;
        watchdog_.stop();
      }
      emit ended();
      break;
    case Event::Error:
      qCWarning(media_log).noquote() << "cannot play" << source_.toLocalFile() << "-" << text;
      ++errors_;
      state_ = State::Stopped;
      watchdog_.stop();
      stream = ++stream_;
      stream_starts_ = 0;
      post([this, stream] { set_pipeline_state(GST_STATE_READY, stream); });
      if (!frame_.isNull()) {
        frame_ = QImage();
        emit frameChanged();
      }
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

void GstreamerPlayer::run_commands() {
  for (;;) {
    std::function<void()> command;
    {
      std::unique_lock lock(queue_mutex_);
      queue_wakeup_.wait(lock, [this] { return closing_ || (!held_ && !queue_.empty()); });
      if (closing_) break;
      command = std::move(queue_.front());
      queue_.pop_front();
    }
    command();
  }
  if (pipeline_) {
    gst_element_set_state(pipeline_, GST_STATE_NULL);
    GstBus* bus = gst_element_get_bus(pipeline_);
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    gst_object_unref(bus);
    gst_object_unref(pipeline_);
    pipeline_ = nullptr;
  }
}

// A video pipeline ends in `videoconvert ! appsink`, asking for the byte
// order of QImage::Format_RGB32 at the clip's own size; an audio pipeline
// has playbin's own audio sink and no picture.
void GstreamerPlayer::create_pipeline() {
  init_gstreamer_once();
  if (!gst_is_initialized()) return;
  GstElement* playbin = gst_element_factory_make("playbin", nullptr);
  if (!playbin) {
    qCWarning(media_log) << "no playbin: media stay silent";
    return;
  }
  pipeline_ = GST_ELEMENT(gst_object_ref_sink(playbin));
  if (kind_ == Kind::Video) {
    g_object_set(pipeline_, "flags", kPlayVideo | kNativeVideo, nullptr);
    GError* error = nullptr;
    GstElement* sink_bin =
        gst_parse_bin_from_description("videoconvert ! appsink name=pictures", TRUE, &error);
    if (!sink_bin) {
      qCWarning(media_log) << "cannot make the video sink:" << (error ? error->message : "");
      g_clear_error(&error);
    } else {
      GstElement* sink = gst_bin_get_by_name(GST_BIN(sink_bin), "pictures");
      GstCaps* caps =
          gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, kPictureFormat, nullptr);
      g_object_set(sink, "caps", caps, "max-buffers", 1u, "drop", TRUE, "enable-last-sample", FALSE,
                   "sync", TRUE, nullptr);
      gst_caps_unref(caps);
      GstAppSinkCallbacks callbacks = {};
      callbacks.new_sample = [](GstAppSink* appsink, gpointer self) {
        if (GstSample* sample = gst_app_sink_pull_sample(appsink))
          static_cast<GstreamerPlayer*>(self)->on_new_picture(picture_of(sample));
        return GST_FLOW_OK;
      };
      gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, this, nullptr);
      gst_object_unref(sink);
      g_object_set(pipeline_, "video-sink", sink_bin, nullptr);
    }
  } else {
    g_object_set(pipeline_, "flags", kPlayAudio | kSoftVolume, "mute", gboolean(want_mute_),
                 "volume", want_volume_, nullptr);
  }
  g_signal_connect(pipeline_, "about-to-finish",
                   G_CALLBACK(+[](GstElement* playbin, gpointer self) {
                     static_cast<GstreamerPlayer*>(self)->on_about_to_finish(playbin);
                   }),
                   this);
  GstBus* bus = gst_element_get_bus(pipeline_);
  gst_bus_set_sync_handler(
      bus,
      [](GstBus*, GstMessage* message, gpointer self) {
        static_cast<GstreamerPlayer*>(self)->on_bus_message(message);
        return GST_BUS_DROP;
      },
      this, nullptr);
  gst_object_unref(bus);
}

// A new file, or none: the old one is closed first.
void GstreamerPlayer::open(const std::string& path, int stream) {
  if (!pipeline_ && !path.empty()) create_pipeline();
  if (!pipeline_) return;
  gst_element_set_state(pipeline_, GST_STATE_NULL);
  pipeline_stream_ = stream;
  if (path.empty()) return;
  GError* error = nullptr;
  gchar* uri = gst_filename_to_uri(path.c_str(), &error);
  if (!uri) {
    qCWarning(media_log) << "cannot play" << path.c_str() << (error ? error->message : "");
    g_clear_error(&error);
    return;
  }
  g_object_set(pipeline_, "uri", uri, nullptr);
  g_free(uri);
  gst_element_set_state(pipeline_, GST_STATE_PLAYING);
}

// A stream of -1 keeps the stream's number: only a change down to READY or
// NULL, which ends every streaming thread, may start a new one.
void GstreamerPlayer::set_pipeline_state(int state, int stream) {
  if (!pipeline_) return;
  gst_element_set_state(pipeline_, GstState(state));
  if (stream >= 0) pipeline_stream_ = stream;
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
  if (post_it) QMetaObject::invokeMethod(this, &GstreamerPlayer::take_frame, Qt::QueuedConnection);
}

void GstreamerPlayer::on_bus_message(GstMessage* message) {
  Event event;
  QString text;
  switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_STREAM_START:
      event = Event::StreamStart;
      break;
    case GST_MESSAGE_EOS:
      event = Event::EndOfStream;
      break;
    case GST_MESSAGE_ERROR: {
      GError* error = nullptr;
      gst_message_parse_error(message, &error, nullptr);
      text = QString::fromUtf8(error ? error->message : "");
      g_clear_error(&error);
      event = Event::Error;
      break;
    }
    case GST_MESSAGE_ASYNC_DONE:
    case GST_MESSAGE_DURATION_CHANGED:
      event = Event::DurationKnown;
      break;
    default:
      return;
  }
  int stream = pipeline_stream_;
  QMetaObject::invokeMethod(
      this, [this, event, stream, text] { on_event(event, stream, text); }, Qt::QueuedConnection);
}

// Gapless looping: the same file is queued while the last pass still plays,
// so the next pass starts on the sample after the last one.
void GstreamerPlayer::on_about_to_finish(GstElement* playbin) {
  if (!pipeline_loop_) return;
  gchar* uri = nullptr;
  g_object_get(playbin, "current-uri", &uri, nullptr);
  if (uri) g_object_set(playbin, "uri", uri, nullptr);
  g_free(uri);
}

}  // namespace lumora
