// Clues: the run lengths of each row and column of a picture.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "puzzle_checker/clues.h"
#include "puzzle_checker/picture.h"

namespace {

// Each character becomes one cell, and only '#' is filled, so "##.#" gives true, true, false, true
// and "" gives an empty line.
std::vector<bool> LineFromText(const std::string& text) {
  std::vector<bool> line;
  for (char c : text)
    line.push_back(c == '#');
  return line;
}

// A line with no filled cell gives the clue {0}, and that includes the empty line. Any other line
// gives one length per run in order, so ".##..###." gives 2 then 3.
TEST(Clues, RunLengthsOfALine) {
  const std::vector<std::pair<std::string, puzzle::Clue>> cases = {
      {"", {0}},        {"......", {0}},       {"#", {1}},           {"########", {8}},
      {"##.#", {2, 1}}, {".##..###.", {2, 3}}, {"#.#.#", {1, 1, 1}},
  };
  for (const auto& [text, clue] : cases)
    EXPECT_EQ(puzzle::LineClue(LineFromText(text)), clue) << text;
}

TEST(Clues, RowsAndColumnsOfAPicture) {
  // clang-format off
  const puzzle::Picture picture = puzzle::PictureFromLines({
      "##.#",
      "....",
      "###.",
  });
  // clang-format on
  const puzzle::Clues clues = puzzle::PictureClues(picture);
  EXPECT_EQ(clues.columns, 4);
  EXPECT_EQ(clues.rows, 3);
  // Row 1, "....", has no run and so gets {0}. Column 0 reads '#', '.', '#' and gives {1, 1},
  // while column 2 reads '.', '.', '#' and gives {1}.
  EXPECT_EQ(clues.rowClues, (std::vector<puzzle::Clue>{{2, 1}, {0}, {3}}));
  EXPECT_EQ(clues.columnClues, (std::vector<puzzle::Clue>{{1, 1}, {1, 1}, {1}, {1}}));
}

}  // namespace
