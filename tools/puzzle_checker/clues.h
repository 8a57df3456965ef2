// The clues of a picture: the lengths of the runs of filled cells in each row and column.
#pragma once

#include <vector>

#include "puzzle_checker/picture.h"

namespace puzzle {

// The run lengths of one line in order. A line without filled cells has the clue [0].
using Clue = std::vector<int>;

struct Clues {
  int columns = 0;
  int rows = 0;
  std::vector<Clue> rowClues;     // top to bottom
  std::vector<Clue> columnClues;  // left to right
};

Clue LineClue(const std::vector<bool>& line);

Clues PictureClues(const Picture& picture);

}  // namespace puzzle
