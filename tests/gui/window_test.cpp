// The window as a player meets it: its menu, keys, labels, media buttons,
// and every way of ending the program.
#include <QMenu>
#include <QMenuBar>

#include "window_fixture.h"

using namespace lumora;
using namespace lumora::testing;

class WindowTest : public QObject {
  Q_OBJECT

  static bool green_in(const QImage& shot, QRectF box) {
    // Bounds are truncated to whole pixels, and the first pixel that is strongly green and weakly
    // red ends the scan; a box with no width or height finds nothing and falls through to false.
    for (int y = int(box.top()); y < int(box.bottom()); ++y)
      for (int x = int(box.left()); x < int(box.right()); ++x)
        if (QColor(shot.pixel(x, y)).green() > 180 && QColor(shot.pixel(x, y)).red() < 90)
          return true;
    return false;
  }

 private slots:
  // Every sheet has exactly its grid at both sizes, and a cell cut from the
  // large sheet is the same picture as the one cut from the plain sheet.
  void sheetsHoldTheirGridsAtBothSizes() {
    // For each sheet, the plain image must match the grid's size and the @2x image must be exactly
    // twice that, and rows × columns must equal the expected number of cells.
    SheetGrids grids;
    struct Check {
      Sheet sheet;
      int cells;
    } checks[] = {{Sheet::CardFaces, 52},
                  {Sheet::ActionButtons, 12},
                  {Sheet::CardBacks, 2},
                  {Sheet::Stakes, 10},
                  {Sheet::OkButton, 2}};
    for (const auto& c : checks) {
      QString name = QLatin1String(sheet_file_name(c.sheet));
      QPixmap plain(QStringLiteral(":/sheets/%1.png").arg(name));
      QPixmap sharp(QStringLiteral(":/sheets/%1@2x.png").arg(name));
      const SheetGrid& g = grids[c.sheet];
      QCOMPARE(plain.size(), QSize(g.width, g.height));
      QCOMPARE(sharp.size(), QSize(2 * g.width, 2 * g.height));
      QCOMPARE(g.rows * g.columns, c.cells);
      for (int k = 0; k < c.cells; ++k) {
        QImage a = TableWidget::cut(plain, g, k).toImage().convertToFormat(QImage::Format_RGB32);
        // The sharp cell is scaled down to the plain cell's size with smoothing, so that the two
        // can be compared pixel by pixel.
        QImage b = TableWidget::cut(sharp, g, k)
                       .toImage()
                       .scaled(a.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(a.size(), QSize(g.cell_width(), g.cell_height()));
        long long diff = 0;
        for (int y = 0; y < a.height(); ++y)
          for (int x = 0; x < a.width(); ++x)
            diff += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
        // The limit is a mean grey difference under 12 per pixel: a 10 × 10 cell passes with a
        // summed difference of up to 1199.
        QVERIFY2(
            diff < 12LL * a.width() * a.height(),
            qPrintable(QStringLiteral("sheet %1 cell %2 differs between sizes").arg(name).arg(k)));
      }
    }
  }

  void menuHasEveryItemWithItsShortcut() {
    WindowFixture f;
    f.open();
    // findChild returns the first QMenu under the menu bar; the '&' is stripped because it only
    // marks the mnemonic.
    QMenu* opt = f.window->menuBar()->findChild<QMenu*>();
    QVERIFY(opt);
    QCOMPARE(QString(opt->title()).remove('&'), QStringLiteral("Options"));
    QStringList captions, keys;
    for (QAction* a : opt->actions()) {
      // Separators are recorded as "-", and an item with no key yields an empty shortcut string,
      // so both lists stay aligned at 11 entries, position by position.
      captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
      keys << a->shortcut().toString();
    }
    QCOMPARE(captions,
             (QStringList{"Play Video", "Pause Video", "Stop Video", "Silent", "Full Screen Video",
                          "Auto Full Screen on Win", "Exit Full Screen when movie end", "-",
                          "Restart Game", "-", "Exit"}));
    QCOMPARE(keys, (QStringList{"F3", "F4", "F5", "F6", "F7", "", "", "", "", "", "Del"}));
    // At start, play is checked while pause and silent are not.
    QVERIFY(f.window->action("play")->isChecked());
    QVERIFY(!f.window->action("pause")->isChecked());
    QVERIFY(!f.window->action("silent")->isChecked());
  }

  void shortcutsAndMediaButtonsTickTheMenu() {
    WindowFixture f;
    f.open();
    // Key clicks reach the window's shortcuts only while it is active, so the test waits for that
    // before sending keys.
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    f.ticks(16);
    // F3, F4 and F5 move a single check among play, pause and stop: each key checks its own item
    // and unchecks play.
    QTest::keyClick(f.window.get(), Qt::Key_F4);
    QVERIFY(f.window->action("pause")->isChecked());
    QVERIFY(!f.window->action("play")->isChecked());
    QTest::keyClick(f.window.get(), Qt::Key_F5);
    QVERIFY(f.window->action("stop")->isChecked());
    QTest::keyClick(f.window.get(), Qt::Key_F3);
    QVERIFY(f.window->action("play")->isChecked());
    QTest::keyClick(f.window.get(), Qt::Key_F6);
    QVERIFY(f.window->action("silent")->isChecked());
    QVERIFY(f.game().table().silent_stroke_visible);
    // Turning silent on writes the settings file into the fixture's directory.
    QVERIFY(QFile::exists(f.dir.filePath("vpsetting.cfg")));
    // The round buttons under the clip, clicked where they are.
    QTest::mouseClick(&f.window->table(), Qt::LeftButton, {},
                      f.centre_of({SlotGroup::MediaButton, 2}));
    QVERIFY(f.window->action("pause")->isChecked());
    QTest::mouseClick(&f.window->table(), Qt::LeftButton, {},
                      f.centre_of({SlotGroup::MediaButton, 3}));
    QVERIFY(!f.window->action("silent")->isChecked());
    QVERIFY(!f.game().table().silent_stroke_visible);
  }

  void labelsShowTheMoneyInGreenWhereTheyBelong() {
    WindowFixture f;
    f.open();
    f.ticks(17);
    QImage shot = f.screen();
    // twips_rect turns a layout position into a rectangle on the table, used here directly as
    // pixel bounds in the grab.
    QVERIFY(green_in(shot, TableWidget::twips_rect(layout::pot_label)));             // the pot
    QVERIFY(green_in(shot, TableWidget::twips_rect(layout::player_money_label)));    // the player
    QVERIFY(green_in(shot, TableWidget::twips_rect(layout::opponent_money_label)));  // the opponent
    QVERIFY(green_in(shot, TableWidget::twips_rect(layout::level_label)));           // the level
    QVERIFY(green_in(shot, TableWidget::twips_rect(layout::message)));               // the message
    QVERIFY(!green_in(shot, TableWidget::twips_rect(layout::video_picture)));
    // The table keeps a fixed size of 533 × 442, so the label boxes above can be checked against
    // fixed positions.
    QCOMPARE(f.window->table().size(), QSize(533, 442));
  }

  void theHiddenSequenceByRealKeys() {
    WindowFixture f;
    f.open();
    // Each letter is sent as its own key click; the full sequence switches the game into hidden
    // mode, shows its message and holds the game.
    QTest::keyClicks(f.window.get(), "tundrapike");
    QVERIFY(f.game().hidden_mode());
    QCOMPARE(f.game().table().message, std::string("You are a bad boy"));
    QVERIFY(f.game().held());
  }

  void escDelAndTheWindowManagersCloseEndTheProgram() {
    // Way 0 presses Escape, way 1 presses Delete once the window is active, and way 2 closes the
    // window as the window manager would; each way gets a fresh fixture and directory.
    for (int way = 0; way < 3; ++way) {
      WindowFixture f;
      f.open();
      f.ticks(16);
      QString video = f.dir.filePath("v_temp.wmv"), music = f.dir.filePath("a_temp.wma");
      // This is recorded before ending because ending must delete both temporary media files.
      bool have_media = QFile::exists(music);
      if (way == 0) QTest::keyClick(f.window.get(), Qt::Key_Escape);
      if (way == 1) {
        f.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        QTest::keyClick(f.window.get(), Qt::Key_Delete);
      }
      if (way == 2) f.window->close();
      QVERIFY(f.game().ended());
      QVERIFY(!f.window->isVisible());
      QVERIFY(!QFile::exists(video));
      QVERIFY(!QFile::exists(music));
      // When the media files existed, ending must not raise any box; without them, boxes are
      // allowed.
      QVERIFY(f.boxes.empty() || !have_media);
    }
  }
};

// QTEST_MAIN supplies a main() that creates the application object before running the slots.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
