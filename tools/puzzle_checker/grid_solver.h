// Line logic over a whole grid: rows and columns are solved in turn until nothing changes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "puzzle_checker/cell.h"
#include "puzzle_checker/clues.h"
#include "puzzle_checker/picture.h"

namespace puzzle {

struct LineRef {
  bool isRow = true;
  int index = 0;  // from 0

  bool operator==(const LineRef&) const = default;
};

// "row 3" or "column 17", counted from 1 as a player would.
std::string LineName(const LineRef& line);

struct SolveReport {
  bool solved = false;         // every cell settled
  bool contradiction = false;  // some line's clue cannot be met: the clues are inconsistent
  // One pass solves every row, then every column, that has news since it was last solved. A
  // stall's last pass is the one that settled nothing.
  int passes = 0;
  std::vector<int> settledPerPass;
  int lineRuns = 0;        // line solver runs in all passes
  int productiveRuns = 0;  // runs that settled at least one cell
  // On a stall the first row, else the first column, that still has unknown cells; on a
  // contradiction the line that could not be met.
  std::optional<LineRef> stuckLine;
  int columns = 0;
  int rows = 0;
  std::vector<Cell> cells;  // what line logic settled, row by row

  Cell At(int row, int column) const { return cells[row * columns + column]; }
};

SolveReport SolveGrid(const Clues& clues);

// Whether line logic needed less effort for `a` than for `b`: fewer passes, or as many passes
// and fewer line solver runs that settled something. The stages go in this order.
bool LessEffort(const SolveReport& a, const SolveReport& b);

struct PictureCheck {
  bool accepted = false;  // solved by line logic alone, and the result is the picture itself
  SolveReport report;
};

// A picture is accepted only when line logic on its clues settles every cell and the outcome is
// the picture: that proves the puzzle has exactly one solution and needs no guessing.
PictureCheck CheckPicture(const Picture& picture);

// The solver's grid as lines of '#' (filled), '.' (blank) and '?' (unknown).
std::vector<std::string> ReportLines(const SolveReport& report);

}  // namespace puzzle
