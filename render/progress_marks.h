// The corner panel's progress pyramid, the current-stage star and the stage number plate.
#pragma once

#include <string>

#include "render/geometry.h"

namespace moza {

struct Game;

// The top-left canvas pixel of progress mark i (1..49): bottom row first, left to right.
Point ProgressMarkPlace(int i);

// Draws progress marks 1 to n on the canvas and leaves the pen at the last one drawn.
void DrawProgressMarks(Game& game, int n);
// Draws the current-stage star at the pen straight onto the window's board surface ("frmAction"
// or "frmMake"), over the whole pyramid on a set's last stage, and refreshes it.
void DrawCurrentMark(Game& game, const std::string& windowName);
// Copies the plate of stage n onto the window's plate surface and refreshes it.
void DrawStagePlate(Game& game, const std::string& windowName, int n);

}  // namespace moza
