// Reading picture sources: 20 lines of 32 characters, '#' and '.'.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "puzzle_checker/picture.h"

namespace {

// A valid source: a frame round the edge and one filled cell at row 3, column 5 (from 0).
std::string FrameSource(const std::string& lineEnd = "\n") {
  // Each line is 32 characters plus lineEnd, so with "\n" every row takes 33 bytes; the malformed
  // cases below cut and splice this text at multiples of 33.
  std::string text;
  for (int row = 0; row < puzzle::kPictureRows; ++row) {
    std::string line(puzzle::kPictureColumns, '.');
    line.front() = '#';
    line.back() = '#';
    // Rows 0 and 19 are filled all the way across, and every other row keeps '#' only at columns 0
    // and 31.
    if (row == 0 || row == puzzle::kPictureRows - 1) line.assign(puzzle::kPictureColumns, '#');
    if (row == 3) line[5] = '#';
    text += line + lineEnd;
  }
  return text;
}

TEST(PictureFile, ReadsASource) {
  puzzle::Picture picture;
  std::string error;
  ASSERT_TRUE(puzzle::ParsePictureText(FrameSource(), picture, error)) << error;
  EXPECT_EQ(picture.columns, 32);
  EXPECT_EQ(picture.rows, 20);
  EXPECT_TRUE(picture.Filled(3, 5));
  EXPECT_FALSE(picture.Filled(3, 6));
  EXPECT_FALSE(picture.Filled(4, 5));
  // Row 19, column 31 is the bottom-right corner of the frame, so this checks that the last row
  // and last column are stored.
  EXPECT_TRUE(picture.Filled(19, 31));
  // Row 3 reads '#' at column 0, the extra '#' at column 5, 25 dots for columns 6 to 30, and the
  // frame '#' at column 31, which makes 32 characters.
  EXPECT_EQ(puzzle::PictureLines(picture)[3], "#....#" + std::string(25, '.') + "#");
}

TEST(PictureFile, ToleratesCarriageReturns) {
  puzzle::Picture withLf;
  puzzle::Picture withCrLf;
  std::string error;
  ASSERT_TRUE(puzzle::ParsePictureText(FrameSource(), withLf, error)) << error;
  ASSERT_TRUE(puzzle::ParsePictureText(FrameSource("\r\n"), withCrLf, error)) << error;
  // The parser drops the CR before each LF, so both texts give equal pictures.
  EXPECT_EQ(withLf, withCrLf);
}

TEST(PictureFile, RejectsMalformedSources) {
  const std::string good = FrameSource();
  const std::string line(32, '.');
  struct Case {
    const char* what;
    std::string text;
    std::string error;
  };
  // The offsets follow the 33-byte rows. substr(33) drops row 0, leaving 19 lines. Offset 66
  // starts the third line, so ".." makes it 34 characters. Offset 40 is column 7 of the second
  // line. Errors number lines from 1. The trailing "\n" adds an empty 21st line, and it is
  // reported as a bad line rather than a wrong count.
  const std::vector<Case> cases = {
      {"a row short", good.substr(33), "want 20 lines, found 19"},
      {"a row too many", good + line + "\n", "want 20 lines, found 21"},
      {"empty", "", "want 20 lines, found 0"},
      {"a short line", line.substr(1) + "\n" + good.substr(33),
       "line 1: want 32 characters of '#' and '.'"},
      {"a long line", good.substr(0, 66) + ".." + good.substr(66),
       "line 3: want 32 characters of '#' and '.'"},
      {"a stray character", good.substr(0, 40) + "x" + good.substr(41),
       "line 2: want 32 characters of '#' and '.'"},
      {"no end on the last line", good.substr(0, good.size() - 1), "line 20: no line end"},
      {"a blank line at the end", good + "\n", "line 21: want 32 characters of '#' and '.'"},
  };
  for (const Case& c : cases) {
    puzzle::Picture picture;
    std::string error;
    // The error text must match exactly, not just the failure.
    EXPECT_FALSE(puzzle::ParsePictureText(c.text, picture, error)) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
  }
}

TEST(PictureFile, ReadsFromDiskAndNamesTheFileOnFailure) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "moza_picture_file_test";
  // Removing the folder first clears anything a run that stopped early left behind.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string good = (folder / "good.txt").string();
  const std::string bad = (folder / "bad.txt").string();
  // Binary mode writes the bytes as given, with no line-end translation.
  std::ofstream(good, std::ios::binary) << FrameSource();
  std::ofstream(bad, std::ios::binary) << "#\n";

  puzzle::Picture picture;
  std::string error;
  EXPECT_TRUE(puzzle::ReadPictureFile(good, picture, error)) << error;
  EXPECT_TRUE(picture.Filled(3, 5));
  // The same picture object is reused, and only the result and error are checked after a failed
  // read.
  EXPECT_FALSE(puzzle::ReadPictureFile(bad, picture, error));
  // ReadPictureFile puts the path and ": " in front of the parser's own message.
  EXPECT_EQ(error, bad + ": line 1: want 32 characters of '#' and '.'");
  const std::string missing = (folder / "missing.txt").string();
  EXPECT_FALSE(puzzle::ReadPictureFile(missing, picture, error));
  EXPECT_EQ(error, missing + ": cannot open");
  std::filesystem::remove_all(folder);
}

}  // namespace
