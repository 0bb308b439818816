// The yardstick for the game's start-up: a bare Qt window of the game's
// size with a menu like the game's and nothing else (no pictures, no
// media). With LUMORA_REPORT_FIRST_PAINT=1 it reports its first paint as
// the game does.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>

#include "app/first_paint.h"
#include "table/layout.h"

namespace {

class Plain : public QWidget {
 public:
  Plain() {
    setFixedSize(lumora::layout::kTableWidth / lumora::layout::kTwipsPerPixel,
                 lumora::layout::kTableHeight / lumora::layout::kTwipsPerPixel);
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0, 96, 0)); }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Bare window"));
  QMenu* menu = window.menuBar()->addMenu(QStringLiteral("Options"));
  for (const char* item :
       {"Play Video", "Pause Video", "Stop Video", "Silent", "Full Screen Video",
        "Auto Full Screen on Win", "Exit Full Screen when movie end", "Restart Game", "Exit"})
    menu->addAction(QString::fromLatin1(item))->setCheckable(true);
  auto* plain = new Plain;
  window.setCentralWidget(plain);
  window.setFixedSize(plain->width(), plain->height() + window.menuBar()->sizeHint().height());
  lumora::report_first_paint(*plain);
  window.show();
  return app.exec();
}
