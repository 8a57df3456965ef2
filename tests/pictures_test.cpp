// The 50 built-in pictures: each one a 32x20 puzzle that line logic alone solves, all different,
// and the stages in order of the effort they take.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "puzzle_checker/grid_solver.h"
#include "puzzle_checker/picture.h"

namespace {

constexpr int kStages = 50;

// The picture sources in stage order, as the build sorts them.
std::vector<std::filesystem::path> ShippedPictureFiles() {
  std::vector<std::filesystem::path> files;
  // Only ".txt" entries in MOZA_PICTURES_DIR count as picture sources.
  for (const auto& entry : std::filesystem::directory_iterator(MOZA_PICTURES_DIR)) {
    if (entry.path().extension() == ".txt") files.push_back(entry.path());
  }
  // Sorting by path gives stage order because names begin with a zero-padded two-digit number,
  // such as "02-" before "10-".
  std::sort(files.begin(), files.end());
  return files;
}

// The stem drops the ".txt", so "07-tree.txt" gives "07-tree".
std::string StageName(const std::filesystem::path& file) {
  return file.stem().string();
}

struct Stage {
  std::string name;
  puzzle::Picture picture;
};

std::vector<Stage> ReadStages() {
  std::vector<Stage> stages;
  for (const std::filesystem::path& file : ShippedPictureFiles()) {
    // A stage is kept even when reading fails, so names still line up with files. The failure is
    // recorded by EXPECT_TRUE, and the picture stays default.
    Stage stage{StageName(file), {}};
    std::string error;
    EXPECT_TRUE(puzzle::ReadPictureFile(file.string(), stage.picture, error)) << error;
    stages.push_back(stage);
  }
  return stages;
}

// Reversing each line flips the picture left to right.
puzzle::Picture Mirrored(const puzzle::Picture& picture) {
  std::vector<std::string> lines = puzzle::PictureLines(picture);
  for (std::string& line : lines)
    std::reverse(line.begin(), line.end());
  return puzzle::PictureFromLines(lines);
}

TEST(ShippedPictures, FiftyStagesNumberedInOrder) {
  const std::vector<std::filesystem::path> files = ShippedPictureFiles();
  ASSERT_EQ(files.size(), static_cast<std::size_t>(kStages));
  for (int i = 0; i < kStages; ++i) {
    const std::string name = StageName(files[i]);
    // The number is padded to two digits: i = 0 gives "01", i = 9 gives "10".
    const std::string number = (i + 1 < 10 ? "0" : "") + std::to_string(i + 1);
    EXPECT_EQ(name.substr(0, 3), number + "-") << name;
    const std::string subject = name.substr(3);
    EXPECT_FALSE(subject.empty()) << name;
    for (char c : subject) {
      // The cast to unsigned char keeps std::islower away from negative char values. Only
      // lowercase letters and '-' may follow the number.
      EXPECT_TRUE(std::islower(static_cast<unsigned char>(c)) || c == '-') << name;
    }
  }
}

TEST(ShippedPictures, AllDifferent) {
  const std::vector<Stage> stages = ReadStages();
  for (std::size_t i = 0; i < stages.size(); ++i) {
    for (std::size_t j = i + 1; j < stages.size(); ++j) {
      // Each unordered pair is checked once, which is 1225 pairs for 50 stages. Mirroring twice
      // gives back the picture, so checking one direction of the flip covers the other.
      EXPECT_NE(stages[i].picture, stages[j].picture)
          << stages[i].name << " and " << stages[j].name;
      EXPECT_NE(Mirrored(stages[i].picture), stages[j].picture)
          << stages[i].name << " mirrored is " << stages[j].name;
    }
  }
}

TEST(ShippedPictures, StagesGetNoEasierAsTheyGo) {
  const std::vector<Stage> stages = ReadStages();
  ASSERT_FALSE(stages.empty());
  // Each stage is compared only with the one before it. Equal effort passes, and only a stage that
  // LessEffort ranks below its predecessor fails.
  puzzle::SolveReport previous = puzzle::CheckPicture(stages.front().picture).report;
  for (std::size_t i = 1; i < stages.size(); ++i) {
    const puzzle::SolveReport report = puzzle::CheckPicture(stages[i].picture).report;
    EXPECT_FALSE(puzzle::LessEffort(report, previous))
        << stages[i].name << " (" << report.passes << " passes, " << report.productiveRuns
        << " useful runs) is easier than " << stages[i - 1].name << " (" << previous.passes
        << " passes, " << previous.productiveRuns << " useful runs)";
    previous = report;
  }
}

// One test per stage, so a failure names the stage right away.
class EachStage : public testing::TestWithParam<std::filesystem::path> {};

TEST_P(EachStage, IsA32By20PuzzleThatLineLogicSolves) {
  const std::string name = StageName(GetParam());
  puzzle::Picture picture;
  std::string error;
  ASSERT_TRUE(puzzle::ReadPictureFile(GetParam().string(), picture, error)) << error;
  ASSERT_EQ(picture.columns, 32);
  ASSERT_EQ(picture.rows, 20);

  const puzzle::PictureCheck check = puzzle::CheckPicture(picture);
  std::string why = "solved to a different picture";
  // A contradiction takes precedence. A stall means the solver neither finished nor hit a
  // contradiction. Otherwise the default message stands: the grid was solved, but not into this
  // picture.
  if (check.report.contradiction) why = "the clues contradict each other";
  if (!check.report.solved && !check.report.contradiction) why = "line logic stalls";
  // stuckLine is optional and is named only when the report has one.
  if (check.report.stuckLine) why += " at " + puzzle::LineName(*check.report.stuckLine);
  std::string grid;
  // Each report line is indented under the message so the grid shows up in the failure output.
  for (const std::string& line : puzzle::ReportLines(check.report))
    grid += "\n  " + line;
  EXPECT_TRUE(check.accepted) << "stage " << name << ": " << why << grid;
}

TEST_P(EachStage, FillsTheCanvasLikeAPicture) {
  // Neither a dot nor a slab: the drawing spans most of the grid and leaves room to read it.
  const std::string name = StageName(GetParam());
  puzzle::Picture picture;
  std::string error;
  ASSERT_TRUE(puzzle::ReadPictureFile(GetParam().string(), picture, error)) << error;
  int filled = 0;
  // The bounds start out inverted (top = rows, bottom = -1), so the first filled cell sets both.
  // An empty picture gives a height of -1 - 20 + 1 = -20 and fails.
  int top = picture.rows;
  int bottom = -1;
  int left = picture.columns;
  int right = -1;
  for (int row = 0; row < picture.rows; ++row) {
    for (int column = 0; column < picture.columns; ++column) {
      if (!picture.Filled(row, column)) continue;
      ++filled;
      top = std::min(top, row);
      bottom = std::max(bottom, row);
      left = std::min(left, column);
      right = std::max(right, column);
    }
  }
  // The drawing must span at least 14 of the 20 rows and 16 of the 32 columns.
  EXPECT_GE(bottom - top + 1, 14) << name << " is too short";
  EXPECT_GE(right - left + 1, 16) << name << " is too narrow";
  // 640 is 32 × 20 cells, so between 160 and 480 cells must be filled.
  EXPECT_GE(filled, 640 / 4) << name << " is too sparse";
  EXPECT_LE(filled, 640 * 3 / 4) << name << " is too dense";
}

INSTANTIATE_TEST_SUITE_P(Shipped, EachStage, testing::ValuesIn(ShippedPictureFiles()),
                         [](const testing::TestParamInfo<std::filesystem::path>& param) {
                           std::string name = StageName(param.param);
                           // Test names may hold only letters, digits and underscores, so
                           // "01-name" becomes "01_name".
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
