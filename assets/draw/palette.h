// The colours that more than one sheet uses. Colours of a single sheet live in its own file.
#pragma once

#include <QColor>

namespace art {

inline constexpr QRgb kWhite = qRgb(255, 255, 255);
inline constexpr QRgb kBlack = qRgb(0, 0, 0);

// The brown plates of the title and mode buttons and of the stage plates.
inline constexpr QRgb kPlateBrown = qRgb(170, 127, 85);
inline constexpr QRgb kPlateBevelLight = qRgb(212, 191, 170);
inline constexpr QRgb kPlateLabel = qRgb(85, 63, 0);

// The stars: the yellow of the progress marks, its shade, and the rose of the current mark.
inline constexpr QRgb kStarYellow = qRgb(255, 222, 40);
inline constexpr QRgb kStarShade = qRgb(240, 160, 0);
inline constexpr QRgb kStarRose = qRgb(236, 72, 128);

// The cells of the board.
inline constexpr QRgb kCellLight = qRgb(206, 228, 250);
inline constexpr QRgb kCellFrame = qRgb(132, 170, 226);
inline constexpr QRgb kPieceBlue = qRgb(56, 104, 214);
inline constexpr QRgb kPieceShade = qRgb(28, 62, 150);
inline constexpr QRgb kPieceLight = qRgb(112, 156, 240);
// The clue slots without a number, and what borders them.
inline constexpr QRgb kClueBrown = qRgb(150, 104, 62);

}  // namespace art
