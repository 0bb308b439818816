// The pictures the generator makes. Each make* function returns the whole
// picture at `scale` times its logical size (1 or 2).
#pragma once

#include <QImage>
#include <QPainter>

#include "painting.h"

namespace artgen {

// Card pictures, 71 × 96 logical pixels.
inline constexpr int kCardWidth = 71;
inline constexpr int kCardHeight = 96;

// Paints one card face (rank 0 = Ace, 1..8 = 2..9, 9 = 10, 10..12 = J, Q, K)
// or the back in card coordinates; nothing outside the card's rounded shape.
void paintCardFace(QPainter& p, Suit suit, int rank);
void paintCardBack(QPainter& p);

QImage makeCardFaces(int scale);      // 4 × 13 faces, cell 13 × suit + rank
QImage makeCardBack(int scale);       // the back over a plain black cell
QImage makeActionButtons(int scale);  // Bet Stay Fold Call Raise Fold, up then pressed
QImage makeStakeButtons(int scale);   // 5..25, up and pressed
QImage makeOkButton(int scale);       // up and pressed

// The round media buttons: 0 Stop, 1 Play, 2 Pause, 3 Audio, 4 Full screen.
inline constexpr int kMediaButtonCount = 5;
QImage makeMediaButton(int index, int scale);

QImage makeTitle(int scale);
QImage makeBackground(int scale);
QImage makeIcon();  // the window's icon, 256 × 256

// The icon of the desktop's theme at `size` × `size` pixels, drawn for that
// size: tilted cards from kTiltedIconMinSize up, upright ones below.
inline constexpr int kTiltedIconMinSize = 64;
QImage makeThemeIcon(int size);

}  // namespace artgen
