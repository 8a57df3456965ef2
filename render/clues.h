// Clue numbers, computed from a picture each time they are drawn.
#pragma once

#include <string>
#include <vector>

#include "store/model.h"

namespace moza {

struct Game;

// The run lengths of one line from the end next to the grid outward: the lowest run of a column
// or the rightmost run of a row first. A value other than 1 counts as blank.
std::vector<int> ColumnClue(const SolutionGrid& picture, int column);
std::vector<int> RowClue(const SolutionGrid& picture, int row);

// The picture of `stage` (1..50) in `set`: "PD" the built-in pictures, anything else the user's.
const SolutionGrid& PictureOf(const Game& game, int stage, const std::string& set);

// Draws the whole clue of one column (10 slots) and then of one row (16 slots).
void DrawClues(Game& game, int stage, const std::string& set, int column, int row);
// Draws the clues of every column and every row.
void DrawAllClues(Game& game, int stage, const std::string& set);

}  // namespace moza
