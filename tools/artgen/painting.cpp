/*
 * Holds shared drawing helpers: suit shapes as one-unit paths centred on the origin, text turned
 * into outline paths from raw fonts, outlined fills, deterministic hash-based value noise, and a
 * sheet builder that paints a grid of cells. `loadFonts` fills `g_fonts`, which `rawFont` and so
 * `textPath` read, so text can only be drawn after it succeeds. `makeSheet` scales the painter
 * once so each cell callback draws in logical pixels inside its own translated, clipped cell.
 */
#include "painting.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QList>
#include <QPainterPathStroker>
#include <QRawFont>
#include <QTransform>
#include <array>
#include <cmath>
#include <initializer_list>

namespace artgen {

namespace {

// Glyph outlines are taken at this size and scaled down, so they carry no
// hinting for any one small size.
constexpr qreal kGlyphDesignSize = 256;

// Indexed by the integer value of `Face`; `loadFonts` fills slot i from `kFiles[i]`, so that order
// decides which file each `Face` gets.
std::array<QRawFont, 3> g_fonts;

const QRawFont& rawFont(Face face) {
  return g_fonts[static_cast<int>(face)];
}

// Spans -0.5 to 0.5 on both axes with y pointing down, so the point is at the bottom (0, 0.5) and
// the lobes at the top.
QPainterPath heartPath() {
  QPainterPath path;
  path.moveTo(0, 0.5);
  path.cubicTo(-0.12, 0.34, -0.5, 0.12, -0.5, -0.19);
  path.cubicTo(-0.5, -0.38, -0.37, -0.5, -0.245, -0.5);
  path.cubicTo(-0.12, -0.5, -0.03, -0.42, 0, -0.3);
  path.cubicTo(0.03, -0.42, 0.12, -0.5, 0.245, -0.5);
  path.cubicTo(0.37, -0.5, 0.5, -0.38, 0.5, -0.19);
  path.cubicTo(0.5, 0.12, 0.12, 0.34, 0, 0.5);
  path.closeSubpath();
  return path;
}

// The diamond's sides bow in a little, as on printed cards.
QPainterPath diamondPath() {
  constexpr qreal kHalfWidth = 0.39;
  constexpr qreal kBow = 0.07;
  QPainterPath path;
  path.moveTo(0, -0.5);
  // The control point is the edge midpoint shifted by kBow × 0.3 = 0.021 on each axis: (0.195,
  // -0.25) becomes (0.216, -0.229).
  path.quadTo(kHalfWidth / 2 + kBow * 0.3, -0.25 + kBow * 0.3, kHalfWidth, 0);
  path.quadTo(kHalfWidth / 2 + kBow * 0.3, 0.25 - kBow * 0.3, 0, 0.5);
  path.quadTo(-kHalfWidth / 2 - kBow * 0.3, 0.25 - kBow * 0.3, -kHalfWidth, 0);
  path.quadTo(-kHalfWidth / 2 - kBow * 0.3, -0.25 + kBow * 0.3, 0, -0.5);
  path.closeSubpath();
  return path;
}

// The flared foot shared by the club and the spade.
QPainterPath stemPath(qreal top) {
  QPainterPath path;
  // Starts 0.1 wide at `top` and flares to 0.4 wide at the bottom edge y = 0.5; the club passes
  // top 0, the spade 0.2.
  path.moveTo(-0.05, top);
  path.quadTo(-0.04, 0.38, -0.2, 0.5);
  path.lineTo(0.2, 0.5);
  path.quadTo(0.04, 0.38, 0.05, top);
  path.closeSubpath();
  return path;
}

// Path unions flatten curves into lines relative to the path's own units,
// so the club and the spade are joined at this size and only then scaled
// down to one unit; otherwise a large pip would show facets.
constexpr qreal kUnionScale = 1000;

QPainterPath unite(std::initializer_list<QPainterPath> parts) {
  const QTransform up = QTransform::fromScale(kUnionScale, kUnionScale);
  QPainterPath whole;
  // A leaf of radius 0.215 becomes 215 units here, so the union flattens its curves finely enough.
  for (const QPainterPath& part : parts) whole = whole.united(up.map(part));
  return QTransform::fromScale(1 / kUnionScale, 1 / kUnionScale).map(whole);
}

QPainterPath clubPath() {
  constexpr qreal kLeafRadius = 0.215;
  QPainterPath top;
  top.addEllipse(QPointF(0, -0.27), kLeafRadius, kLeafRadius);
  QPainterPath left;
  left.addEllipse(QPointF(-0.25, 0.07), kLeafRadius, kLeafRadius);
  QPainterPath right;
  right.addEllipse(QPointF(0.25, 0.07), kLeafRadius, kLeafRadius);
  QPainterPath middle;
  middle.addEllipse(QPointF(0, -0.02), 0.12, 0.12);
  return unite({top, left, right, middle, stemPath(0.0)});
}

QPainterPath spadePath() {
  QPainterPath blade;
  blade.moveTo(0, -0.5);
  blade.cubicTo(0.1, -0.33, 0.5, -0.12, 0.5, 0.13);
  blade.cubicTo(0.5, 0.3, 0.38, 0.39, 0.25, 0.39);
  blade.cubicTo(0.13, 0.39, 0.04, 0.32, 0, 0.24);
  blade.cubicTo(-0.04, 0.32, -0.13, 0.39, -0.25, 0.39);
  blade.cubicTo(-0.38, 0.39, -0.5, 0.3, -0.5, 0.13);
  blade.cubicTo(-0.5, -0.12, -0.1, -0.33, 0, -0.5);
  blade.closeSubpath();
  return unite({blade, stemPath(0.2)});
}

// A deterministic integer hash: xor-shifts and multiplies spread every input bit over the output,
// so neighbouring lattice points get unrelated values.
quint32 mix(quint32 h) {
  h ^= h >> 16;
  h *= 0x7feb352dU;
  h ^= h >> 15;
  h *= 0x846ca68bU;
  h ^= h >> 16;
  return h;
}

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1, with zero slope at both ends, so interpolated noise shows no
// creases along lattice lines.
qreal smooth(qreal t) {
  return t * t * (3 - 2 * t);
}

}  // namespace

QPainterPath suitPath(Suit suit) {
  switch (suit) {
    case Suit::Hearts:
      return heartPath();
    case Suit::Diamonds:
      return diamondPath();
    case Suit::Clubs:
      return clubPath();
    case Suit::Spades:
      return spadePath();
  }
  return {};
}

void paintSuit(QPainter& p, Suit suit, QPointF centre, qreal height, const QColor& colour,
               bool upsideDown) {
  QTransform t;
  // Points pass through these steps in reverse: scaled to `height`, turned, then moved. At height
  // 12 and centre (22, 18) the heart's tip (0, 0.5) lands at (22, 24), or at (22, 12) when upside
  // down.
  t.translate(centre.x(), centre.y());
  if (upsideDown) t.rotate(180);
  t.scale(height, height);
  p.fillPath(t.map(suitPath(suit)), colour);
}

bool loadFonts(const QString& directory) {
  static const char* const kFiles[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                       "DejaVuSerif-Bold.ttf"};
  for (int i = 0; i < 3; ++i) {
    const QString file = QDir(directory).filePath(QString::fromLatin1(kFiles[i]));
    // Returns false at the first missing or invalid file; slots filled before it keep their fonts.
    if (!QFile::exists(file)) return false;
    g_fonts[i] = QRawFont(file, kGlyphDesignSize, QFont::PreferNoHinting);
    if (!g_fonts[i].isValid()) return false;
  }
  return true;
}

QPainterPath textPath(const QString& text, const TextStyle& style, QPointF centre) {
  const QRawFont& font = rawFont(style.face);
  const qreal scale = style.capHeight / font.capHeight();
  const QList<quint32> glyphs = font.glyphIndexesForString(text);
  const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);

