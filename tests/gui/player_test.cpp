// The GStreamer player on its own, with real playback: looping with an end
// notice at every pass and nothing left behind by the passes, files it
// cannot play, decoders that are missing, a state the pipeline cannot
// reach, pictures drawn by GStreamer onto a window of the program's, and
// where the full-screen picture goes.
#include <gst/gst.h>

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <cstdint>

#include "media/qt/gstreamer_player.h"
#include "media/qt/picture_fit.h"
#include "player_support.h"

using namespace lumora;
using namespace lumora::testing;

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

// The leaks tracer that main() turns on, which follows every GStreamer
// element and bus message made and finalised.
GstObject* leaks_tracer() {
  GstObject* found = nullptr;
  GList* tracers = gst_tracing_get_active_tracers();
  for (GList* t = tracers; t; t = t->next)
    if (!found && g_str_has_prefix(G_OBJECT_TYPE_NAME(t->data), "GstLeaksTracer"))
      found = GST_OBJECT(gst_object_ref(t->data));
  g_list_free_full(tracers, gst_object_unref);
  return found;
}

int elements_left_since_last_count();

// From now on, elements made and not finalised are counted. The tracer is
// started once; later counts begin at a new checkpoint.
void start_counting_elements() {
  static bool started = false;
  if (started) {
    elements_left_since_last_count();
    return;
  }
  if (GstObject* tracer = leaks_tracer()) {
    g_signal_emit_by_name(tracer, "activity-start-tracking");
    gst_object_unref(tracer);
    started = true;
  }
}

// Elements and messages made since the last call (or since the counting
// started) less those finalised in that time; -1000 without the tracer.
int elements_left_since_last_count() {
  int left = -1000;
  if (GstObject* tracer = leaks_tracer()) {
    GstStructure* since = nullptr;
    g_signal_emit_by_name(tracer, "activity-get-checkpoint", &since);
    if (since) {
      left = int(gst_value_list_get_size(gst_structure_get_value(since, "objects-created-list"))) -
             int(gst_value_list_get_size(gst_structure_get_value(since, "objects-removed-list")));
      gst_structure_free(since);
    }
    gst_object_unref(tracer);
  }
  return left;
}

// An audio sink that cannot be started, and says nothing about it: the
// player must notice the failed state change by itself.
struct FailingSink {
  GstElement parent;
};
struct FailingSinkClass {
  GstElementClass parent_class;
};
GType failing_sink_get_type();
G_DEFINE_TYPE(FailingSink, failing_sink, GST_TYPE_ELEMENT)
GstStateChangeReturn failing_sink_change_state(GstElement* element, GstStateChange change) {
  if (change == GST_STATE_CHANGE_NULL_TO_READY) return GST_STATE_CHANGE_FAILURE;
  return GST_ELEMENT_CLASS(failing_sink_parent_class)->change_state(element, change);
}
void failing_sink_class_init(FailingSinkClass* klass) {
  static GstStaticPadTemplate sink =
      GST_STATIC_PAD_TEMPLATE("sink", GST_PAD_SINK, GST_PAD_ALWAYS, GST_STATIC_CAPS_ANY);
  auto* element_class = GST_ELEMENT_CLASS(klass);
  gst_element_class_add_static_pad_template(element_class, &sink);
  gst_element_class_set_static_metadata(element_class, "Failing sink", "Sink/Audio",
                                        "Cannot be started", "Lumora");
  element_class->change_state = failing_sink_change_state;
}
void failing_sink_init(FailingSink* self) {
  GstPadTemplate* tmpl = gst_element_class_get_pad_template(GST_ELEMENT_GET_CLASS(self), "sink");
  gst_element_add_pad(GST_ELEMENT(self), gst_pad_new_from_template(tmpl, "sink"));
}

}  // namespace

class PlayerTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;

 private slots:
  // After the test library's own handler, which gets every line after us.
  void initTestCase() { keep_media_log(); }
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
    write_resource(path, ":/media/WMV/101");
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

  void manyPassesLeaveNothingBehind_data() {
    QTest::addColumn<GstreamerPlayer::Kind>("kind");
    QTest::newRow("a level clip") << GstreamerPlayer::Kind::Video;
    QTest::newRow("a short sound") << GstreamerPlayer::Kind::Audio;
  }

  // Fifteen passes of a looping file: what the player holds (pictures, calls
  // for the window's thread, requests) stays as small as after the first
  // passes, and no GStreamer element or bus message is left behind by the
  // passes. The clip is taken near its end at every pass.
  void manyPassesLeaveNothingBehind() {
    QFETCH(GstreamerPlayer::Kind, kind);
    const bool video = kind == GstreamerPlayer::Kind::Video;
    QString path = dir.filePath(video ? "passes.wmv" : "passes.wav");
    if (video)
      write_resource(path, ":/media/WMV/101");
    else
      write_tone(path, 150);
    GstreamerPlayer player(kind);
    player.set_audio_sink("fakesink sync=true");
    player.set_loop(true);
    player.set_url(path.toStdString());
    // Once a pass has shown its first picture, on to its last second.
    int sought_in_pass = -1;
    connect(&player, &GstreamerPlayer::frameChanged, this, [&] {
      if (player.duration() <= 0 || sought_in_pass == player.passes_ended()) return;
      sought_in_pass = player.passes_ended();
      player.seek(player.duration() - 1000);
    });
    QVERIFY(QTest::qWaitFor([&] { return player.passes_ended() >= 3; }, 30000));
    start_counting_elements();
    QVERIFY(QTest::qWaitFor([&] { return player.passes_ended() >= 15; }, 180000));
    // Something may be on its way at the moment of the count; what the
    // passes left behind would be at least one thing for each of the twelve.
    int left = elements_left_since_last_count();
    QVERIFY2(left < 12, qPrintable(QString::number(left)));
    GstreamerPlayer::Held held = player.held();
    QVERIFY2(held.pictures <= 2, qPrintable(QString::number(held.pictures)));
    QVERIFY2(held.window_calls <= 4, qPrintable(QString::number(held.window_calls)));
    QVERIFY2(held.requests <= 4, qPrintable(QString::number(held.requests)));
    QCOMPARE(player.gapless_passes(), player.passes_ended());
    QCOMPARE(player.errors(), 0);
    if (video) QVERIFY(player.frames_seen() > 15);
  }

  // A new clip every time the last one has shown a picture, as level
  // changes give them: each file's elements and messages go with it.
  void changesOfFileLeaveNothingBehind() {
    QString paths[2] = {dir.filePath("change1.wmv"), dir.filePath("change2.wmv")};
    write_resource(paths[0], ":/media/WMV/101");
    write_resource(paths[1], ":/media/WMV/102");
    GstreamerPlayer video(GstreamerPlayer::Kind::Video);
    video.set_loop(true);
    int changes = 0;
    connect(&video, &GstreamerPlayer::frameChanged, this, [&] {
      if (video.frame().isNull() || changes >= 14) return;
      if (++changes == 4) start_counting_elements();
      video.set_url(paths[changes % 2].toStdString());
    });
    video.set_url(paths[0].toStdString());
    QVERIFY(QTest::qWaitFor([&] { return changes >= 14 && !video.frame().isNull(); }, 60000));
    video.set_url("");  // the last file's elements stay until the next one
    QVERIFY(QTest::qWaitFor(
        [&] {
          GstreamerPlayer::Held held = video.held();
          return held.requests == 0 && held.window_calls == 0 && held.pictures == 0;
        },
        5000));
    QCOMPARE(video.errors(), 0);
    // Something may be on its way at the moment of the count; what changes
    // of file left behind would be a whole stream's elements for each of the
    // ten.
    int left = elements_left_since_last_count();
    QVERIFY2(left < 10, qPrintable(QString::number(left)));
  }

  void aMissingDecoderIsNamedOnceWithItsPackage_data() {
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<QByteArray>("resource");
    QTest::addColumn<GstreamerPlayer::Kind>("kind");
    QTest::addColumn<QString>("package");
    QTest::newRow("the clip's WMV decoder")
        << QByteArray("avdec_wmv1") << QByteArray(":/media/WMV/101") << GstreamerPlayer::Kind::Video
        << "gstreamer1.0-libav";
    QTest::newRow("the music's WMA decoder")
        << QByteArray("avdec_wmav2") << QByteArray(":/media/WAV/201")
        << GstreamerPlayer::Kind::Audio << "gstreamer1.0-libav";
    QTest::newRow("the ASF demuxer") << QByteArray("asfdemux") << QByteArray(":/media/WMV/101")
                                     << GstreamerPlayer::Kind::Video << "gstreamer1.0-plugins-ugly";
  }

  // A decoder made unusable (its rank set to none): one log line names
  // what is missing and the package that brings it, also when the same
  // file is played again; the player stops, has no picture, and leaves
  // the window's thread free; no window of its own opens.
  void aMissingDecoderIsNamedOnceWithItsPackage() {
    QFETCH(QByteArray, element);
    QFETCH(QByteArray, resource);
    QFETCH(GstreamerPlayer::Kind, kind);
    QFETCH(QString, package);
    GstPluginFeature* feature =
        gst_registry_lookup_feature(gst_registry_get(), element.constData());
    QVERIFY(feature);
    const guint rank = gst_plugin_feature_get_rank(feature);
    gst_plugin_feature_set_rank(feature, GST_RANK_NONE);
    auto restore = qScopeGuard([&] {
      gst_plugin_feature_set_rank(feature, rank);
      gst_object_unref(feature);
    });
    QString path = dir.filePath(QStringLiteral("without_%1").arg(QString::fromLatin1(element)));
    write_resource(path, resource.constData());
    media_log.clear();
    const auto windows = QGuiApplication::topLevelWindows().size();
    GstreamerPlayer player(kind);
    player.set_audio_sink("fakesink");
    player.set_loop(true);
    for (int time = 1; time <= 2; ++time) {
      player.set_url(path.toStdString());
      QVERIFY(QTest::qWaitFor([&] { return player.errors() == time; }, 15000));
      QVERIFY(!player.playing());
      QVERIFY(player.frame().isNull());
    }
    QCOMPARE(media_lines_with(package), 1);
    QCOMPARE(media_lines_with(path), 1);
    QVERIFY(player.last_error().contains(package));
    player.watchdog_fired();
    QCOMPARE(player.reloads(), 0);
    bool answered = false;
    QTimer::singleShot(0, this, [&] { answered = true; });
    QVERIFY(QTest::qWaitFor([&] { return answered; }, 1000));
    QCOMPARE(QGuiApplication::topLevelWindows().size(), windows);
  }

  // An audio sink that cannot be started fails the change to PAUSED
  // without any message on the bus: the player stops on the failure
  // itself and says which state it could not reach.
  void aStateChangeThatFailsTakesTheErrorPath() {
    QVERIFY(
        gst_element_register(nullptr, "lumorafailingsink", GST_RANK_NONE, failing_sink_get_type()));
    QString path = dir.filePath("to_a_failing_sink.wav");
    write_tone(path, 300);
    GstreamerPlayer music(GstreamerPlayer::Kind::Audio);
    music.set_audio_sink("lumorafailingsink");
    music.set_url(path.toStdString());
    QVERIFY(QTest::qWaitFor([&] { return music.errors() > 0; }, 15000));
    QVERIFY(!music.playing());
    QVERIFY2(music.last_error().contains("PLAYING"), qPrintable(music.last_error()));
    QCOMPARE(music.passes_ended(), 0);
  }

  // Under X, a clip drawn onto a window of the program's by GStreamer: the
  // pictures reach the window on the screen, none is handed to the
  // window's thread (which is told of the first alone), and once the
  // window is forgotten the pipeline that drew there is gone.
  void aClipIsDrawnOntoAWindow() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      QSKIP("GStreamer draws onto X windows only");
    struct Surface : QWidget {
      Surface() {
        setAttribute(Qt::WA_NativeWindow);
        setAttribute(Qt::WA_PaintOnScreen);
      }
      QPaintEngine* paintEngine() const override { return nullptr; }
    } surface;
    surface.resize(320, 240);
    surface.show();
    QVERIFY(QTest::qWaitForWindowExposed(&surface));
    QString path = dir.filePath("drawn.wmv");
    write_resource(path, ":/media/WMV/101");
    GstreamerPlayer video(GstreamerPlayer::Kind::Video);
    video.draw_into_window(quintptr(surface.winId()));
    video.set_loop(true);
    video.set_url(path.toStdString());
    QVERIFY(QTest::qWaitFor([&] { return video.frames_seen() > 0; }, 15000));
    QVERIFY(video.draws_into_window());
    QVERIFY(video.frame().isNull());
    QCOMPARE(video.source_size(), QSize(320, 240));

    auto on_screen = [&] { return surface.screen()->grabWindow(surface.winId()).toImage(); };
    auto lit = [](const QImage& shot) {
      for (int y = 10; y < shot.height(); y += 20)
        for (int x = 10; x < shot.width(); x += 20)
          if (qGray(shot.pixel(x, y)) > 40) return true;
      return false;
    };
    QImage first;
    QVERIFY(QTest::qWaitFor([&] { return lit(first = on_screen()); }, 10000));
    // A later picture is on the screen, and the window's thread heard of
    // the first only.
    QVERIFY(QTest::qWaitFor([&] { return on_screen() != first; }, 10000));
    QCOMPARE(video.frames_seen(), 1);
    QCOMPARE(video.held().pictures, 0);
    QCOMPARE(video.errors(), 0);

    video.forget_window();
    QVERIFY(!video.draws_into_window());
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

// The leaks tracer counts GStreamer's elements; it must be named before
// GStreamer starts.
int main(int argc, char** argv) {
  qputenv("GST_TRACERS", "leaks(filters=\"GstElement,GstMessage\",stack-traces-flags=none)");
  QApplication app(argc, argv);
  PlayerTest test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}
#include "player_test.moc"
