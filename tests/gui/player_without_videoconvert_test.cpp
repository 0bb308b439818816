// The player on a machine whose GStreamer lacks videoconvert (and with it
// videoscale, which the same plugin brings): main() gives GStreamer a
// plugin directory of its own that holds every installed plugin but that
// one, before GStreamer starts.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "media/qt/gstreamer_player.h"
#include "player_support.h"

using namespace lumora;
using namespace lumora::testing;

namespace {

// The X server's top-level windows, as `xwininfo` lists them.
int x_windows() {
  QProcess xwininfo;
  xwininfo.start(QStringLiteral("xwininfo"),
                 {QStringLiteral("-root"), QStringLiteral("-children")});
  if (!xwininfo.waitForFinished(10000)) return -1;
  return QString::fromLocal8Bit(xwininfo.readAllStandardOutput())
      .count(QStringLiteral("\n     0x"));
}

}  // namespace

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
  QDir installed(QStringLiteral(LUMORA_GST_PLUGIN_DIR));
  for (const QString& name : installed.entryList({QStringLiteral("libgst*.so")}, QDir::Files)) {
    if (name == QLatin1String("libgstvideoconvertscale.so") ||
        name == QLatin1String("libgstvideoconvert.so"))
      continue;
    QFile::link(installed.filePath(name), plugins.filePath(name));
  }
  qputenv("GST_PLUGIN_SYSTEM_PATH_1_0", plugins.path().toLocal8Bit());
  qputenv("GST_PLUGIN_PATH_1_0", "");
  qputenv("GST_REGISTRY_1_0", plugins.filePath(QStringLiteral("registry.bin")).toLocal8Bit());
  QApplication app(argc, argv);
  PlayerWithoutVideoconvertTest test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}

#include "player_without_videoconvert_test.moc"
