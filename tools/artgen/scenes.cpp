// The larger pictures: the table's background, the title and the icon.

#include <QLinearGradient>
#include <QRadialGradient>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "pictures.h"

namespace artgen {

namespace {

// Fixed seeds keep the felt the same on every run.
constexpr quint32 kTableFeltSeed = 20240517;
constexpr quint32 kTitleFeltSeed = 7741;

// Where the table's controls sit on the background, in logical pixels.
const QSize kTableSize(535, 442);
const QRectF kVideoFrame(45, 21, 326, 246);
const QRectF kButtonRecess(421, 20, 98, 194);
const QRectF kMessageBand(24, 307, 494, 20);
struct MoneyBox {
  QRectF label;
  const char* caption;
};
const MoneyBox kMoneyBoxes[] = {{QRectF(451, 246, 39, 19), "POT"},
                                {QRectF(441, 355, 41, 19), "OPPONENT"},
                                {QRectF(440, 403, 43, 17), "PLAYER"}};
// The player's five cards lie side by side in this strip.
const QRectF kCardZone(22.5, 332.5, 366, 101);

const QSize kTitleSize(320, 240);
const QColor kTitleGround(0x12, 0x3c, 0x22);

qreal smoothStep(qreal edge0, qreal edge1, qreal x) {
  const qreal t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// Felt: the base colour with a soft mottle, a fine grain of single fibres
// and edges that darken by up to `vignette`. The mottle lives in logical
// pixels so both scales show the same cloth; the grain is per device pixel.
void paintFelt(QImage& image, int scale, const QColor& base, quint32 seed, qreal vignette) {
  const qreal width = image.width() / qreal(scale);
  const qreal height = image.height() / qreal(scale);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const qreal lx = (x + 0.5) / scale;
      const qreal ly = (y + 0.5) / scale;
      const qreal mottle = fractalNoise(lx / 28, ly / 28, seed, 4) - 0.5;
      const qreal weave = valueNoise(lx / 1.3, ly / 1.3, seed + 17) - 0.5;
      const qreal grain = latticeNoise(x, y, seed + 29) - 0.5;
      const qreal dx = (lx - width / 2) / (width / 2);
      const qreal dy = (ly - height / 2) / (height / 2);
      const qreal edge = smoothStep(0.55, 1.2, std::hypot(dx, dy));
      const qreal f = (1 + 0.16 * mottle + 0.07 * weave + 0.06 * grain) * (1 - vignette * edge);
      auto channel = [f](int c) {
        return std::clamp(static_cast<int>(std::lround(c * f)), 0, 255);
      };
      line[x] = qRgb(channel(base.red()), channel(base.green()), channel(base.blue()));
    }
  }
}

// A card drawn at `scale` with its centre at `centre`, turned by `angle`
// degrees, over a soft shadow.
void paintCardAt(QPainter& p, QPointF centre, qreal angle, qreal scale,
                 const std::function<void(QPainter&)>& paintCard) {
  p.save();
  p.translate(centre);
  p.rotate(angle);
  p.scale(scale, scale);
  p.translate(-kCardWidth / 2.0, -kCardHeight / 2.0);
  p.setPen(Qt::NoPen);
  for (int k = 3; k >= 1; --k) {
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawRoundedRect(QRectF(0.5, 0.5, 70, 95).translated(0.6 * k, 0.9 * k), 4.5, 4.5);
  }
  paintCard(p);
  p.restore();
}

QLinearGradient goldGradient(qreal top, qreal bottom) {
  QLinearGradient gold(0, top, 0, bottom);
  gold.setColorAt(0, QColor(0xff, 0xf1, 0xb8));
  gold.setColorAt(0.45, QColor(0xf0, 0xc2, 0x4a));
  gold.setColorAt(0.55, QColor(0xd6, 0x9a, 0x22));
  gold.setColorAt(1, QColor(0x9a, 0x64, 0x10));
  return gold;
}

// The two cards of the small icons, in whole device pixels: every edge of a
// card lies on a pixel boundary and its one-pixel rim on a pixel's centre.
void paintUprightIconCards(QPainter& p, int size) {
  const int height = static_cast<int>(std::lround(size * 0.8125));
  const int width = static_cast<int>(std::lround(height * 0.72));
  const int frontX = size - width - 1;  // one pixel left for the shadow
  const int frontY = size - height - 1;
  const QRectF back(frontX - std::lround(width * 0.45), frontY - std::lround(height * 0.14), width,
                    height);
  const QRectF front(frontX, frontY, width, height);
  const qreal radius = std::max(1.0, size / 16.0);
  const QColor edge(0x5a, 0x5a, 0x5a);
  const QColor backRed(0xb0, 0x16, 0x2c);

  auto shadow = [&](const QRectF& card) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRoundedRect(card.translated(1, 1), radius, radius);
  };
  const QMarginsF rim(0.5, 0.5, 0.5, 0.5);

