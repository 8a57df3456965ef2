// The bevelled, lightly grained plate that every button face and every stage plate is made of.
#pragma once

#include <QImage>
#include <QRect>

#include "pixels.h"

namespace art {

// The colours of one kind of plate.
struct PlateLook {
  QRgb base;   // the plate itself, and the two corner squares of the bevel
  QRgb light;  // the lit bevel bands
  QRgb dark;   // the shaded bevel bands
};

// Width of the bevel along each edge of a plate.
inline constexpr int kPlateBevel = 2;

// The plate filling rect: grained base colour, then the bevel. The grain depends only on the
// position inside rect, so a raised and a sunken plate of the same size match pixel for pixel
// inside their bevels.
void drawPlate(QImage& picture, const QRect& rect, const PlateLook& look, Relief relief);

}  // namespace art
