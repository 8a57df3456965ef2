// The placements are counted by dynamic programming over (cell, run) positions, so every
// consistent placement is taken into account without listing them one by one:
//
//   before[i][j]  the first i cells can hold exactly the first j runs,
//   after[i][j]   the cells from i on can hold exactly the runs from j on,
//
// where a run placed at cell i takes its cells and, unless it touches the line's end, the blank
// cell that follows it. A cell can be blank when some placement leaves it as a gap or uses it as
// the separator after a run, and it can be filled when some placement covers it with a run.
#include "puzzle_checker/line_solver.h"

namespace puzzle {

namespace {

struct LineTables {
  int length = 0;
  std::vector<int> runs;
  std::vector<int> blankBefore;  // blankBefore[i]: known blank cells among the first i
  std::vector<std::vector<char>> before;
  std::vector<std::vector<char>> after;
};

bool CanBeBlank(const std::vector<Cell>& line, int i) {
  return line[i] != Cell::Filled;
}

// Whether run `run` can start at cell `start`: its cells are not known blank and the cell after
// it, if any, is not known filled.
bool RunFits(const LineTables& tables, const std::vector<Cell>& line, int run, int start) {
  const int end = start + tables.runs[run];
  if (end > tables.length) return false;
  if (tables.blankBefore[end] - tables.blankBefore[start] != 0) return false;
  return end == tables.length || CanBeBlank(line, end);
}

// Where the scan continues after run `run` placed at `start`: past the separator if there is one.
int NextAfterRun(const LineTables& tables, int run, int start) {
  const int end = start + tables.runs[run];
  return end == tables.length ? end : end + 1;
}

LineTables BuildTables(const Clue& clue, const std::vector<Cell>& line) {
  LineTables tables;
  tables.length = static_cast<int>(line.size());
  for (int run : clue) {
    if (run > 0) tables.runs.push_back(run);
  }
  const int n = tables.length;
  const int k = static_cast<int>(tables.runs.size());

  tables.blankBefore.assign(n + 1, 0);
  for (int i = 0; i < n; ++i) {
    tables.blankBefore[i + 1] = tables.blankBefore[i] + (line[i] == Cell::Blank ? 1 : 0);
  }

  tables.before.assign(n + 1, std::vector<char>(k + 1, 0));
  tables.before[0][0] = 1;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j <= k; ++j) {
      if (!tables.before[i][j]) continue;
      if (CanBeBlank(line, i)) tables.before[i + 1][j] = 1;
      if (j < k && RunFits(tables, line, j, i))
        tables.before[NextAfterRun(tables, j, i)][j + 1] = 1;
    }
  }

  tables.after.assign(n + 1, std::vector<char>(k + 1, 0));
  tables.after[n][k] = 1;
  for (int i = n - 1; i >= 0; --i) {
    for (int j = 0; j <= k; ++j) {
      bool possible = CanBeBlank(line, i) && tables.after[i + 1][j];
      if (!possible && j < k && RunFits(tables, line, j, i)) {
        possible = tables.after[NextAfterRun(tables, j, i)][j + 1];
      }
      tables.after[i][j] = possible ? 1 : 0;
    }
  }
  return tables;
}

}  // namespace

LineOutcome SolveLine(const Clue& clue, std::vector<Cell>& line) {
  LineOutcome outcome;
  const LineTables tables = BuildTables(clue, line);
  const int n = tables.length;
  const int k = static_cast<int>(tables.runs.size());
  if (!tables.before[n][k]) {
    outcome.contradiction = true;
    return outcome;
  }

  std::vector<char> canBlank(n, 0);
  std::vector<int> fillStarts(n + 1, 0);  // +1 where a possible run begins, -1 past its end
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j <= k; ++j) {
      if (!tables.before[i][j]) continue;
      if (CanBeBlank(line, i) && tables.after[i + 1][j]) canBlank[i] = 1;
      if (j < k && RunFits(tables, line, j, i) && tables.after[NextAfterRun(tables, j, i)][j + 1]) {
        const int end = i + tables.runs[j];
        ++fillStarts[i];
        --fillStarts[end];
        if (end < n) canBlank[end] = 1;
      }
    }
  }

  int covering = 0;
  for (int i = 0; i < n; ++i) {
    covering += fillStarts[i];
    if (line[i] != Cell::Unknown) continue;
    const bool canFill = covering > 0;
    if (canFill && !canBlank[i]) {
      line[i] = Cell::Filled;
      ++outcome.settled;
    } else if (!canFill && canBlank[i]) {
      line[i] = Cell::Blank;
      ++outcome.settled;
    }
  }
  return outcome;
}

}  // namespace puzzle
