// The GStreamer player's pipelines: built, opened, set to a state and
// taken down, on the control thread.
#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>
#include <gst/video/videooverlay.h>

#include "media/qt/gstreamer_player.h"
#include "media/qt/gstreamer_support.h"

namespace lumora {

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

}  // namespace lumora
