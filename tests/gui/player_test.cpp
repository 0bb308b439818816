// The GStreamer player on its own, with real playback: looping with an end
// notice at every pass, files it cannot play, and where the full-screen
// picture goes.
#include <QFile>
#include <QResource>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <cstdint>

#include "media/qt/gstreamer_player.h"
#include "media/qt/picture_fit.h"

using namespace lumora;

Q_DECLARE_METATYPE(lumora::GstreamerPlayer::Kind)

namespace {

// A short tone as a WAV file: 16-bit mono PCM.
void write_tone(const QString& path, int ms) {
  const int rate = 44100, samples = rate * ms / 1000;
  QByteArray data;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) data.append(char(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    data.append(char(v));
    data.append(char(v >> 8));
  };
  data.append("RIFF");
  u32(36 + samples * 2);
  data.append("WAVEfmt ");
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  data.append("data");
  u32(samples * 2);
  for (int i = 0; i < samples; ++i) u16(uint16_t(int16_t(8000 * std::sin(i * 0.0627))));
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(data);
}

void write_bytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

}  // namespace

class PlayerTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;

 private slots:
  // A tone of 0.3 s played in loop mode: three passes, each one noticed,
  // each one run on into the next without a gap, and the player still
  // playing the same file after them.
  void aLoopingFileGivesAnEndNoticeAtEveryPass() {
    QString path = dir.filePath("tone.wav");
    write_tone(path, 300);
    GstreamerPlayer music(GstreamerPlayer::Kind::Audio);
    int notices = 0;
    connect(&music, &GstreamerPlayer::ended, this, [&] { ++notices; });
    music.set_loop(true);
    music.set_url(path.toStdString());
    QVERIFY(QTest::qWaitFor([&] { return music.passes_ended() >= 3; }, 15000));
    QCOMPARE(notices, music.passes_ended());
    QCOMPARE(music.gapless_passes(), music.passes_ended());  // queued while the last one played
    QVERIFY(music.playing());
    QCOMPARE(music.source(), QUrl::fromLocalFile(path));
    QCOMPARE(music.errors(), 0);
  }

  // The same without loop mode: one notice, and the player stops.
  void withoutLoopTheFileEndsOnce() {
    QString path = dir.filePath("once.wav");
    write_tone(path, 200);
    GstreamerPlayer music(GstreamerPlayer::Kind::Audio);
    music.set_url(path.toStdString());
    QVERIFY(QTest::qWaitFor([&] { return !music.playing(); }, 15000));
    QCOMPARE(music.passes_ended(), 1);
  }

  // A level clip in loop mode, taken to its end: the notice comes, and
  // pictures keep arriving from the next pass.
  void aLoopingClipGoesOnAfterItsEnd() {
    QString path = dir.filePath("clip.wmv");
    QResource clip(QStringLiteral(":/media/WMV/101"));
    write_bytes(path, QByteArray(reinterpret_cast<const char*>(clip.data()), clip.size()));
    GstreamerPlayer video(GstreamerPlayer::Kind::Video);
    video.set_loop(true);
    video.set_url(path.toStdString());
    QVERIFY(
        QTest::qWaitFor([&] { return video.duration() > 0 && video.frames_seen() > 0; }, 15000));
    QCOMPARE(video.frame().size(), QSize(320, 240));
    video.seek(video.duration() - 300);
    QVERIFY(QTest::qWaitFor([&] { return video.passes_ended() == 1; }, 15000));
    int seen = video.frames_seen();
    QVERIFY(QTest::qWaitFor([&] { return video.frames_seen() > seen + 5; }, 15000));
    QVERIFY(video.playing());
    QCOMPARE(video.passes_ended(), 1);
    QCOMPARE(video.gapless_passes(), 1);
  }

  void aFileThatCannotPlayStopsThePlayerQuietly_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<GstreamerPlayer::Kind>("kind");
    QByteArray noise;
    for (int i = 0; i < 64; ++i) noise.append(char((i * 151 + 7) % 256));
    for (auto kind : {GstreamerPlayer::Kind::Video, GstreamerPlayer::Kind::Audio}) {
      const char* k = kind == GstreamerPlayer::Kind::Video ? "clip" : "music";
      QTest::addRow("%s: random bytes", k) << noise << true << kind;
      QTest::addRow("%s: empty", k) << QByteArray() << true << kind;
      QTest::addRow("%s: missing", k) << QByteArray() << false << kind;
    }
  }

  // No picture, no hang, no dialog: the error stops the player, which then
  // waits for the next file; the watchdog leaves a stopped player alone.
  void aFileThatCannotPlayStopsThePlayerQuietly() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, exists);
    QFETCH(GstreamerPlayer::Kind, kind);
    QString path = dir.filePath(QStringLiteral("damaged%1.wmv").arg(QTest::currentDataTag()));
    if (exists) write_bytes(path, bytes);
    GstreamerPlayer player(kind);
    player.set_loop(true);
    player.set_url(path.toStdString());
    QVERIFY(QTest::qWaitFor([&] { return player.errors() > 0; }, 10000));
    QVERIFY(!player.playing());
    QCOMPARE(player.frames_seen(), 0);
    player.watchdog_fired();
    QCOMPARE(player.reloads(), 0);
    QCOMPARE(player.passes_ended(), 0);
  }

  void theFullScreenPictureKeepsItsShape_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("4:3 on 16:9: bars left and right")
        << QSize(320, 240) << QRect(0, 0, 1920, 1080) << QRect(240, 0, 1440, 1080);
    QTest::newRow("4:3 on 5:4: bars above and below")
        << QSize(320, 240) << QRect(0, 0, 1280, 1024) << QRect(0, 32, 1280, 960);
    QTest::newRow("same shape: the whole screen")
        << QSize(320, 240) << QRect(0, 0, 1024, 768) << QRect(0, 0, 1024, 768);
    QTest::newRow("a second screen to the right")
        << QSize(320, 240) << QRect(1920, 0, 1920, 1080) << QRect(2160, 0, 1440, 1080);
    QTest::newRow("no picture") << QSize() << QRect(0, 0, 1920, 1080) << QRect();
  }

  void theFullScreenPictureKeepsItsShape() {
    QFETCH(QSize, picture);
    QFETCH(QRect, screen);
    QFETCH(QRect, expected);
    QCOMPARE(fit_picture(picture, screen), expected);
  }
};

QTEST_MAIN(PlayerTest)
#include "player_test.moc"
