// Card faces and the card back.
//
// Card coordinates: 71 × 96 logical pixels, origin at the top-left corner.
// The face is symmetric under a half turn about its centre (35.5, 48):
// whatever sits in the upper half is drawn again, turned, in the lower half.

#include <QList>

#include "pictures.h"

namespace artgen {

namespace {

// Half-pixel offsets keep one-pixel lines on whole pixels at both scales.
const QRectF kCardOutline(0.5, 0.5, 70, 95);
constexpr qreal kCardCornerRadius = 4.5;
const QPointF kCardCentre(35.5, 48);
const QColor kCardEdge(0x5a, 0x5a, 0x5a);

// Corner index: the rank above a small suit sign.
constexpr qreal kIndexX = 7.5;
constexpr qreal kIndexRankY = 9.5;
constexpr qreal kIndexCapHeight = 9;
constexpr qreal kIndexMaxWidth = 9.5;
constexpr qreal kIndexSuitY = 20;
constexpr qreal kIndexSuitHeight = 7.5;

// Pips of the number cards: three columns and the rows of the usual layouts.
constexpr qreal kPipHeight = 12;
constexpr qreal kAcePipHeight = 34;
constexpr qreal kLeft = 22, kCentre = 35.5, kRight = 49;
constexpr qreal kTop = 18, kMiddle = 48, kBottom = 78;
constexpr qreal kUpperThird = 38, kLowerThird = 58;      // four-row layouts (9, 10)
constexpr qreal kUpperQuarter = 33, kLowerQuarter = 63;  // the 7 and 8 centre pips
constexpr qreal kUpperTenth = 28, kLowerTenth = 68;      // the 10 centre pips

// Court cards: a framed, double-ended half figure.
const QRectF kCourtFrame(14.5, 12.5, 42, 71);
const QColor kSkin(0xf6, 0xd5, 0xb3);
const QColor kHair(0xb9, 0x7a, 0x26);
const QColor kCourtTint(0xff, 0xf8, 0xe4);
constexpr qreal kFigureLine = 0.6;

QString rankLabel(int rank) {
  static const char* const kLabels[] = {"A", "2", "3",  "4", "5", "6", "7",
                                        "8", "9", "10", "J", "Q", "K"};
  return QString::fromLatin1(kLabels[rank]);
}

QList<QPointF> pipLayout(int rank) {
  switch (rank + 1) {
    case 2:
      return {{kCentre, kTop}, {kCentre, kBottom}};
    case 3:
      return {{kCentre, kTop}, {kCentre, kMiddle}, {kCentre, kBottom}};
    case 4:
      return {{kLeft, kTop}, {kRight, kTop}, {kLeft, kBottom}, {kRight, kBottom}};
    case 5:
      return {
          {kLeft, kTop}, {kRight, kTop}, {kCentre, kMiddle}, {kLeft, kBottom}, {kRight, kBottom}};
    case 6:
    case 7:
    case 8: {
      QList<QPointF> pips;
      for (qreal y : {kTop, kMiddle, kBottom}) pips << QPointF(kLeft, y) << QPointF(kRight, y);
      if (rank + 1 >= 7) pips << QPointF(kCentre, kUpperQuarter);
      if (rank + 1 == 8) pips << QPointF(kCentre, kLowerQuarter);
      return pips;
    }
    case 9:
    case 10: {
      QList<QPointF> pips;
      for (qreal y : {kTop, kUpperThird, kLowerThird, kBottom})
        pips << QPointF(kLeft, y) << QPointF(kRight, y);
      if (rank + 1 == 9)
        pips << QPointF(kCentre, kMiddle);
      else
        pips << QPointF(kCentre, kUpperTenth) << QPointF(kCentre, kLowerTenth);
      return pips;
    }
  }
  return {};
}

// Runs `paintHalf` for the upper half and again turned half a turn about
// the card's centre, for the lower half.
template <typename PaintHalf>
void paintBothWays(QPainter& p, PaintHalf paintHalf) {
  paintHalf();
  p.save();
  p.translate(kCardCentre);
  p.rotate(180);
  p.translate(-kCardCentre);
  paintHalf();
  p.restore();
}

void paintCornerIndices(QPainter& p, Suit suit, int rank) {
  const QColor colour = suitColour(suit);
  const TextStyle style{Face::SansBold, kIndexCapHeight, kIndexMaxWidth, -0.6};
  const QPainterPath label = textPath(rankLabel(rank), style, QPointF(kIndexX, kIndexRankY));
  paintBothWays(p, [&] {
    p.fillPath(label, colour);
    paintSuit(p, suit, QPointF(kIndexX, kIndexSuitY), kIndexSuitHeight, colour);
  });
}

void paintPips(QPainter& p, Suit suit, int rank) {
  const QColor colour = suitColour(suit);
  if (rank == 0) {
    paintSuit(p, suit, kCardCentre, kAcePipHeight, colour);
    return;
  }
  for (const QPointF& pip : pipLayout(rank))
    paintSuit(p, suit, pip, kPipHeight, colour, pip.y() > kMiddle);
}

// Court figures: the head and shoulders of the King, Queen or Jack in the
// upper half of a frame, repeated upside down in the lower half. Headgear
// and what the figure holds tell the three apart at a glance: the King a
// tall crown, a beard and a sword; the Queen a tiara, long hair and a
// flower; the Jack a feathered cap and a halberd.
constexpr qreal kHeadY = 27;
constexpr qreal kHeadRx = 5.4, kHeadRy = 6.2;
constexpr qreal kRobeTop = 34.6;
constexpr qreal kRobeHalfWidth = 16;
constexpr qreal kHeldX = 12.5;  // distance of the held item from the centre line
const QColor kSteel(0xdc, 0xdf, 0xe6);
const QColor kStem(0x2e, 0x7d, 0x32);

void paintKingCrown(QPainter& p, qreal cx, const QColor& jewel) {
  const qreal base = kHeadY - 4.2;
  QPainterPath crown;
  crown.moveTo(cx - 6.4, base);
  crown.lineTo(cx - 7.1, 15.6);
  crown.lineTo(cx - 3.4, 18.9);
  crown.lineTo(cx, 13.9);
  crown.lineTo(cx + 3.4, 18.9);
  crown.lineTo(cx + 7.1, 15.6);
  crown.lineTo(cx + 6.4, base);
  crown.closeSubpath();
  p.setPen(QPen(palette::kInk, kFigureLine));
  p.setBrush(palette::kGold);
  p.drawPath(crown);
  p.drawLine(QPointF(cx - 6.5, base - 1.8), QPointF(cx + 6.5, base - 1.8));
  p.setPen(Qt::NoPen);
  p.setBrush(jewel);
  p.drawEllipse(QPointF(cx - 7.1, 15.6), 1, 1);
  p.drawEllipse(QPointF(cx, 13.9), 1.1, 1.1);
  p.drawEllipse(QPointF(cx + 7.1, 15.6), 1, 1);
}

void paintQueenTiara(QPainter& p, qreal cx, const QColor& jewel) {
  const qreal base = kHeadY - 4.6;
  QPainterPath tiara;
  tiara.moveTo(cx - 5.6, base);
  tiara.cubicTo(cx - 5.4, base - 3.2, cx - 3, base - 5.2, cx, base - 6);
  tiara.cubicTo(cx + 3, base - 5.2, cx + 5.4, base - 3.2, cx + 5.6, base);
  tiara.closeSubpath();
  p.setPen(QPen(palette::kInk, kFigureLine));
  p.setBrush(palette::kGold);
  p.drawPath(tiara);
  p.setPen(Qt::NoPen);
  p.setBrush(jewel);
  p.drawEllipse(QPointF(cx, base - 2.7), 1.4, 1.4);
  p.setBrush(Qt::white);
  for (qreal dx : {-3.4, 3.4}) p.drawEllipse(QPointF(cx + dx, base - 1.4), 0.7, 0.7);
}

void paintJackCap(QPainter& p, qreal cx, const QColor& capColour) {
  const qreal base = kHeadY - 4.4;
  QPainterPath feather;
  feather.moveTo(cx - 2, base - 4.5);
  feather.cubicTo(cx - 5, base - 9, cx - 9, base - 9.5, cx - 11, base - 7.5);
  feather.cubicTo(cx - 8, base - 7, cx - 5.5, base - 5, cx - 4, base - 2.5);
  feather.closeSubpath();
  p.setPen(QPen(palette::kInk, kFigureLine));
  p.setBrush(Qt::white);
  p.drawPath(feather);

  QPainterPath cap;
  cap.moveTo(cx - 7, base + 0.4);
  cap.cubicTo(cx - 8, base - 7.5, cx + 7, base - 8.5, cx + 7.6, base);
  cap.closeSubpath();
  p.setBrush(capColour);
  p.drawPath(cap);
  p.setBrush(palette::kGold);
  p.drawRect(QRectF(cx - 6.8, base - 1.4, 14, 2.2));
}

// The robe with a gold band down the front; the collar differs by rank.
void paintRobe(QPainter& p, qreal cx, int rank, const QColor& robe, const QColor& second) {
  const qreal w = kRobeHalfWidth;
  QPainterPath body;
  body.moveTo(cx - w, 48.5);
  body.lineTo(cx - w, kRobeTop + 6);
  body.cubicTo(cx - w, kRobeTop + 2, cx - 11, kRobeTop + 0.4, cx - 5, kRobeTop);
  body.lineTo(cx + 5, kRobeTop);
  body.cubicTo(cx + 11, kRobeTop + 0.4, cx + w, kRobeTop + 2, cx + w, kRobeTop + 6);
  body.lineTo(cx + w, 48.5);
  body.closeSubpath();
  p.setPen(QPen(palette::kInk, kFigureLine));
  p.setBrush(robe);
  p.drawPath(body);
  p.setBrush(palette::kGold);
  p.drawRect(QRectF(cx - 2.2, kRobeTop + 1, 4.4, 14));

  QPainterPath collar;
  collar.moveTo(cx - 10.5, kRobeTop + 0.8);
  collar.cubicTo(cx - 7, kRobeTop + 6, cx + 7, kRobeTop + 6, cx + 10.5, kRobeTop + 0.8);
  collar.cubicTo(cx + 7, kRobeTop - 1.2, cx - 7, kRobeTop - 1.2, cx - 10.5, kRobeTop + 0.8);
  collar.closeSubpath();
  switch (rank) {
    case 12:  // ermine: white with black tails
      p.setBrush(Qt::white);
      p.drawPath(collar);
      p.setPen(Qt::NoPen);
      p.setBrush(palette::kInk);
      for (qreal dx : {-6.5, -2.2, 2.2, 6.5})
        p.drawRect(QRectF(cx + dx - 0.5, kRobeTop + 1.2, 1, 1.8));
      break;
    case 11:  // a gold necklace with a jewel
      p.setBrush(palette::kGold);
      p.drawPath(collar);
      p.setBrush(second);
      p.drawEllipse(QPointF(cx, kRobeTop + 3.6), 1.6, 1.6);
      break;
    default:  // the Jack's striped collar
      p.setBrush(second);
      p.drawPath(collar);
      p.setPen(QPen(palette::kGold, 0.9));
      for (qreal dx : {-5.5, 0.0, 5.5})
        p.drawLine(QPointF(cx + dx, kRobeTop), QPointF(cx + dx, kRobeTop + 3.8));
      break;
  }
}

void paintHead(QPainter& p, qreal cx, int rank) {
  p.setPen(QPen(palette::kInk, kFigureLine));
  if (rank == 11) {  // the Queen's long hair, behind her head
    QPainterPath hair;
    hair.moveTo(cx - 5.6, kHeadY - 5);
    hair.cubicTo(cx - 9.5, kHeadY, cx - 8.5, kHeadY + 6, cx - 9.5, kHeadY + 10);
    hair.lineTo(cx + 9.5, kHeadY + 10);
    hair.cubicTo(cx + 8.5, kHeadY + 6, cx + 9.5, kHeadY, cx + 5.6, kHeadY - 5);
    hair.closeSubpath();
    p.setBrush(kHair);
    p.drawPath(hair);
  }
  p.setBrush(kSkin);
  p.drawRect(QRectF(cx - 2.2, kHeadY + 4, 4.4, kRobeTop - kHeadY - 3.5));
  p.drawEllipse(QPointF(cx, kHeadY), kHeadRx, kHeadRy);

  p.setPen(Qt::NoPen);
  p.setBrush(palette::kInk);
  for (qreal dx : {-2.0, 2.0}) p.drawEllipse(QPointF(cx + dx, kHeadY - 0.6), 0.65, 0.65);
  if (rank == 12) {  // the King's beard
    QPainterPath beard;
    beard.moveTo(cx - 5.3, kHeadY + 0.8);
    beard.cubicTo(cx - 4.8, kHeadY + 6, cx - 2.2, kHeadY + 8.6, cx, kHeadY + 9);
    beard.cubicTo(cx + 2.2, kHeadY + 8.6, cx + 4.8, kHeadY + 6, cx + 5.3, kHeadY + 0.8);
    beard.cubicTo(cx + 2.6, kHeadY + 3.4, cx - 2.6, kHeadY + 3.4, cx - 5.3, kHeadY + 0.8);
    beard.closeSubpath();
    p.setPen(QPen(palette::kInk, kFigureLine));
    p.setBrush(kHair);
    p.drawPath(beard);
  } else {
    p.setPen(QPen(palette::kCardRed, 0.8));
    p.drawLine(QPointF(cx - 1.2, kHeadY + 3), QPointF(cx + 1.2, kHeadY + 3));
  }
}

void paintHand(QPainter& p, QPointF at) {
  p.setPen(QPen(palette::kInk, kFigureLine));
  p.setBrush(kSkin);
  p.drawEllipse(at, 1.9, 1.7);
}

// The King's sword, point up, held at the hilt.
void paintSword(QPainter& p, qreal x) {
  QPainterPath blade;
  blade.moveTo(x - 1, 44);
  blade.lineTo(x - 1, 26.5);
  blade.lineTo(x, 24.5);
  blade.lineTo(x + 1, 26.5);
  blade.lineTo(x + 1, 44);
  blade.closeSubpath();
  p.setPen(QPen(palette::kInk, kFigureLine));
  p.setBrush(kSteel);
  p.drawPath(blade);
  p.setBrush(palette::kGold);
  p.drawRect(QRectF(x - 3.5, 42.6, 7, 1.6));
  paintHand(p, QPointF(x, 46));
}

// The Queen's flower on its stem.
void paintFlower(QPainter& p, qreal x, const QColor& petals) {
  p.setPen(QPen(kStem, 1));
  p.drawLine(QPointF(x, 45), QPointF(x, 31));
  p.setPen(QPen(palette::kInk, 0.4));
  p.setBrush(petals);
  for (int k = 0; k < 5; ++k) {
    p.save();
    p.translate(x, 30);
    p.rotate(72 * k);
    p.drawEllipse(QPointF(0, -1.9), 1.2, 1.8);
    p.restore();
  }
  p.setBrush(palette::kGold);
  p.drawEllipse(QPointF(x, 30), 0.9, 0.9);
  paintHand(p, QPointF(x, 44.5));
}

// The Jack's halberd: a shaft with an axe head and a spike.
void paintHalberd(QPainter& p, qreal x) {
  p.setPen(QPen(palette::kInk, kFigureLine));
  p.setBrush(QColor(0x8a, 0x5a, 0x2b));
  p.drawRect(QRectF(x - 0.7, 26, 1.4, 22.5));
  QPainterPath head;
  head.moveTo(x, 23.8);
  head.lineTo(x + 1, 26.5);
  head.lineTo(x + 0.7, 27.2);
  head.lineTo(x - 0.7, 27.2);
  head.cubicTo(x - 3, 26.8, x - 4.6, 27.5, x - 5, 29.5);
  head.cubicTo(x - 4.6, 31.5, x - 3, 32.2, x - 0.7, 31.8);
  head.lineTo(x - 0.7, 27.2);
  head.lineTo(x - 1, 26.5);
  head.closeSubpath();
  p.setBrush(kSteel);
  p.drawPath(head);
  paintHand(p, QPointF(x, 44));
}

void paintCourt(QPainter& p, Suit suit, int rank) {
  const QColor ink = suitColour(suit);
  const QColor robe = isRed(suit) ? palette::kCardRed : palette::kCourtBlue;
  const QColor second = isRed(suit) ? palette::kCourtBlue : palette::kCardRed;
  const qreal cx = kCardCentre.x();
  const QRectF upperHalf(kCourtFrame.left(), kCourtFrame.top(), kCourtFrame.width(),
                         kCardCentre.y() - kCourtFrame.top());

  p.fillRect(kCourtFrame, kCourtTint);
  paintBothWays(p, [&] {
    p.save();
    p.setClipRect(upperHalf, Qt::IntersectClip);
    paintRobe(p, cx, rank, robe, second);
    paintHead(p, cx, rank);
    switch (rank) {
      case 12:
        paintKingCrown(p, cx, second);
        paintSword(p, cx + kHeldX);
        break;
      case 11:
        paintQueenTiara(p, cx, second);
        paintFlower(p, cx - kHeldX, second);
        break;
      default:
        paintJackCap(p, cx, second);
        paintHalberd(p, cx - kHeldX);
        break;
    }
    p.restore();
    // The suit beside the head and the rank letter on the other side.
    paintSuit(p, suit, QPointF(kCourtFrame.left() + 5.5, 19), 7, ink);
    p.fillPath(
        textPath(rankLabel(rank), {Face::SerifBold, 6.5}, QPointF(kCourtFrame.right() - 5.5, 19)),
        ink);
  });

  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(palette::kGold, 1.4));
  p.drawLine(QPointF(kCourtFrame.left(), kCardCentre.y()),
             QPointF(kCourtFrame.right(), kCardCentre.y()));
  p.setPen(QPen(ink, 1));
  p.drawRect(kCourtFrame);
}

void paintBlankCard(QPainter& p) {
  p.setPen(QPen(kCardEdge, 1));
  p.setBrush(Qt::white);
  p.drawRoundedRect(kCardOutline, kCardCornerRadius, kCardCornerRadius);
}

}  // namespace

