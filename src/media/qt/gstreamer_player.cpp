#include "media/qt/gstreamer_player.h"

#include <gst/gst.h>
#include <gst/video/video.h>
#include <gst/video/videooverlay.h>
#include <pthread.h>

#include <algorithm>
#include <mutex>
#include <utility>

#include "media/qt/gstreamer_support.h"

namespace lumora {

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

}  // namespace lumora
