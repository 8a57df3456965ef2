// The grid solver: line logic over rows and columns until nothing changes.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "puzzle_checker/grid_solver.h"
#include "puzzle_checker/picture.h"

namespace {

using puzzle::Picture;
using puzzle::PictureFromLines;

int Sum(const std::vector<int>& values) {
  return std::accumulate(values.begin(), values.end(), 0);
}

TEST(GridSolver, SolvesAPictureThatLineLogicDecides) {
  // clang-format off
  const std::vector<std::string> lines = {
      "..#..",
      ".###.",
      "#####",
      ".#.#.",
      ".#.##",
  };
  // clang-format on
  const puzzle::PictureCheck check = puzzle::CheckPicture(PictureFromLines(lines));
  EXPECT_TRUE(check.accepted);
  EXPECT_TRUE(check.report.solved);
  EXPECT_FALSE(check.report.contradiction);
  EXPECT_FALSE(check.report.stuckLine.has_value());
  EXPECT_EQ(puzzle::ReportLines(check.report), lines);
  EXPECT_EQ(static_cast<int>(check.report.settledPerPass.size()), check.report.passes);
  EXPECT_EQ(Sum(check.report.settledPerPass), 25);
  EXPECT_GT(check.report.productiveRuns, 0);
  EXPECT_LE(check.report.productiveRuns, check.report.lineRuns);
}

TEST(GridSolver, CountsThePassesAPictureNeeds) {
  // What the rows settle here feeds the columns and back again: the cells come out a few at a
  // time, over several passes.
  // clang-format off
  const std::vector<std::string> lines = {
      "#..#.",
      "####.",
      "...##",
      ".#..#",
      ".####",
  };
  // clang-format on
  const puzzle::PictureCheck check = puzzle::CheckPicture(PictureFromLines(lines));
  ASSERT_TRUE(check.accepted);
  EXPECT_GE(check.report.passes, 3);
  EXPECT_EQ(static_cast<int>(check.report.settledPerPass.size()), check.report.passes);
  EXPECT_EQ(Sum(check.report.settledPerPass), 25);
  for (int settled : check.report.settledPerPass)
    EXPECT_GT(settled, 0);
}

TEST(GridSolver, StallsOnAPictureWithTwoSolutions) {
  // Both diagonals of a 2x2 grid have the clues [1] [1] / [1] [1].
  const puzzle::PictureCheck check = puzzle::CheckPicture(PictureFromLines({"#.", ".#"}));
  EXPECT_FALSE(check.accepted);
  EXPECT_FALSE(check.report.solved);
  EXPECT_FALSE(check.report.contradiction);
  EXPECT_EQ(check.report.passes, 1);
  EXPECT_EQ(check.report.settledPerPass, std::vector<int>{0});
  ASSERT_TRUE(check.report.stuckLine.has_value());
  EXPECT_EQ(puzzle::LineName(*check.report.stuckLine), "row 1");
  EXPECT_EQ(puzzle::ReportLines(check.report), (std::vector<std::string>{"??", "??"}));
}

TEST(GridSolver, NamesTheFirstOpenLineWhereItStalls) {
  // The full row and column decide the rest but for a 2x2 corner that has two solutions.
  // clang-format off
  const std::vector<std::string> lines = {
      "####",
      "#...",
      "#.#.",
      "#..#",
  };
  // clang-format on
  const puzzle::PictureCheck check = puzzle::CheckPicture(PictureFromLines(lines));
  EXPECT_FALSE(check.accepted);
  EXPECT_FALSE(check.report.solved);
  ASSERT_TRUE(check.report.stuckLine.has_value());
  EXPECT_EQ(puzzle::LineName(*check.report.stuckLine), "row 3");
  EXPECT_EQ(puzzle::ReportLines(check.report),
            (std::vector<std::string>{"####", "#...", "#.??", "#.??"}));
  EXPECT_EQ(check.report.settledPerPass.back(), 0);
}

TEST(GridSolver, ReportsCluesThatCannotAllHold) {
  puzzle::Clues clues;
  clues.columns = 2;
  clues.rows = 2;
  clues.rowClues = {{2}, {0}};
  clues.columnClues = {{0}, {0}};
  const puzzle::SolveReport report = puzzle::SolveGrid(clues);
  EXPECT_TRUE(report.contradiction);
  EXPECT_FALSE(report.solved);
  ASSERT_TRUE(report.stuckLine.has_value());
  // The rows settle first; the first column then has a filled cell its clue does not allow.
  EXPECT_EQ(puzzle::LineName(*report.stuckLine), "column 1");
}

TEST(GridSolver, LineNamesCountFromOne) {
  EXPECT_EQ(puzzle::LineName({true, 0}), "row 1");
  EXPECT_EQ(puzzle::LineName({true, 19}), "row 20");
  EXPECT_EQ(puzzle::LineName({false, 31}), "column 32");
}

}  // namespace
