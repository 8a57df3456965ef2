// Clue numbers, computed from a picture each time they are drawn.
#pragma once

#include <string>

#include "store/model.h"

namespace moza {

struct Game;

// The picture of `stage` (1..50) in `set`: "PD" the built-in pictures, anything else the user's.
const SolutionGrid& PictureOf(const Game& game, int stage, const std::string& set);

// Draws the whole clue of one column (10 slots) and then of one row (16 slots). A clue lists the
// runs of its line from the grid outward: the lowest run of a column or the rightmost run of a
// row next to the grid. A cell value other than 1 counts as blank.
void DrawClues(Game& game, int stage, const std::string& set, int column, int row);
// Draws the clues of every column and every row.
void DrawAllClues(Game& game, int stage, const std::string& set);

}  // namespace moza
