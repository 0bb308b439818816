// Shared drawing helpers of the artwork generator: colours, suit signs,
// text outlines, noise and the grid of a picture sheet.
//
// Every picture is drawn in logical pixels (the size the game shows it at)
// and rendered at a scale of 1 or 2, so the double-size pictures are drawn
// afresh rather than enlarged.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QSize>
#include <QString>
#include <functional>

namespace artgen {

namespace palette {
// The felt of the table, and the flat darker green of the button panel
// recess. Sheet cells fill their corners with these so that a cell sits on
// the table without a visible box.
inline const QColor kFelt{0x0e, 0x5a, 0x2c};
inline const QColor kPanel{0x08, 0x3a, 0x1c};

inline const QColor kCardRed{0xc4, 0x12, 0x30};
inline const QColor kCardBlack{0x14, 0x14, 0x14};
inline const QColor kCourtBlue{0x21, 0x46, 0x9a};
inline const QColor kGold{0xe6, 0xb4, 0x3a};
inline const QColor kDarkGold{0x8a, 0x5f, 0x12};
inline const QColor kCaptionYellow{0xff, 0xe1, 0x35};
inline const QColor kMediaGreen{0x3c, 0xf0, 0x5a};
inline const QColor kInk{0x1a, 0x1a, 0x1a};
}  // namespace palette

enum class Suit { Hearts = 0, Diamonds = 1, Clubs = 2, Spades = 3 };

inline bool isRed(Suit suit) {
  return suit == Suit::Hearts || suit == Suit::Diamonds;
}
inline QColor suitColour(Suit suit) {
  return isRed(suit) ? palette::kCardRed : palette::kCardBlack;
}

// The outline of a suit sign, one unit tall and centred on the origin.
QPainterPath suitPath(Suit suit);

// Fills a suit sign `height` tall centred on `centre`; an upside-down sign is
// turned half a turn about its centre, as on the lower half of a card.
void paintSuit(QPainter& p, Suit suit, QPointF centre, qreal height, const QColor& colour,
               bool upsideDown = false);

enum class Face { Sans, SansBold, SerifBold };

// Loads the DejaVu fonts from their files in `directory`; false if one is
// missing. Text is drawn as outlines of these files only, so the output does
// not depend on the machine's font configuration.
bool loadFonts(const QString& directory);

struct TextStyle {
  Face face = Face::SansBold;
  qreal capHeight = 10;  // height of a capital letter
  qreal maxWidth = 0;    // when positive, wider text is narrowed to fit
  qreal tracking = 0;    // extra space between letters
};

// The outline of `text`, centred horizontally on its ink and vertically on
// the capital height around `centre`.
QPainterPath textPath(const QString& text, const TextStyle& style, QPointF centre);

// Fills `path` in `fill` over a rim of `outlineWidth` in `outline`.
void paintOutlined(QPainter& p, const QPainterPath& path, const QBrush& fill, const QColor& outline,
                   qreal outlineWidth);

// Smooth noise in [0, 1): the same point and seed always give the same value.
qreal valueNoise(qreal x, qreal y, quint32 seed);
// Several octaves of valueNoise, in [0, 1).
qreal fractalNoise(qreal x, qreal y, quint32 seed, int octaves);
// A value in [0, 1) for one lattice point.
qreal latticeNoise(qint32 x, qint32 y, quint32 seed);

// A painter on `image` with antialiasing on and the logical-to-device scale set.
void beginPainting(QPainter& p, QImage& image, int scale);

// A picture sheet: `rows` × `columns` cells of `cell` logical pixels, each
// painted by `paintCell` in the cell's own coordinates (origin at its
// top-left corner, clipped to the cell).
QImage makeSheet(QSize cell, int rows, int columns, int scale, const QColor& background,
                 const std::function<void(QPainter&, int cellIndex)>& paintCell);

}  // namespace artgen
