// The buttons of the panel (action, Ok, stake) and the round media buttons.

#include <QLinearGradient>
#include <QRadialGradient>
#include <QStringList>

#include "pictures.h"

namespace artgen {

namespace {

// Oval buttons: 86 × 58 cells, the oval inset so its drop shadow fits.
const QSize kOvalCell(86, 58);
const QRectF kOval(3, 3, 79, 49);
constexpr qreal kOvalRim = 3.2;
constexpr qreal kCaptionCapHeight = 14;
constexpr qreal kCaptionMaxWidth = 58;
// A pressed button sinks: its shadow goes and the caption moves by this much.
constexpr qreal kPressOffset = 1.2;

// Stake buttons: 70 × 36 cells holding a bundle of banknotes.
const QSize kStakeCell(70, 36);
const QRectF kNote(6.5, 4.5, 55, 21.5);
constexpr int kStackDepth = 4;
constexpr qreal kFigureCapHeight = 17;
const QColor kNotePaper(0xd4, 0xe7, 0xc2);
const QColor kNoteInk(0x3d, 0x6b, 0x3f);
const QColor kNoteBand(0xea, 0xd6, 0x9c);

// Media buttons: a black disc on a transparent ground.
constexpr int kMediaHeight = 32;
constexpr qreal kMediaRadius = 13.6;
constexpr qreal kSymbolLine = 1.4;

// One oval button, up or pressed, in its cell's coordinates.
void paintOvalButton(QPainter& p, const QString& caption, bool pressed) {
  const QPointF centre = kOval.center();

  if (!pressed) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 120));
    p.drawEllipse(kOval.translated(1.4, 2.2));
  }

  // A gold rim, lit from above when up and from below when pressed.
  QLinearGradient rim(kOval.topLeft(), kOval.bottomLeft());
  rim.setColorAt(pressed ? 1 : 0, QColor(0xf7, 0xde, 0x84));
  rim.setColorAt(0.5, palette::kGold);
  rim.setColorAt(pressed ? 0 : 1, palette::kDarkGold);
  p.setPen(QPen(QColor(0x10, 0x10, 0x10), 1));
  p.setBrush(rim);
  p.drawEllipse(kOval);

  const QRectF face = kOval.adjusted(kOvalRim, kOvalRim, -kOvalRim, -kOvalRim);
  QRadialGradient fill(centre - QPointF(0, 9), face.width() * 0.62);
  if (pressed) {
    fill.setColorAt(0, QColor(0x36, 0x36, 0x36));
    fill.setColorAt(0.7, QColor(0x0c, 0x0c, 0x0c));
    fill.setColorAt(1, Qt::black);
  } else {
    fill.setColorAt(0, QColor(0x5c, 0xcc, 0x62));
    fill.setColorAt(0.6, QColor(0x1c, 0x86, 0x34));
    fill.setColorAt(1, QColor(0x0b, 0x4f, 0x1d));
  }
  p.setPen(QPen(QColor(0, 0, 0, 160), 0.8));
  p.setBrush(fill);
  p.drawEllipse(face);

  if (!pressed) {
    // A soft gloss over the upper half of the face.
    const QRectF gloss(face.left() + 9, face.top() + 2, face.width() - 18, face.height() * 0.42);
    QLinearGradient shine(gloss.topLeft(), gloss.bottomLeft());
    shine.setColorAt(0, QColor(255, 255, 255, 110));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawEllipse(gloss);
  }

  const QPointF at = centre + (pressed ? QPointF(kPressOffset, kPressOffset) : QPointF(0, 0));
  const QPainterPath text =
      textPath(caption, {Face::SansBold, kCaptionCapHeight, kCaptionMaxWidth}, at);
  p.fillPath(text.translated(1, 1.2), QColor(0, 0, 0, 170));
  paintOutlined(p, text, palette::kCaptionYellow, QColor(0x3a, 0x2a, 0x00, 150), 0.5);
}

QImage makeOvalSheet(const QStringList& captions, int scale) {
  const int count = static_cast<int>(captions.size());
  return makeSheet(kOvalCell, 1, 2 * count, scale, palette::kPanel, [&](QPainter& p, int cell) {
    paintOvalButton(p, captions[cell % count], cell >= count);
  });
}

// One banknote of the bundle: paper, an engraved frame, a rosette at each
// end and the paper band round the middle of the bundle.
void paintBanknote(QPainter& p, const QRectF& note, qreal shade) {
  auto shaded = [shade](const QColor& c) { return c.darker(static_cast<int>(100 * shade)); };
  p.setPen(QPen(shaded(kNoteInk), 0.8));
  p.setBrush(shaded(kNotePaper));
  p.drawRect(note);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(shaded(kNoteInk.lighter(150)), 0.6));
  p.drawRect(note.adjusted(2.2, 2.2, -2.2, -2.2));
  for (qreal x : {note.left() + 8.5, note.right() - 8.5}) {
    p.drawEllipse(QPointF(x, note.center().y()), 4.4, 4.4);
    p.drawEllipse(QPointF(x, note.center().y()), 2.4, 2.4);
  }
}

