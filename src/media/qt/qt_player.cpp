#include "media/qt/qt_player.h"

#include <QVideoFrame>

namespace lumora {

// A level clip's own sound is never heard, so a video player has no audio
// output at all: nothing can be heard by mistake, and a machine without a
// sound device plays the picture all the same. The music player has one;
// without a sound device it stays silent and nothing else changes.
QtPlayer::QtPlayer(Kind kind, QObject* parent) : QObject(parent), kind_(kind) {
  if (kind_ == Kind::Video) {
    sink_thread_.setObjectName(QStringLiteral("lumora-video-sink"));
    sink_thread_.start();
    sink_ = new QVideoSink;
    sink_->moveToThread(&sink_thread_);
    player_.setVideoSink(sink_);
    connect(sink_, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& f) {
      if (!f.isValid()) return;
      frame_ = f.toImage();
      frame_since_start_ = true;
      ++frames_seen_;
      emit frameChanged();
    });
    watchdog_.setSingleShot(true);
    watchdog_.setInterval(kWatchdogMs);
    connect(&watchdog_, &QTimer::timeout, this, &QtPlayer::on_watchdog);
  } else {
    audio_ = std::make_unique<QAudioOutput>();
    player_.setAudioOutput(audio_.get());
  }
  connect(&player_, &QMediaPlayer::mediaStatusChanged, this, &QtPlayer::on_status);
  // Errors (a missing decoder, no sound device) are not shown: the game goes on.
  connect(&player_, &QMediaPlayer::errorOccurred, this, [](QMediaPlayer::Error, const QString&) {});
}

QtPlayer::~QtPlayer() {
  watchdog_.stop();
  player_.stop();
  player_.setVideoSink(nullptr);
  if (sink_) sink_->deleteLater();
  sink_thread_.quit();
  sink_thread_.wait();
}

void QtPlayer::set_url(const std::string& path) {
  watchdog_.stop();
  player_.stop();
  if (path.empty()) {
    player_.setSource(QUrl());
  } else {
    player_.setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
    player_.play();
    start_watchdog();
  }
  frame_ = QImage();
  emit frameChanged();
}

void QtPlayer::play() {
  if (player_.source().isEmpty()) return;
  bool was_paused = paused();
  player_.play();
  if (!was_paused) start_watchdog();
}

void QtPlayer::pause() {
  if (!playing()) return;
  watchdog_.stop();
  player_.pause();
}

void QtPlayer::stop() {
  watchdog_.stop();
  player_.stop();
  if (!frame_.isNull()) {
    frame_ = QImage();
    emit frameChanged();
  }
}

void QtPlayer::set_mute(bool on) {
  muted_ = on;
  if (audio_) audio_->setMuted(on);
}

void QtPlayer::set_volume(int percent) {
  if (audio_) audio_->setVolume(static_cast<float>(percent) / 100.0f);
}

void QtPlayer::set_loop(bool on) {
  loop_ = on;
}

void QtPlayer::start_watchdog() {
  if (kind_ != Kind::Video) return;
  frame_since_start_ = false;
  watchdog_.start();
}

// A clip that has shown no picture two seconds after it started is loaded
// again and played; it happens now and then with GStreamer at start-up.
void QtPlayer::on_watchdog() {
  if (frame_since_start_ || !playing()) return;
  ++reloads_;
  QUrl source = player_.source();
  player_.stop();
  player_.setSource(QUrl());
  player_.setSource(source);
  player_.play();
  start_watchdog();
}

// Looping is done here rather than by the player's own loop count, which
// seeks silently: every pass must be noticed.
void QtPlayer::on_status(QMediaPlayer::MediaStatus status) {
  if (status != QMediaPlayer::EndOfMedia) return;
  ++passes_ended_;
  emit ended();
  if (loop_ && !player_.source().isEmpty()) {
    player_.setPosition(0);
    player_.play();
  }
}

}  // namespace lumora