  shadow(back);
  p.setPen(QPen(edge, 1));
  p.setBrush(Qt::white);
  p.drawRoundedRect(back - rim, radius, radius);
  // The red field inside a white margin, a pixel wide from 22 pixels up.
  const qreal margin = size >= 22 ? 2 : 1;
  p.setPen(Qt::NoPen);
  p.setBrush(backRed);
  p.drawRect(back.adjusted(margin, margin, -margin, -margin));
  if (size >= 32) {
    // A lighter lattice on the red, one line every few pixels.
    const QRectF field = back.adjusted(margin, margin, -margin, -margin);
    p.save();
    p.setClipRect(field);
    p.setPen(QPen(QColor(0xe2, 0x5a, 0x6e), 1));
    const int step = size >= 48 ? 4 : 3;
    for (int k = -static_cast<int>(field.height()); k < field.width(); k += step) {
      p.drawLine(QPointF(field.left() + k, field.top()),
                 QPointF(field.left() + k + field.height(), field.bottom()));
    }
    p.restore();
  }

  shadow(front);
  p.setPen(QPen(edge, 1));
  p.setBrush(Qt::white);
  p.drawRoundedRect(front - rim, radius, radius);
  paintSuit(p, Suit::Spades, front.center(), width * 0.78, palette::kCardBlack);
}

}  // namespace

// The table: felt, a dark frame where the level video plays, a flat recess
// behind the button panel (its colour is the ground of the button cells),
// a band under the message line, small plaques under the money and a faint
// outline where the player's five cards lie.
QImage makeBackground(int scale) {
  QImage image(kTableSize * scale, QImage::Format_RGB32);
  paintFelt(image, scale, palette::kFelt, kTableFeltSeed, 0.32);
  QPainter p;
  beginPainting(p, image, scale);

  // The rim: a gold hairline a few pixels in from the edge.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(0xe6, 0xb4, 0x3a, 90), 1));
  p.drawRoundedRect(QRectF(QPointF(0, 0), kTableSize).adjusted(3.5, 3.5, -3.5, -3.5), 8, 8);

  p.setPen(QPen(QColor(0xe6, 0xb4, 0x3a, 150), 1));
  p.setBrush(QColor(0x03, 0x0a, 0x05));
  p.drawRect(kVideoFrame.adjusted(-0.5, -0.5, 0.5, 0.5));

  p.setPen(QPen(QColor(0xe6, 0xb4, 0x3a, 140), 1));
  p.setBrush(palette::kPanel);
  p.drawRoundedRect(kButtonRecess.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);

  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 80));
  p.drawRoundedRect(kMessageBand, 4, 4);

  for (const MoneyBox& box : kMoneyBoxes) {
    p.setPen(QPen(QColor(0xe6, 0xb4, 0x3a, 130), 1));
    p.setBrush(QColor(0, 0, 0, 120));
    p.drawRoundedRect(box.label.adjusted(-4.5, -2.5, 4.5, 2.5), 4, 4);
    const QPointF captionAt(box.label.center().x(), box.label.top() - 7);
    p.fillPath(textPath(QString::fromLatin1(box.caption), {Face::SansBold, 4.8, 0, 0.6}, captionAt),
               QColor(0xe6, 0xc8, 0x7a, 200));
  }

  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(0xc8, 0xf0, 0xc8, 60), 1));
  p.drawRoundedRect(kCardZone, 5, 5);
  p.end();
  return image;
}

