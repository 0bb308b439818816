// The media player on GStreamer: a `playbin` whose pictures arrive already
// converted (and, full screen, already scaled) by `videoconvert` and
// `videoscale` into an `appsink`, on GStreamer's own threads, and are
// painted by a widget like any other control; or, for the full-screen clip
// under X, are drawn by `ximagesink` onto a window the program made for it.
// No OpenGL is involved anywhere, and playbin never chooses a video sink of
// its own: a pipeline that cannot be built as this one is not played at
// all.
//
// The window's thread never calls GStreamer: every request (a file, play,
// pause, stop, a seek, mute, volume) goes to a control thread of the
// player's own, which may wait on the pipeline as long as it likes. What
// comes back (the newest picture, the end of a pass, an error) is handed to
// the window's thread as a queued call. So a level change or a new game
// costs the window's thread a few microseconds, whatever the pipeline does.
//
// A looping file is played as one segment seek after another: at the end
// of a pass the same decoders go on from the start, so nothing is built,
// and nothing is left behind, however many passes there are. The demuxer
// finishes a pass well before it is seen or heard; the end of a pass is
// noticed where the next one reaches the sink.
#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QTimer>
#include <QUrl>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "media/player.h"

typedef struct _GstElement GstElement;
typedef struct _GstMessage GstMessage;

namespace lumora {

class GstreamerPlayer : public QObject, public MediaPlayer {
  Q_OBJECT

 public:
  // A video player shows pictures and has no sound at all (a level clip's
  // own sound is never heard, and a machine without a sound device plays
  // the picture all the same); an audio player has no picture.
  enum class Kind { Video, Audio };
  explicit GstreamerPlayer(Kind kind, QObject* parent = nullptr);
  // Waits for the pipeline to end: the only moment the window's thread does.
  ~GstreamerPlayer() override;

  void set_url(const std::string& path) override;
  void play() override;
  void pause() override;
  void stop() override;
  void set_mute(bool on) override;
  void set_volume(int percent) override;
  void set_loop(bool on) override;

  // While held, requests wait in the queue and GStreamer is not touched:
  // the program holds its players until its window has first been painted,
  // so that starting the media does not slow down the start of the window.
  void hold();
  void release();

  // The size the pictures are to have, the clip's own picture scaled into
  // it in its own shape with black bars on the sides left over; an empty
  // size keeps the clip's own size. GStreamer scales, in its own threads,
  // so that painting a picture is a plain copy.
  void set_picture_size(QSize size);
  // Under X, the pictures can go straight onto a window of the program's
  // (its X window id), drawn there by GStreamer's `ximagesink` on its own
  // threads, centred with black bars: no picture then reaches the window's
  // thread, and painting costs the program nothing. Asked before the first
  // file; where `ximagesink` is missing, pictures come as usual instead.
  void draw_into_window(quintptr window);
  // The pictures go onto the window (known once the first file is open).
  bool draws_into_window() const { return draws_into_window_.load(); }
  // The window was exposed or changed its size: the last picture and the
  // bars are drawn again.
  void redraw_window();
  // Ends the pipeline that draws into the window, and waits until it has:
  // called before the window is destroyed.
  void forget_window();
  // The audio player's output: playbin's own choice when empty, else a
  // GStreamer description such as "fakesink" (for tests and benchmarks).
  void set_audio_sink(const std::string& description);

  // The newest picture delivered: empty when stopped or without a file.
  const QImage& frame() const { return frame_; }
  // The clip's own picture size, in square pixels, as its decoder gives it
  // (empty until known): where it lies in a picture of another size.
  QSize source_size() const;
  bool playing() const { return state_ == State::Playing; }
  bool paused() const { return state_ == State::Paused; }
  bool muted() const { return muted_; }
  bool looping() const { return loop_; }
  QUrl source() const { return source_; }
  // Pictures delivered to the window's thread; of those drawn onto a
  // window, only the first of each stream is counted.
  int frames_seen() const { return frames_seen_; }
  // Moves within the file, and how long it is (0 until known): for tests
  // that must reach the end of a clip without waiting a minute.
  void seek(qint64 ms);
  qint64 duration() const { return duration_ms_.load(); }
  int passes_ended() const { return passes_ended_; }
  // Passes of a looping file that ran on into the next without a gap (the
  // others were started again after their end).
  int gapless_passes() const { return gapless_passes_; }
  int reloads() const { return reloads_; }
  // Streams that failed (a damaged file, a missing decoder or element, a
  // state the pipeline could not reach): each one stops the player quietly.
  int errors() const { return errors_; }
  // The last reason a stream failed, as the log gave it.
  QString last_error() const { return last_error_; }

