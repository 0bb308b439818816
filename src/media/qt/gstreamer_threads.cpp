// The GStreamer player's threads: the control thread that runs the
// window's commands in order, and GStreamer's own, whose bus messages,
// segments and pictures come here.
#include <gst/gst.h>
#include <gst/pbutils/missing-plugins.h>
#include <gst/video/video.h>
#include <gst/video/videooverlay.h>

#include <algorithm>
#include <mutex>
#include <utility>

#include "media/qt/gstreamer_player.h"
#include "media/qt/gstreamer_support.h"

namespace lumora {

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
