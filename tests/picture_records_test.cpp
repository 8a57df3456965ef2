// The built-in pictures file: its byte layout, and build_pictures writing it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "puzzle_checker/picture.h"
#include "puzzle_checker/picture_records.h"
#include "test_folder.h"

namespace {

// A 32x20 picture with a filled cell wherever (row * 7 + column * 3 + seed) % 5 == 0.
puzzle::Picture PatternPicture(int seed) {
  std::vector<std::string> lines;
  for (int row = 0; row < puzzle::kPictureRows; ++row) {
    std::string line;
    for (int column = 0; column < puzzle::kPictureColumns; ++column) {
      line += (row * 7 + column * 3 + seed) % 5 == 0 ? '#' : '.';
    }
    lines.push_back(line);
  }
  return puzzle::PictureFromLines(lines);
}

std::string SourceText(const puzzle::Picture& picture) {
  std::string text;
  for (const std::string& line : puzzle::PictureLines(picture))
    text += line + "\n";
  return text;
}

// The file's lines, each without its CR LF; fails the test if any line ends otherwise.
std::vector<std::string> CrLfLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "bytes after the last CR LF: " << bytes.substr(start);
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(PictureRecords, LayOutEachPictureIn661CrLfLines) {
  const std::vector<puzzle::Picture> pictures = {PatternPicture(0), PatternPicture(2)};
  const std::string bytes = puzzle::EncodePictureRecords(pictures);
  EXPECT_EQ(puzzle::kValuesPerRecord, 661);
  EXPECT_EQ(bytes.size(), 2u * 661u * 3u);  // a digit and CR LF per value

  const std::vector<std::string> values = CrLfLines(bytes);
  ASSERT_EQ(values.size(), 2u * 661u);
  for (std::size_t p = 0; p < pictures.size(); ++p) {
    const std::size_t record = p * 661;
    for (int row = 0; row < 20; ++row) {
      for (int column = 0; column < 32; ++column) {
        const std::string want = pictures[p].Filled(row, column) ? "1" : "0";
        ASSERT_EQ(values[record + row * 33 + column], want)
            << "picture " << p << " row " << row << " column " << column;
      }
      EXPECT_EQ(values[record + row * 33 + 32], "0") << "spare after row " << row;
    }
    EXPECT_EQ(values[record + 660], "0") << "spare at the end of picture " << p;
  }
}

TEST(PictureRecords, ExactBytesOfARecordStart) {
  // Row 0 of PatternPicture(0) is filled at columns 0, 5, 10, ...: "1 0 0 0 0 1 ...".
  const std::string bytes = puzzle::EncodePictureRecords({PatternPicture(0)});
  EXPECT_EQ(bytes.substr(0, 18), std::string("1\r\n0\r\n0\r\n0\r\n0\r\n1\r\n"));
  // Column 31 of row 0 is blank, then the row's spare value, then row 1 column 0 (blank).
  EXPECT_EQ(bytes.substr(31 * 3, 9), std::string("0\r\n0\r\n0\r\n"));
  EXPECT_EQ(bytes.substr(bytes.size() - 3), std::string("0\r\n"));
  EXPECT_EQ(puzzle::EncodePictureRecords({}), "");
}

class BuildPictures : public testing::Test {
 protected:
  // Each test gets a folder of its own: ctest runs them side by side.
  void SetUp() override { folder_ = std::filesystem::path(scratch_.path()); }

  std::string Write(const std::string& name, const std::string& text) {
    const std::filesystem::path path = folder_ / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }

  // The program runs through the shell; the test's own paths hold no quote.
  static int Run(const std::vector<std::string>& args) {
    std::string command = "'" BUILD_PICTURES_PATH "'";
    for (const std::string& arg : args)
      command += " '" + arg + "'";
    command += " 2>/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  moza::TestFolder scratch_;
  std::filesystem::path folder_;
};

TEST_F(BuildPictures, WritesTheSourcesInTheOrderGiven) {
  const puzzle::Picture first = PatternPicture(1);
  const puzzle::Picture second = PatternPicture(4);
  const std::string a = Write("a.txt", SourceText(first));
  const std::string b = Write("b.txt", SourceText(second));
  const std::string out = (folder_ / "out.dat").string();
  ASSERT_EQ(Run({out, b, a}), 0);
  EXPECT_EQ(ReadBytes(out), puzzle::EncodePictureRecords({second, first}));
  EXPECT_FALSE(std::filesystem::exists(out + ".tmp"));
}

TEST_F(BuildPictures, KeepsTheOldFileWhenASourceIsBad) {
  const std::string good = Write("good.txt", SourceText(PatternPicture(0)));
  const std::string bad = Write("bad.txt", "#.#\n");
  const std::string out = Write("out.dat", "old contents");
  EXPECT_EQ(Run({out, good, bad}), 1);
  EXPECT_EQ(ReadBytes(out), "old contents");
  EXPECT_EQ(Run({}), 2);
}

}  // namespace