void paintCardFace(QPainter& p, Suit suit, int rank) {
  p.save();
  paintBlankCard(p);
  paintCornerIndices(p, suit, rank);
  if (rank >= 10)
    paintCourt(p, suit, rank);
  else
    paintPips(p, suit, rank);
  p.restore();
}

// A red lattice inside a white margin, with a small medallion in the middle;
// like the face it reads the same either way up.
void paintCardBack(QPainter& p) {
  const QColor red(0xb0, 0x16, 0x2c);
  const QColor lattice(0xe2, 0x5a, 0x6e);
  const QRectF field(4.5, 4.5, 62, 87);
  constexpr qreal kLatticeStep = 6;

  p.save();
  paintBlankCard(p);
  p.setPen(Qt::NoPen);
  p.setBrush(red);
  p.drawRoundedRect(field, 2.5, 2.5);

  p.save();
  p.setClipRect(field, Qt::IntersectClip);
  p.setPen(QPen(lattice, 0.8));
  // Diagonals through the field's centre both ways, so the pattern is symmetric.
  for (int i = -20; i <= 20; ++i) {
    const qreal offset = i * kLatticeStep;
    p.drawLine(kCardCentre + QPointF(offset - 60, -60), kCardCentre + QPointF(offset + 60, 60));
    p.drawLine(kCardCentre + QPointF(offset - 60, 60), kCardCentre + QPointF(offset + 60, -60));
  }
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xff, 0xd6, 0xdc));
  for (int i = -12; i <= 12; ++i)
    for (int j = -12; j <= 12; ++j)
      if ((i + j) % 2 == 0)
        p.drawEllipse(kCardCentre + QPointF(i * kLatticeStep / 2, j * kLatticeStep / 2), 0.75,
                      0.75);
  p.restore();

  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Qt::white, 1));
  p.drawRoundedRect(field.adjusted(3, 3, -3, -3), 1.5, 1.5);

  // Medallion: a white oval holding a four-leafed rosette.
  p.setPen(QPen(Qt::white, 1.2));
  p.setBrush(red);
  p.drawEllipse(kCardCentre, 12, 16);
  p.setPen(QPen(palette::kGold, 0.8));
  p.drawEllipse(kCardCentre, 9.5, 13.5);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  for (int k = 0; k < 4; ++k) {
    p.save();
    p.translate(kCardCentre);
    p.rotate(45 + 90 * k);
    p.drawEllipse(QPointF(0, -4.6), 2.3, 4.2);
    p.restore();
  }
  p.setBrush(palette::kGold);
  p.drawEllipse(kCardCentre, 2.1, 2.1);
  p.restore();
}

QImage makeCardFaces(int scale) {
  constexpr int kRanks = 13;
  return makeSheet(QSize(kCardWidth, kCardHeight), 4, kRanks, scale, palette::kFelt,
                   [](QPainter& p, int cell) {
                     paintCardFace(p, static_cast<Suit>(cell / kRanks), cell % kRanks);
                   });
}

// Cell 1 stays plain black: the game never shows it.
QImage makeCardBack(int scale) {
  return makeSheet(QSize(kCardWidth, kCardHeight), 2, 1, scale, Qt::black,
                   [](QPainter& p, int cell) {
                     if (cell == 0) {
                       p.fillRect(QRect(0, 0, kCardWidth, kCardHeight), palette::kFelt);
                       paintCardBack(p);
                     }
                   });
}

}  // namespace artgen
