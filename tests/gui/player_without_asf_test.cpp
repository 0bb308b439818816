// The players on a machine whose GStreamer lacks the ASF demuxer (its
// plugin, in gstreamer1.0-plugins-ugly, left out of the plugin directory
// main() gives GStreamer): the window's clip, the full-screen clip and the
// music each stop quietly, and the log says once, for all three, what is
// missing and which package brings it.
#include <QApplication>
#include <QTest>

#include "media/qt/gstreamer_player.h"
#include "player_support.h"

using namespace lumora;
using namespace lumora::testing;

class PlayerWithoutAsfTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;

 private slots:
  void initTestCase() { keep_media_log(); }

  void oneLineNamesThePackageForEveryPlayer() {
    const QString clip = dir.filePath("v_temp.wmv"), music = dir.filePath("a_temp.wma");
    write_resource(clip, ":/media/WMV/101");
    write_resource(music, ":/media/WAV/201");
    const int windows = x_windows();

    GstreamerPlayer video(GstreamerPlayer::Kind::Video);
    GstreamerPlayer full_screen(GstreamerPlayer::Kind::Video);
    GstreamerPlayer audio(GstreamerPlayer::Kind::Audio);
    audio.set_audio_sink("fakesink");
    for (GstreamerPlayer* p : {&video, &full_screen, &audio}) p->set_loop(true);
    video.set_url(clip.toStdString());
    full_screen.set_url(clip.toStdString());
    audio.set_url(music.toStdString());
    for (GstreamerPlayer* p : {&video, &full_screen, &audio}) {
      QVERIFY(QTest::qWaitFor([&] { return p->errors() > 0; }, 15000));
      QVERIFY(!p->playing());
      QVERIFY2(p->last_error().contains("gstreamer1.0-plugins-ugly"), qPrintable(p->last_error()));
    }
    QCOMPARE(media_lines_with("gstreamer1.0-plugins-ugly"), 1);
    QCOMPARE(media_log.size(), 1);
    QCOMPARE(x_windows(), windows);
  }
};

int main(int argc, char** argv) {
  QTemporaryDir plugins;
  use_plugins_without(plugins, {QStringLiteral("libgstasf.so")});
  QApplication app(argc, argv);
  PlayerWithoutAsfTest test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}

#include "player_without_asf_test.moc"
