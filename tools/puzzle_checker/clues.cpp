/*
 * Derives the clues from a picture: LineClue turns one line of cells into its run lengths, and
 * PictureClues applies it to every row, then to every column.
 */
#include "puzzle_checker/clues.h"

namespace puzzle {

Clue LineClue(const std::vector<bool>& line) {
  Clue clue;
  int run = 0;
  for (bool filled : line) {
    if (filled) {
      ++run;
    } else if (run > 0) {
      clue.push_back(run);
      run = 0;
    }
  }
  if (run > 0) clue.push_back(run);
  // A line with no filled cells gets [0], so no clue is ever empty.
  if (clue.empty()) clue.push_back(0);
  return clue;
}

Clues PictureClues(const Picture& picture) {
  Clues clues;
  clues.columns = picture.columns;
  clues.rows = picture.rows;
  for (int row = 0; row < picture.rows; ++row) {
    std::vector<bool> line;
    for (int column = 0; column < picture.columns; ++column) {
      line.push_back(picture.Filled(row, column));
    }
    clues.rowClues.push_back(LineClue(line));
  }
  for (int column = 0; column < picture.columns; ++column) {
    std::vector<bool> line;
    for (int row = 0; row < picture.rows; ++row)
      line.push_back(picture.Filled(row, column));
    clues.columnClues.push_back(LineClue(line));
  }
  return clues;
}

}  // namespace puzzle
