/*
 * Runs line logic over a whole grid from the clues alone. SolveGrid keeps a news flag per row and
 * column, and each pass solves every flagged row, then every flagged column, through SolveLine.
 * Writing a line back flags only the crossing lines whose cells changed, so work follows new
 * information. The loop ends solved, stalled or on a contradiction, and CheckPicture accepts a
 * picture only when the solved grid equals it.
 */
#include "puzzle_checker/grid_solver.h"

#include <algorithm>

#include "puzzle_checker/line_solver.h"

namespace puzzle {

namespace {

std::vector<Cell> TakeLine(const SolveReport& report, const LineRef& ref) {
  std::vector<Cell> line;
  if (ref.isRow) {
    for (int column = 0; column < report.columns; ++column) {
      line.push_back(report.At(ref.index, column));
    }
  } else {
    for (int row = 0; row < report.rows; ++row)
      line.push_back(report.At(row, ref.index));
  }
  return line;
}

// Writes the line back and marks each crossing line whose cell changed as having news.
void PutLine(SolveReport& report, const LineRef& ref, const std::vector<Cell>& line,
             std::vector<char>& rowNews, std::vector<char>& columnNews) {
  for (int i = 0; i < static_cast<int>(line.size()); ++i) {
    const int row = ref.isRow ? ref.index : i;
    const int column = ref.isRow ? i : ref.index;
    Cell& cell = report.cells[row * report.columns + column];
    if (cell == line[i]) continue;
    cell = line[i];
    if (ref.isRow) {
      columnNews[column] = 1;
    } else {
      rowNews[row] = 1;
    }
  }
}

// Solves one line if it has news. Returns false on a contradiction.
bool RunLine(SolveReport& report, const Clues& clues, const LineRef& ref,
             std::vector<char>& rowNews, std::vector<char>& columnNews, int& settled) {
  // The flag is cleared before solving, so a later pass reruns this line only if a crossing line
  // changes one of its cells.
  char& news = ref.isRow ? rowNews[ref.index] : columnNews[ref.index];
  if (!news) return true;
  news = 0;
  std::vector<Cell> line = TakeLine(report, ref);
  const Clue& clue = ref.isRow ? clues.rowClues[ref.index] : clues.columnClues[ref.index];
  const LineOutcome outcome = SolveLine(clue, line);
  ++report.lineRuns;
  if (outcome.contradiction) {
    report.contradiction = true;
    report.stuckLine = ref;
    return false;
  }
  // Unproductive runs write nothing back, so they raise no news in crossing lines.
  if (outcome.settled > 0) {
    ++report.productiveRuns;
    settled += outcome.settled;
    PutLine(report, ref, line, rowNews, columnNews);
  }
  return true;
}

std::optional<LineRef> FirstOpenLine(const SolveReport& report) {
  for (int row = 0; row < report.rows; ++row) {
    const std::vector<Cell> line = TakeLine(report, {true, row});
    if (std::count(line.begin(), line.end(), Cell::Unknown) > 0) return LineRef{true, row};
  }
  for (int column = 0; column < report.columns; ++column) {
    const std::vector<Cell> line = TakeLine(report, {false, column});
    if (std::count(line.begin(), line.end(), Cell::Unknown) > 0) return LineRef{false, column};
  }
  return std::nullopt;
}

}  // namespace

std::string LineName(const LineRef& line) {
  return (line.isRow ? "row " : "column ") + std::to_string(line.index + 1);
}

SolveReport SolveGrid(const Clues& clues) {
  SolveReport report;
  report.columns = clues.columns;
  report.rows = clues.rows;
  report.cells.assign(clues.columns * clues.rows, Cell::Unknown);
  // Every line starts with news so the first pass solves them all; a grid with no cells skips the
  // loop and counts as solved with zero passes.
  std::vector<char> rowNews(clues.rows, 1);
  std::vector<char> columnNews(clues.columns, 1);
  int unknown = clues.columns * clues.rows;

  while (unknown > 0) {
    ++report.passes;
    int settled = 0;
    for (int row = 0; row < clues.rows; ++row) {
      if (!RunLine(report, clues, {true, row}, rowNews, columnNews, settled)) break;
    }
    // The break in the row loop only leaves that loop, so this check keeps the columns from
    // running after a row hit a contradiction.
    for (int column = 0; column < clues.columns && !report.contradiction; ++column) {
      if (!RunLine(report, clues, {false, column}, rowNews, columnNews, settled)) break;
    }
    report.settledPerPass.push_back(settled);
    // SolveLine counts only cells that went from unknown to settled, so unknown reaches 0 exactly
    // when every cell is settled.
    unknown -= settled;
    if (report.contradiction) return report;
    // A pass that settled nothing wrote nothing back, so no line has news and another pass would
    // change nothing: a stall.
    if (settled == 0) {
      report.stuckLine = FirstOpenLine(report);
      return report;
    }
  }
  report.solved = true;
  return report;
}

bool LessEffort(const SolveReport& a, const SolveReport& b) {
  // E.g. 3 passes beats 4 whatever the runs; at 3 passes each, 10 productive runs beats 12.
  if (a.passes != b.passes) return a.passes < b.passes;
  return a.productiveRuns < b.productiveRuns;
}

PictureCheck CheckPicture(const Picture& picture) {
  PictureCheck check;
  check.report = SolveGrid(PictureClues(picture));
  if (!check.report.solved) return check;
  for (int row = 0; row < picture.rows; ++row) {
    for (int column = 0; column < picture.columns; ++column) {
      const Cell want = picture.Filled(row, column) ? Cell::Filled : Cell::Blank;
      // The first cell that differs from the picture leaves accepted false.
      if (check.report.At(row, column) != want) return check;
    }
  }
  check.accepted = true;
  return check;
}

std::vector<std::string> ReportLines(const SolveReport& report) {
  std::vector<std::string> lines;
  for (int row = 0; row < report.rows; ++row) {
    std::string line;
    for (int column = 0; column < report.columns; ++column) {
      const Cell cell = report.At(row, column);
      line += cell == Cell::Filled ? '#' : cell == Cell::Blank ? '.' : '?';
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace puzzle
