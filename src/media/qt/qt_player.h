// The media player on Qt Multimedia: a QMediaPlayer whose picture goes to a
// QVideoSink, kept as an image that a widget paints like any other control.
#pragma once

#include <QAudioOutput>
#include <QImage>
#include <QMediaPlayer>
#include <QObject>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QVideoSink>
#include <memory>

#include "media/player.h"

namespace lumora {

class QtPlayer : public QObject, public MediaPlayer {
  Q_OBJECT

 public:
  enum class Kind { Video, Audio };
  explicit QtPlayer(Kind kind, QObject* parent = nullptr);
  ~QtPlayer() override;

  void set_url(const std::string& path) override;
  void play() override;
  void pause() override;
  void stop() override;
  void set_mute(bool on) override;
  void set_volume(int percent) override;
  void set_loop(bool on) override;

  // The picture now shown: empty when stopped or without a file.
  const QImage& frame() const { return frame_; }
  bool playing() const { return player_.playbackState() == QMediaPlayer::PlayingState; }
  bool paused() const { return player_.playbackState() == QMediaPlayer::PausedState; }
  bool muted() const { return muted_; }
  bool looping() const { return loop_; }
  QUrl source() const { return player_.source(); }
  int frames_seen() const { return frames_seen_; }
  // Moves within the file, and how long it is: for tests that must reach
  // the end of a clip without waiting a minute.
  void seek(qint64 ms) { player_.setPosition(ms); }
  qint64 duration() const { return player_.duration(); }
  int passes_ended() const { return passes_ended_; }
  int reloads() const { return reloads_; }

  // How long a started clip may go without a picture before it is loaded
  // again; a setting so that tests can drive it.
  static constexpr int kWatchdogMs = 2000;
  void watchdog_fired() { on_watchdog(); }

 signals:
  void frameChanged();
  // The file reached its end: sent at every pass, also when looping.
  void ended();

 private:
  void start_watchdog();
  void on_watchdog();
  void on_status(QMediaPlayer::MediaStatus status);

  Kind kind_;
  QMediaPlayer player_;
  std::unique_ptr<QAudioOutput> audio_;
  // The sink lives in a thread of its own: GStreamer's renderer waits on
  // the sink's thread when a clip starts or stops, and the window's thread
  // is the one blocked in that very change of state.
  QThread sink_thread_;
  QVideoSink* sink_ = nullptr;
  QTimer watchdog_;
  QImage frame_;
  bool loop_ = false;
  bool muted_ = false;
  bool frame_since_start_ = false;
  int frames_seen_ = 0;
  int passes_ended_ = 0;
  int reloads_ = 0;
};

}  // namespace lumora