  QPainterPath path;
  qreal x = 0;
  for (int i = 0; i < glyphs.size(); ++i) {
    path.addPath(font.pathForGlyph(glyphs[i]).translated(x, 0));
    // `x` is in design-size font units, so tracking given in logical pixels is divided by `scale`
    // before it is added.
    x += advances[i].x() + style.tracking / scale;
  }

  const QRectF ink = path.boundingRect();
  qreal xScale = scale;
  // Only the width is squeezed: text wider than `maxWidth` is narrowed until its ink is exactly
  // `maxWidth` wide, and the cap height stays.
  if (style.maxWidth > 0 && ink.width() * scale > style.maxWidth)
    xScale = style.maxWidth / ink.width();

  QTransform t;
  t.translate(centre.x(), centre.y() + style.capHeight / 2);
  t.scale(xScale, scale);
  t.translate(-ink.center().x(), 0);
  return t.map(path);
}

void paintOutlined(QPainter& p, const QPainterPath& path, const QBrush& fill, const QColor& outline,
                   qreal outlineWidth) {
  QPainterPathStroker stroker;
  // A stroke spreads half its width to each side; filling the path over it afterwards leaves
  // exactly `outlineWidth` of outline showing outside.
  stroker.setWidth(outlineWidth * 2);
  stroker.setJoinStyle(Qt::RoundJoin);
  stroker.setCapStyle(Qt::RoundCap);
  p.fillPath(stroker.createStroke(path), outline);
  p.fillPath(path, fill);
}