  // What the player holds at this moment: pictures delivered and not yet
  // given back to GStreamer, calls waiting for the window's thread, and
  // requests waiting for the control thread. None of them may grow while a
  // file plays on.
  struct Held {
    int pictures = 0;
    int window_calls = 0;
    int requests = 0;
  };
  Held held() const;

  // How long a started clip may go without a picture before it is loaded
  // again; the timer's tick is here so that tests can drive it.
  static constexpr int kWatchdogMs = 2000;
  void watchdog_fired() { on_watchdog(); }

 signals:
  void frameChanged();
  // The file reached its end: sent at every pass, also when looping.
  void ended();

 private:
  enum class State { Stopped, Playing, Paused };
  // What the pipeline reports, as the window's thread receives it.
  enum class Event { EndOfPass, EndOfStream, Error, Warning, Missing, DurationKnown };

  // The window's side.
  void restart_stream();
  void start_watchdog();
  void on_watchdog();
  void take_frame();
  void picture_drawn(int stream);
  void on_event(Event event, int stream, const QString& text, const QString& detail);
  void fail(const QString& reason);
  void log_once(const QString& key, const QString& line);
  void clear_frame();

  // The control thread's side, and GStreamer's own threads.
  void post(std::function<void()> command);
  void call_window(Event event, int stream, QString text, QString detail = {});
  void run_commands();
  bool create_pipeline();
  void destroy_pipeline();
  GstElement* make_picture_sink();
  GstElement* make_window_sink();
  void count_drawn_pictures(GstElement* sink);
  void apply_picture_size();
  void open(const std::string& path, int stream);
  bool set_pipeline_state(int gst_state, int stream);
  void loop_from_start(bool flush);
  void query_duration();
  void on_new_picture(QImage picture);
  void on_bus_message(GstMessage* message);
  void watch_segments(GstElement* sink);
  void watch_source_size(GstElement* converter);
  void on_segment_event(int type);

  const Kind kind_;
  // The screen's format: pictures for a 16-bit screen come as 16-bit ones.
  const QImage::Format picture_format_;

  // Known on the window's thread only.
  State state_ = State::Stopped;
  QUrl source_;
  QImage frame_;
  QTimer watchdog_;
  bool loop_ = false;
  bool muted_ = false;
  bool frame_since_start_ = false;
  // Each stream started (a file, a restart after stop, a reload) has a new
  // number; whatever the pipeline reports about an older one is dropped.
  int stream_ = 0;
  int frames_seen_ = 0;
  int passes_ended_ = 0;
  int gapless_passes_ = 0;
  int reloads_ = 0;
  int errors_ = 0;
  QString last_error_;
  // What the log has said already, so that each thing is said once.
  std::set<QString> logged_;

  // The control thread and its queue of requests.
  std::thread control_;
  mutable std::mutex queue_mutex_;
  std::condition_variable queue_wakeup_;
  std::deque<std::function<void()>> queue_;
  bool closing_ = false;
  bool held_ = false;
  bool forget_window_ = false;
  std::condition_variable window_forgotten_;

  // Owned by the control thread; GStreamer's threads read the pipeline.
  GstElement* pipeline_ = nullptr;
  GstElement* picture_caps_ = nullptr;  // the capsfilter before the sink
  GstElement* window_sink_ = nullptr;   // the ximagesink drawing there
  QSize picture_size_;
  std::string audio_sink_;
  bool want_mute_ = false;
  double want_volume_ = 1.0;
  bool want_playing_ = false;
  // The looping segment seek has been made for this stream.
  bool segment_armed_ = false;

  // Read by GStreamer's threads.
  std::atomic<int> pipeline_stream_{0};
  // What the sink has seen of the stream: its segments, and a flush whose
  // segment is a seek's, not a new pass's.
  std::atomic<int> segments_in_stream_{0};
  std::atomic<bool> flushed_{false};
  std::atomic<bool> pipeline_loop_{false};
  std::atomic<qint64> duration_ms_{0};
  std::atomic<int> source_width_{0};
  std::atomic<int> source_height_{0};
  std::atomic<bool> draws_into_window_{false};
  // The X window to draw into, if any: set by the control thread, and read
  // by the streaming thread whose sink asks for it again (a sink forgets
  // its window whenever its pipeline goes down to NULL, as at every new
  // file).
  std::atomic<quintptr> window_{0};
  // The stream whose first picture on the window has been told.
  std::atomic<int> drawn_stream_{-1};

  // The newest picture, waiting for the window's thread.
  std::mutex picture_mutex_;
  QImage pending_picture_;
  int pending_stream_ = 0;
  bool picture_posted_ = false;

  // Counts for held().
  std::atomic<int> pictures_held_{0};
  std::atomic<int> window_calls_{0};
};

}  // namespace lumora
