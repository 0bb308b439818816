// The player on a machine whose GStreamer lacks videoconvert (and with it
// videoscale, which the same plugin brings): main() gives GStreamer a
// plugin directory of its own that holds every installed plugin but that
// one, before GStreamer starts.
#include <QApplication>
#include <QTest>

#include "media/qt/gstreamer_player.h"
#include "player_support.h"

using namespace lumora;
using namespace lumora::testing;

class PlayerWithoutVideoconvertTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;

 private slots:
  void initTestCase() { keep_media_log(); }

  // The clip cannot be converted: the player says once what is missing and
  // which package brings it, stops, and never lets playbin show the clip
  // in a window of its own.
  void theClipTakesTheErrorPathWithoutAWindow() {
    QString path = dir.filePath("clip.wmv");
    write_resource(path, ":/media/WMV/101");
    const int windows = x_windows();
    QVERIFY(windows >= 0);

    GstreamerPlayer video(GstreamerPlayer::Kind::Video);
    video.set_loop(true);
    for (int time = 1; time <= 2; ++time) {
      video.set_url(path.toStdString());
      QVERIFY(QTest::qWaitFor([&] { return video.errors() == time; }, 15000));
      QVERIFY(!video.playing());
      QVERIFY(video.frame().isNull());
    }
    QVERIFY2(video.last_error().contains("videoconvert"), qPrintable(video.last_error()));
    int lines = 0;
    for (const QString& line : media_log)
      lines += line.contains("videoconvert") && line.contains("gstreamer1.0-plugins-base");
    QCOMPARE(lines, 1);
    video.watchdog_fired();
    QCOMPARE(video.reloads(), 0);
    QCOMPARE(x_windows(), windows);
  }
};

int main(int argc, char** argv) {
  QTemporaryDir plugins;
  use_plugins_without(plugins, {QStringLiteral("libgstvideoconvertscale.so"),
                                QStringLiteral("libgstvideoconvert.so")});
  QApplication app(argc, argv);
  PlayerWithoutVideoconvertTest test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}

#include "player_without_videoconvert_test.moc"