qreal latticeNoise(qint32 x, qint32 y, quint32 seed) {
  const quint32 h =
      mix(static_cast<quint32>(x) * 0x9e3779b1U ^ mix(static_cast<quint32>(y) + seed));
  // Dividing by 2^32 maps the hash into [0, 1).
  return h / 4294967296.0;
}

qreal valueNoise(qreal x, qreal y, quint32 seed) {
  const qreal fx = std::floor(x);
  const qreal fy = std::floor(y);
  const auto ix = static_cast<qint32>(fx);
  const auto iy = static_cast<qint32>(fy);
  const qreal tx = smooth(x - fx);
  const qreal ty = smooth(y - fy);
  // Blends the four surrounding lattice values bilinearly with smoothed weights, so the result
  // stays in [0, 1).
  const qreal top = latticeNoise(ix, iy, seed) * (1 - tx) + latticeNoise(ix + 1, iy, seed) * tx;
  const qreal bottom =
      latticeNoise(ix, iy + 1, seed) * (1 - tx) + latticeNoise(ix + 1, iy + 1, seed) * tx;
  return top * (1 - ty) + bottom * ty;
}

qreal fractalNoise(qreal x, qreal y, quint32 seed, int octaves) {
  qreal sum = 0;
  qreal weight = 0;
  qreal amplitude = 1;
  for (int i = 0; i < octaves; ++i) {
    sum += amplitude * valueNoise(x, y, seed + static_cast<quint32>(i) * 101U);
    weight += amplitude;
    amplitude *= 0.5;
    x *= 2;
    y *= 2;
  }
  return sum / weight;
}

void beginPainting(QPainter& p, QImage& image, int scale) {
  p.begin(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // Callers draw in logical pixels; at scale 2 each logical pixel covers 2 × 2 image pixels.
  p.scale(scale, scale);
}

QImage makeSheet(QSize cell, int rows, int columns, int scale, const QColor& background,
                 const std::function<void(QPainter&, int cellIndex)>& paintCell) {
  // Sized in image pixels: 71 × 96 cells, 13 columns by 4 rows at scale 2 give 1846 × 768.
  QImage sheet(cell.width() * columns * scale, cell.height() * rows * scale, QImage::Format_RGB32);
  sheet.fill(background);
  QPainter p;
  beginPainting(p, sheet, scale);
  for (int k = 0; k < rows * columns; ++k) {
    p.save();
    // Cells run row by row: with 13 columns, cell 14 is column 1, row 1, at offset (71, 96); the
    // clip is in logical units and is removed by `restore`.
    p.translate((k % columns) * cell.width(), (k / columns) * cell.height());
    p.setClipRect(QRect(QPoint(0, 0), cell));
    paintCell(p, k);
    p.restore();
  }
  p.end();
  return sheet;
}

}  // namespace artgen
