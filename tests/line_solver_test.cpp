// The line solver: exact line logic on one row or column.
#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "puzzle_checker/clues.h"
#include "puzzle_checker/line_solver.h"
#include "puzzle_text.h"

namespace {

using puzzle::Cell;
using puzzle::Clue;

struct SettleCase {
  const char* what;
  Clue clue;
  std::string before;
  std::string after;
};

class LineSettles : public testing::TestWithParam<SettleCase> {};

TEST_P(LineSettles, SettlesExactlyTheCellsAllPlacementsAgreeOn) {
  const SettleCase& c = GetParam();
  std::vector<Cell> line = CellsFromText(c.before);
  const puzzle::LineOutcome outcome = puzzle::SolveLine(c.clue, line);
  EXPECT_FALSE(outcome.contradiction);
  EXPECT_EQ(TextFromCells(line), c.after);
  int changed = 0;
  for (std::size_t i = 0; i < c.before.size(); ++i) {
    if (c.before[i] != c.after[i]) ++changed;
  }
  EXPECT_EQ(outcome.settled, changed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineSettles,
    testing::Values(
        SettleCase{"five in eight: the middle two", {5}, "????????", "???##???"},
        SettleCase{"a run as long as the line", {8}, "????????", "########"},
        SettleCase{"two runs that fill the line", {3, 4}, "????????", "###.####"},
        SettleCase{"no filled cells", {0}, "??????", "......"},
        SettleCase{"an empty clue means no filled cells", {}, "????", "...."},
        SettleCase{"one cell", {1}, "?", "#"},
        SettleCase{"a known cell pins the run", {2}, "?#???", "?#?.."},
        SettleCase{"a known blank splits the room", {3}, "??.?????", "...??#??"},
        SettleCase{"separators between runs", {1, 1}, "??#??", "?.#.?"},
        SettleCase{"a run too long for the first gap", {3, 1}, "??.?????", "...###.#"},
        SettleCase{"completes a line whose runs are all placed", {2, 1}, "?##?#???", ".##.#..."},
        SettleCase{"a filled cell decides its run", {1, 1}, "?#??", ".#.#"},
        SettleCase{"known cells are kept", {2}, "#?...", "##..."}),
    [](const testing::TestParamInfo<SettleCase>& param) {
      std::string name;
      for (char c : std::string(param.param.what)) {
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      }
      return name;
    });

TEST(LineSolver, LeavesALineWithManyPlacementsAlone) {
  const std::vector<std::pair<Clue, std::string>> cases = {
      {{1}, "????"}, {{1, 1}, "?????"}, {{3}, "??????"}, {{2}, "??.??"}};
  for (const auto& [clue, text] : cases) {
    std::vector<Cell> line = CellsFromText(text);
    const puzzle::LineOutcome outcome = puzzle::SolveLine(clue, line);
    EXPECT_FALSE(outcome.contradiction) << text;
    EXPECT_EQ(outcome.settled, 0) << text;
    EXPECT_EQ(TextFromCells(line), text);
  }
}

TEST(LineSolver, ReportsAContradictionAndLeavesTheLineAsItWas) {
  const std::vector<std::pair<Clue, std::string>> cases = {
      {{3}, "#.#."},      // no room for three in a row
      {{0}, "?#??"},      // a filled cell where none may be
      {{2, 2}, "????"},   // the runs and their separator do not fit
      {{1}, "#??#"},      // more filled cells than the clue has
      {{2}, "...."},      // every cell known blank
      {{1, 1}, "##??"}};  // two filled cells touch where runs of one are wanted
  for (const auto& [clue, text] : cases) {
    std::vector<Cell> line = CellsFromText(text);
    const puzzle::LineOutcome outcome = puzzle::SolveLine(clue, line);
    EXPECT_TRUE(outcome.contradiction) << text;
    EXPECT_EQ(outcome.settled, 0) << text;
    EXPECT_EQ(TextFromCells(line), text);
  }
}

// Every placement of the clue's runs in a line of this length, each as a line of cells.
std::vector<std::vector<bool>> AllLinesWithClue(const Clue& clue, int length) {
  std::vector<std::vector<bool>> lines;
  for (int bits = 0; bits < (1 << length); ++bits) {
    std::vector<bool> line;
    for (int i = 0; i < length; ++i)
      line.push_back(((bits >> i) & 1) != 0);
    if (puzzle::LineClue(line) == clue) lines.push_back(line);
  }
  return lines;
}

// Settles by listing every placement: slow, but plainly right.
bool SolveByListing(const Clue& clue, std::vector<Cell>& cells) {
  const int length = static_cast<int>(cells.size());
  std::vector<int> filledCount(length, 0);
  int fitting = 0;
  for (const std::vector<bool>& line : AllLinesWithClue(clue, length)) {
    bool fits = true;
    for (int i = 0; i < length && fits; ++i) {
      if (cells[i] == Cell::Filled && !line[i]) fits = false;
      if (cells[i] == Cell::Blank && line[i]) fits = false;
    }
    if (!fits) continue;
    ++fitting;
    for (int i = 0; i < length; ++i)
      filledCount[i] += line[i] ? 1 : 0;
  }
  if (fitting == 0) return false;
  for (int i = 0; i < length; ++i) {
    if (filledCount[i] == fitting) cells[i] = Cell::Filled;
    if (filledCount[i] == 0) cells[i] = Cell::Blank;
  }
  return true;
}

TEST(LineSolver, AgreesWithListingEveryPlacement) {
  // Lines of up to 10 cells: a clue from a random line, then a few cells revealed, some of them
  // from a different random line so that contradictions come up too.
  std::mt19937 random(20240611);
  int contradictions = 0;
  int settledSome = 0;
  for (int round = 0; round < 3000; ++round) {
    const int length = 1 + static_cast<int>(random() % 10);
    std::vector<bool> answer;
    std::vector<bool> other;
    for (int i = 0; i < length; ++i) {
      answer.push_back(random() % 2 == 0);
      other.push_back(random() % 2 == 0);
    }
    const Clue clue = puzzle::LineClue(answer);
    std::vector<Cell> cells(length, Cell::Unknown);
    for (int i = 0; i < length; ++i) {
      const auto roll = random() % 10;
      const bool filled = roll == 0 ? other[i] : answer[i];
      if (roll < 4) cells[i] = filled ? Cell::Filled : Cell::Blank;
    }
    std::vector<Cell> expected = cells;
    const bool possible = SolveByListing(clue, expected);
    std::vector<Cell> got = cells;
    const puzzle::LineOutcome outcome = puzzle::SolveLine(clue, got);
    ASSERT_EQ(outcome.contradiction, !possible) << TextFromCells(cells);
    if (!possible) {
      ++contradictions;
      EXPECT_EQ(got, cells);
      continue;
    }
    ASSERT_EQ(TextFromCells(got), TextFromCells(expected)) << "from " << TextFromCells(cells);
    if (outcome.settled > 0) ++settledSome;
  }
  // The random lines must have exercised both outcomes for the comparison to mean much.
  EXPECT_GT(contradictions, 50);
  EXPECT_GT(settledSome, 1000);
}

}  // namespace
