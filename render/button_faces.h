// Skinned buttons: borderless picture surfaces that show a face copied from a face sheet, up
// normally and pressed while a mouse button is held on them.
#pragma once

#include <string>
#include <vector>

#include "platform/lazy_surface.h"
#include "platform/surface.h"
#include "platform/window.h"
#include "render/geometry.h"

namespace moza {

struct Game;

struct ButtonRow {
  const char* windowName;
  const char* key;
  Control* button;
  const LazySurface* sheet;  // made when a face is first copied from it
  int pressedX;              // the sheet's pressed column
  Face face;
};

// The 21 buttons, in the order in which PaintButtonState looks for them.
std::vector<ButtonRow> ButtonTable(Game& game);

// Paints the up faces of the title window's or a mode window's buttons and the blank plate;
// any other window name paints nothing. Nothing is refreshed.
void PaintButtonFaces(Game& game, const std::string& windowName);

// Paints one button pressed (state 1) or up (any other state) and refreshes it.
void PaintButtonState(Game& game, const std::string& windowName, const std::string& key, int state);

// Connects a button's MouseDown and MouseUp to its pressed and up faces.
void WireButtonFace(Game& game, Control& button, const char* windowName, const char* key);

}  // namespace moza