// The title: a fan of the five cards of a royal flush over the name, with
// the four suits and a subtitle beneath, inside a thin gold frame.
QImage makeTitle(int scale) {
  QImage image(kTitleSize * scale, QImage::Format_RGB32);
  paintFelt(image, scale, kTitleGround, kTitleFeltSeed, 0.7);
  QPainter p;
  beginPainting(p, image, scale);

  // A pool of light behind the cards.
  QRadialGradient light(QPointF(160, 80), 150);
  light.setColorAt(0, QColor(0xff, 0xf0, 0xc0, 55));
  light.setColorAt(1, QColor(0xff, 0xf0, 0xc0, 0));
  p.fillRect(QRectF(QPointF(0, 0), kTitleSize), light);

  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(0xe6, 0xb4, 0x3a, 200), 1));
  p.drawRect(QRectF(QPointF(0, 0), kTitleSize).adjusted(5.5, 5.5, -5.5, -5.5));
  p.setPen(QPen(QColor(0xe6, 0xb4, 0x3a, 110), 1));
  p.drawRect(QRectF(QPointF(0, 0), kTitleSize).adjusted(8.5, 8.5, -8.5, -8.5));

  // Ten, Jack, Queen, King, Ace of spades, fanned about a point below them.
  constexpr qreal kFanScale = 0.8;
  constexpr qreal kFanRadius = 156;
  const QPointF pivot(160, 196);
  const int ranks[] = {9, 10, 11, 12, 0};
  for (int i = 0; i < 5; ++i) {
    const qreal angle = -26 + 13 * i;
    QTransform t;
    t.translate(pivot.x(), pivot.y());
    t.rotate(angle);
    const QPointF centre = t.map(QPointF(0, -kFanRadius + kCardHeight * kFanScale / 2));
    paintCardAt(p, centre, angle, kFanScale,
                [&](QPainter& q) { paintCardFace(q, Suit::Spades, ranks[i]); });
  }

  const QPainterPath name =
      textPath(QStringLiteral("Lumora"), {Face::SerifBold, 42, 0, 1}, QPointF(160, 150));
  for (int k = 4; k >= 1; --k) p.fillPath(name.translated(0.5 * k, 0.8 * k), QColor(0, 0, 0, 60));
  paintOutlined(p, name, goldGradient(129, 171), QColor(0x2a, 0x18, 0x00), 1.3);
  QLinearGradient sheen(0, 129, 0, 150);
  sheen.setColorAt(0, QColor(255, 255, 255, 90));
  sheen.setColorAt(1, QColor(255, 255, 255, 0));
  p.fillPath(name.intersected([] {
    QPainterPath top;
    top.addRect(0, 120, 320, 30);
    return top;
  }()),
             sheen);

  // Gold rules with the four suits between them.
  p.setPen(QPen(QColor(0xe6, 0xb4, 0x3a, 200), 1));
  p.drawLine(QPointF(62, 188.5), QPointF(126, 188.5));
  p.drawLine(QPointF(194, 188.5), QPointF(258, 188.5));
  const QColor pale(0xf2, 0xf2, 0xf2);
  const QColor red(0xe8, 0x2a, 0x46);
  const Suit suits[] = {Suit::Hearts, Suit::Clubs, Suit::Diamonds, Suit::Spades};
  for (int i = 0; i < 4; ++i)
    paintSuit(p, suits[i], QPointF(139 + 14 * i, 188.5), 9, isRed(suits[i]) ? red : pale);

  p.fillPath(textPath(QStringLiteral("FIVE-CARD DRAW POKER"), {Face::Sans, 7.5, 0, 2.2},
                      QPointF(160, 208)),
             QColor(0xec, 0xd9, 0xa0));
  p.end();
  return image;
}

// The icon: the red back of a card behind the Ace of spades.
QImage makeIcon() {
  return makeThemeIcon(256);
}

// From 64 pixels up the icon is the two tilted cards, the back and the ace of
// spades, drawn at the size asked for. Below that there are too few pixels
// for tilted edges and the card's own detail, so the two cards stand upright
// on whole pixels: a red back with a white rim behind a white card that holds
// one large spade.
QImage makeThemeIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p;
  beginPainting(p, image, 1);
  if (size >= kTiltedIconMinSize) {
    const qreal s = size / 256.0;
    paintCardAt(p, QPointF(108, 122) * s, -12, 2 * s, [](QPainter& q) { paintCardBack(q); });
    paintCardAt(p, QPointF(148, 132) * s, 10, 2 * s,
                [](QPainter& q) { paintCardFace(q, Suit::Spades, 0); });
  } else {
    paintUprightIconCards(p, size);
  }
  p.end();
  return image;
}

}  // namespace artgen
