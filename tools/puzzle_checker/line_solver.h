// Exact line logic: what one row or column's clue and its known cells force.
#pragma once

#include <vector>

#include "puzzle_checker/cell.h"
#include "puzzle_checker/clues.h"

namespace puzzle {

struct LineOutcome {
  bool contradiction = false;  // no placement of the runs fits the known cells
  int settled = 0;             // cells that went from unknown to filled or blank
};

// Looks at every placement of the clue's runs that agrees with the known cells of `line`, and
// settles each unknown cell that is filled in all of them or blank in all of them. The clues
// [0] and [] both mean a line without filled cells. On a contradiction `line` is left as it was.
LineOutcome SolveLine(const Clue& clue, std::vector<Cell>& line);

}  // namespace puzzle