void paintStakeButton(QPainter& p, int stake, bool pressed, qreal shade) {
  const QPointF shift = pressed ? QPointF(0.8, 0.8) : QPointF(0, 0);

  // The stack: the edges of the notes beneath, then the top note.
  for (int k = kStackDepth; k >= 1; --k)
    paintBanknote(p, kNote.translated(shift + QPointF(0.7 * k, 1.2 * k)), shade * (1 + 0.08 * k));
  const QRectF top = kNote.translated(shift);
  paintBanknote(p, top, shade);

  const QRectF band(top.center().x() - 6, top.top() - 0.5, 12,
                    top.height() + kStackDepth * 1.2 + 1);
  p.setPen(QPen(QColor(0x8e, 0x6a, 0x22).darker(static_cast<int>(100 * shade)), 0.7));
  p.setBrush(kNoteBand.darker(static_cast<int>(100 * shade)));
  p.drawRect(band);

  const QPainterPath figure = textPath(QString::number(stake), {Face::SansBold, kFigureCapHeight},
                                       top.center() + QPointF(0, 0.5));
  if (pressed)
    paintOutlined(p, figure, QColor(0x1e, 0x1e, 0x1e), QColor(0xff, 0xf2, 0xb8), 1.1);
  else
    paintOutlined(p, figure, palette::kCaptionYellow, palette::kInk, 1.2);
}

// The symbol of each media button, in green, centred on `c`.
void paintMediaSymbol(QPainter& p, int index, QPointF c) {
  const QColor green = palette::kMediaGreen;
  p.setPen(Qt::NoPen);
  p.setBrush(green);
  switch (index) {
    case 0:  // Stop
      p.drawRect(QRectF(c.x() - 4.5, c.y() - 4.5, 9, 9));
      break;
    case 1: {  // Play
      const QPointF triangle[] = {c + QPointF(-3.6, -6), c + QPointF(-3.6, 6), c + QPointF(6.2, 0)};
      p.drawPolygon(triangle, 3);
      break;
    }
    case 2:  // Pause
      p.drawRect(QRectF(c.x() - 4.8, c.y() - 5.5, 3.4, 11));
      p.drawRect(QRectF(c.x() + 1.4, c.y() - 5.5, 3.4, 11));
      break;
    case 3: {  // Audio: a loudspeaker and two sound waves
      const QPointF cone[] = {c + QPointF(-7.5, -2.6), c + QPointF(-4.2, -2.6),
                              c + QPointF(0.2, -6.4),  c + QPointF(0.2, 6.4),
                              c + QPointF(-4.2, 2.6),  c + QPointF(-7.5, 2.6)};
      p.drawPolygon(cone, 6);
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(green, kSymbolLine, Qt::SolidLine, Qt::RoundCap));
      for (qreal r : {3.6, 6.6})
        p.drawArc(QRectF(c.x() + 0.2 - r, c.y() - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
      break;
    }
    case 4:  // Full screen: a small picture and a large one
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(green, kSymbolLine));
      p.drawRect(QRectF(c.x() - 7, c.y() - 5.2, 14, 10.4));
      p.setPen(Qt::NoPen);
      p.setBrush(green);
      p.drawRect(QRectF(c.x() - 4.8, c.y() - 0.2, 5.6, 3.4));
      break;
  }
}

}  // namespace

QImage makeActionButtons(int scale) {
  return makeOvalSheet({"Bet", "Stay", "Fold", "Call", "Raise", "Fold"}, scale);
}

QImage makeOkButton(int scale) {
  return makeOvalSheet({"Ok"}, scale);
}

// Row i is the stake 5 × (i + 1); column 0 up, column 1 pressed.
QImage makeStakeButtons(int scale) {
  constexpr qreal kPressedShade = 1.12;
  return makeSheet(kStakeCell, 5, 2, scale, palette::kPanel, [](QPainter& p, int cell) {
    const bool pressed = cell % 2 == 1;
    paintStakeButton(p, 5 * (cell / 2 + 1), pressed, pressed ? kPressedShade : 1.0);
  });
}

QImage makeMediaButton(int index, int scale) {
  constexpr int kPlay = 1;
  const int width = index == kPlay ? 29 : 30;
  QImage image(width * scale, kMediaHeight * scale, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p;
  beginPainting(p, image, scale);

  const QPointF c(width / 2.0, kMediaHeight / 2.0);
  QRadialGradient disc(c - QPointF(3, 5), kMediaRadius * 1.3);
  disc.setColorAt(0, QColor(0x3a, 0x3a, 0x3a));
  disc.setColorAt(0.6, QColor(0x0e, 0x0e, 0x0e));
  disc.setColorAt(1, Qt::black);
  p.setPen(QPen(QColor(0x70, 0x70, 0x70), 0.9));
  p.setBrush(disc);
  p.drawEllipse(c, kMediaRadius, kMediaRadius);
  p.setPen(QPen(QColor(0, 0, 0), 0.8));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(c, kMediaRadius - 1.1, kMediaRadius - 1.1);

  paintMediaSymbol(p, index, c);
  p.end();
  return image;
}

}  // namespace artgen
