// artgen: draws Lumora's pictures and writes them as PNG files.
//
//   artgen --fonts <directory of the DejaVu fonts> <assets directory> <icons directory>
//
// Every picture is written at its size and, for the table's pictures, again
// at twice its size with "@2x" before ".png". The desktop's icon goes to the
// icons directory as hicolor/<size>x<size>/apps/lumora.png, drawn afresh at
// each of the theme's sizes. The output depends only on
// this program and the font files: no clock, no unseeded randomness, and
// no text chunks in the PNG files.

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <vector>

#include "pictures.h"

namespace {

using artgen::kMediaButtonCount;

// The sizes of the hicolor theme that desktops ask for.
constexpr int kThemeIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

struct Picture {
  QString name;  // path under the assets directory, without ".png"
  QSize size;    // logical size in pixels
  bool alpha;    // ARGB instead of 24-bit RGB
  bool doubled;  // also written at twice the size
  std::function<QImage(int scale)> make;
};

std::vector<Picture> pictures() {
  std::vector<Picture> list = {
      {"sheets/card_faces", {923, 384}, false, true, artgen::makeCardFaces},
      {"sheets/action_buttons", {1032, 58}, false, true, artgen::makeActionButtons},
      {"sheets/card_backs", {71, 192}, false, true, artgen::makeCardBack},
      {"sheets/stakes", {140, 180}, false, true, artgen::makeStakeButtons},
      {"sheets/ok_button", {172, 58}, false, true, artgen::makeOkButton},
      {"title", {320, 240}, false, true, artgen::makeTitle},
      {"background", {535, 442}, false, true, artgen::makeBackground},
      {"icon", {256, 256}, true, false, [](int) { return artgen::makeIcon(); }},
  };
  for (int i = 0; i < kMediaButtonCount; ++i) {
    const QSize size(i == 1 ? 29 : 30, 32);
    list.push_back({QStringLiteral("buttons/media%1").arg(i), size, true, true,
                    [i](int scale) { return artgen::makeMediaButton(i, scale); }});
  }
  return list;
}

bool writePng(const QImage& image, bool alpha, const QString& path) {
  if (!QDir().mkpath(QFileInfo(path).path())) return false;
  const QImage out = image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB888);
  QImageWriter writer(path, "png");
  writer.setQuality(0);  // for PNG: the strongest compression
  if (!writer.write(out)) {
    std::fprintf(stderr, "artgen: %s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
    return false;
  }
  return true;
}

int usage() {
  std::fprintf(stderr,
               "usage: artgen --fonts <font directory> <assets directory> <icons directory>\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // No window is ever shown; the offscreen platform is all the painter needs.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  const QStringList args = app.arguments();
  if (args.size() != 5 || args[1] != QLatin1String("--fonts")) return usage();
  if (!artgen::loadFonts(args[2])) {
    std::fprintf(stderr, "artgen: the DejaVu fonts are missing from %s\n", qPrintable(args[2]));
    return 1;
  }
  const QDir assets(args[3]);

  for (const Picture& picture : pictures()) {
    for (int scale : {1, 2}) {
      if (scale == 2 && !picture.doubled) continue;
      const QImage image = picture.make(scale);
      if (image.size() != picture.size * scale) {
        std::fprintf(stderr, "artgen: %s came out %dx%d at scale %d\n", qPrintable(picture.name),
                     image.width(), image.height(), scale);
        return 1;
      }
      const QString file = picture.name + (scale == 2 ? "@2x.png" : ".png");
      if (!writePng(image, picture.alpha, assets.filePath(file))) return 1;
      std::printf("%s %dx%d\n", qPrintable(file), image.width(), image.height());
    }
  }

  const QDir icons(args[4]);
  for (int size : kThemeIconSizes) {
    const QString file = QStringLiteral("hicolor/%1x%1/apps/lumora.png").arg(size);
    const QImage image = artgen::makeThemeIcon(size);
    if (image.size() != QSize(size, size) || !writePng(image, true, icons.filePath(file))) return 1;
    std::printf("%s %dx%d\n", qPrintable(file), size, size);
  }
  return 0;
}
