// Writing lines and grids of the puzzle checker as text in tests: '#' filled, '.' blank,
// '?' unknown.
#pragma once

#include <string>
#include <vector>

#include "puzzle_checker/cell.h"

inline std::vector<puzzle::Cell> CellsFromText(const std::string& text) {
  std::vector<puzzle::Cell> cells;
  for (char c : text) {
    cells.push_back(c == '#'   ? puzzle::Cell::Filled
                    : c == '.' ? puzzle::Cell::Blank
                               : puzzle::Cell::Unknown);
  }
  return cells;
}

inline std::string TextFromCells(const std::vector<puzzle::Cell>& cells) {
  std::string text;
  for (puzzle::Cell cell : cells) {
    text += cell == puzzle::Cell::Filled ? '#' : cell == puzzle::Cell::Blank ? '.' : '?';
  }
  return text;
}
