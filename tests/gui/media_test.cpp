// The level clip and the music with real playback: the clip in the window,
// the full-screen window opened and closed, and what comes back afterwards.
#include <QResource>
#include <QTimer>

#include "media/qt/picture_fit.h"
#include "window_fixture.h"

using namespace lumora;
using namespace lumora::testing;

class MediaTest : public QObject {
  Q_OBJECT

  // Opens the full-screen window by `open`; while it is up, `inside` runs
  // and must close it.
  template <typename Open, typename Inside>
  void with_full_screen(WindowFixture& f, Open open, Inside inside) {
    open();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window->fullscreen()));
    QVERIFY(f.game().full_screen_up());
    QVERIFY(QTest::qWaitFor([&] { return f.window->fullscreen_video().frames_seen() > 0; }, 15000));
    inside();
    QVERIFY(!f.window->fullscreen().isVisible());
    QVERIFY(!f.game().full_screen_up());
  }

  static bool picture_in_video_box(WindowFixture& f) {
    QImage shot = f.screen();
    QRect box = TableWidget::twips_rect(layout::video_picture).toRect().adjusted(4, 4, -4, -4);
    for (int y = box.top(); y < box.bottom(); y += 7)
      for (int x = box.left(); x < box.right(); x += 7)
        if (qGray(shot.pixel(x, y)) > 40) return true;
    return false;
  }

 private slots:
  void theLevelClipPlaysInTheWindow() {
    WindowFixture f;
    f.open();
    QVERIFY(f.boxes.empty());
    QCOMPARE(QFileInfo(f.dir.filePath("a_temp.wma")).size(), QResource(":/media/WAV/201").size());
    f.ticks(16);
    QCOMPARE(QFileInfo(f.dir.filePath("v_temp.wmv")).size(), QResource(":/media/WMV/101").size());
    QVERIFY(QTest::qWaitFor([&] { return f.window->video().frames_seen() > 3; }, 15000));
    QVERIFY(!f.game().table().title_visible);
    QVERIFY(picture_in_video_box(f));
    QVERIFY(f.window->video().muted());
  }

  // A clip that has shown no picture when the watchdog looks is loaded
  // again, and plays.
  void theWatchdogReloadsAClipWithoutPicture() {
    WindowFixture f;
    f.open();
    f.ticks(16);
    GstreamerPlayer& video = f.window->video();
    QUrl source = video.source();
    video.stop();
    video.play();
    video.watchdog_fired();  // before any frame of the restarted clip
    QCOMPARE(video.reloads(), 1);
    QCOMPARE(video.source(), source);
    QVERIFY(video.playing());
    int seen = video.frames_seen();
    QVERIFY(QTest::qWaitFor([&] { return video.frames_seen() > seen + 3; }, 15000));
  }

  void fullScreenClosesByAKeyAndTheClipComesBack() {
    WindowFixture f;
    f.open();
    f.ticks(16);
    int ticks = f.game().ticks();
    with_full_screen(
        f, [&] { f.window->action("full_screen")->trigger(); },
        [&] {
          f.ticks(5);  // the timer's ticks do nothing while it is up
          QCOMPARE(f.game().ticks(), ticks);
          QVERIFY(!f.window->video().playing());
          QTest::keyClick(&f.window->fullscreen(), Qt::Key_Space);
        });
    QVERIFY(f.window->video().playing());
    QVERIFY(f.window->fullscreen_video().source().isEmpty());
    f.ticks(1);
    QCOMPARE(f.game().ticks(), ticks + 1);
  }

  void fullScreenClosesAtTheClipsEndWhenAsked() {
    WindowFixture f;
    f.open();
    f.ticks(16);
    f.window->action("exit_full_screen_at_end")->trigger();
    with_full_screen(
        f,
        [&] {
          f.window->table().clicked({SlotGroup::MediaButton, 4});
        },
        [&] {
          GstreamerPlayer& p = f.window->fullscreen_video();
          QVERIFY(QTest::qWaitFor([&] { return p.duration() > 0; }, 5000));
          p.seek(p.duration() - 300);
          QVERIFY(QTest::qWaitFor([&] { return !f.window->fullscreen().isVisible(); }, 15000));
        });
  }

  // The clip as large as the screen allows in its own 4:3 shape, centred,
  // black bars on the sides left over: GStreamer scales the clip to that
  // size and, under X, draws it onto the window itself.
  // Del, which types nothing, leaves the window up, and a space closes it.
  void fullScreenKeepsTheClipsShape() {
    WindowFixture f;
    f.open();
    f.ticks(16);
    with_full_screen(
        f, [&] { f.window->action("full_screen")->trigger(); },
        [&] {
          FullScreenWindow& w = f.window->fullscreen();
          QCOMPARE(w.windowType(), Qt::Tool);  // no taskbar button
          QTest::sendKeyEvent(QTest::Click, &w, Qt::Key_Delete, QStringLiteral("\x7f"),
                              Qt::NoModifier);
          QVERIFY(w.isVisible());
          QVERIFY(!f.game().ended());

          // Xvfb's 1280 x 1024: the 4:3 clip fills 1280 x 960, bars above and
          // below, and GStreamer's pictures come at that size once it is known.
          QRect screen = w.rect();
          QRect picture = fit_picture(QSize(320, 240), screen);
          GstreamerPlayer& player = f.window->fullscreen_video();
          QVERIFY(QTest::qWaitFor(
              [&] {
                return w.drawn_by_gstreamer() ? w.picture_rect() == picture
                                              : player.frame().size() == picture.size();
              },
              5000));
          QCOMPARE(w.picture_rect(), picture);
          QVERIFY(screen.height() > picture.height());
          QImage shot;
          auto row_lit = [&](int y) {
            for (int x = 0; x < screen.width(); x += 3)
              if (qGray(shot.pixel(x, y)) > 12) return true;
            return false;
          };
          QVERIFY(QTest::qWaitFor(
              [&] {
                shot = full_screen_shot(w);
                return row_lit(picture.center().y());
              },
              5000));
          for (int x = 0; x < screen.width(); x += 9) {
            QCOMPARE(qGray(shot.pixel(x, picture.top() / 2)), 0);
            QCOMPARE(qGray(shot.pixel(x, (picture.bottom() + screen.bottom()) / 2)), 0);
          }
          QVERIFY(row_lit(picture.top() + 4));
          QVERIFY(row_lit(picture.center().y()));
          QVERIFY(row_lit(picture.bottom() - 4));
          QTest::keyClick(&w, Qt::Key_Space);
        });
  }

  void whichKeysCloseTheFullScreenWindow_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("closes");
    QTest::newRow("a letter") << int(Qt::Key_A) << "a" << true;
    QTest::newRow("space") << int(Qt::Key_Space) << " " << true;
    QTest::newRow("Enter") << int(Qt::Key_Return) << "\r" << true;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << "\x1b" << true;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << "\b" << true;
    QTest::newRow("Del") << int(Qt::Key_Delete) << "\x7f" << false;
    QTest::newRow("an arrow") << int(Qt::Key_Left) << "" << false;
    QTest::newRow("F1") << int(Qt::Key_F1) << "" << false;
  }

  void whichKeysCloseTheFullScreenWindow() {
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(bool, closes);
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCOMPARE(FullScreenWindow::types_a_character(e), closes);
  }

  // After the window closes: the clip comes back when Play is ticked; it
  // is stopped (rewound) after Stop and after Pause.
  void whatComesBackAfterFullScreen() {
    WindowFixture f;
    f.open();
    f.ticks(16);
    for (const char* before : {"stop", "pause", "play"}) {
      f.window->action(before)->trigger();
      f.window->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
      with_full_screen(
          f, [&] { QTest::keyClick(f.window.get(), Qt::Key_F7); },
          [&] { QTest::keyClick(&f.window->fullscreen(), Qt::Key_Escape); });
      bool play = QByteArray(before) == "play";
      QCOMPARE(f.window->video().playing(), play);
      QVERIFY(!f.window->video().paused());
      QVERIFY(!f.game().ended());  // Esc closed only the full-screen window
    }
  }
};

QTEST_MAIN(MediaTest)
#include "media_test.moc"
