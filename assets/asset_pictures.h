// The pictures embedded in the program: sprite sheets, backgrounds, title art, medal and icon.
#pragma once

#include <string>

#include "platform/surface.h"

namespace moza {

enum class AssetPicture {
  kTiles,        // pctTile: cells, marks, masks and numbers
  kFaces,        // pctBot: title and mode button faces
  kDialogFaces,  // pctOpBut: dialog button faces
  kPlates,       // pctPNo: stage number plates
  kCorner,       // pctPp: the corner panel under the progress marks
  kModeBack,     // pctBack: play and make window background
  kHelpPage,     // pctHeBack: the help page
  kOptionBack,   // pctOpback: options background
  kTitle,        // pctOpen: the title picture
  kMedal,        // pctBigS: the medal
  kIcon,         // the window icon
};

struct AssetInfo {
  const char* name;  // assets/art/NAME.png, embedded as its pixels
  int width;
  int height;
};

const AssetInfo& AssetInfoOf(AssetPicture picture);

// Loads an embedded picture. Returns an empty surface when the picture is missing or does not
// have its size.
Surface LoadAssetPicture(AssetPicture picture);
}  // namespace moza
