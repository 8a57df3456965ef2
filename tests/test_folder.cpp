/*
 * Creates a unique temporary folder per fixture with mkdtemp, and reads, writes, lists and removes
 * files in it by name; the destructor deletes the whole tree. The free functions build data-file
 * text in the game's format. Stage table lines are "n,cleared". Grid records are 661 CR LF lines:
 * 20 rows of 32 cells, each row followed by a 0, then one final 0.
 */
#include "test_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace moza {

TestFolder::TestFolder() {
  // mkdtemp replaces the trailing XXXXXX in place, so the string is passed as a writable buffer.
  std::string pattern = (std::filesystem::temp_directory_path() / "mozarimu-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  // Since path_ ends in "/", callers join names to it by plain concatenation.
  path_ = pattern + "/";
}

TestFolder::~TestFolder() {
  std::error_code ignored;
  // Owner permissions are added back first, so that remove_all can go through a folder a test made
  // read-only. The error_code overloads keep the destructor from throwing.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void TestFolder::write(const std::string& name, const std::string& bytes) const {
  // trunc replaces any earlier content, and binary keeps the CR LF bytes as they are.
  std::ofstream out(path_ + name, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string TestFolder::read(const std::string& name) const {
  // A missing file reads as an empty string.
  std::ifstream in(path_ + name, std::ios::binary);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

bool TestFolder::exists(const std::string& name) const {
  return std::filesystem::exists(path_ + name);
}

void TestFolder::remove(const std::string& name) const {
  std::filesystem::remove(path_ + name);
}

std::string TestFolder::listing() const {
  // The set sorts the names, since directory iteration order is unspecified.
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    names.insert(entry.path().filename().string());
  }
  std::string out;
  for (const std::string& name : names)
    out += name + "\n";
  return out;
}

std::string StageTableText(int rows, int clearedRows) {
  std::string out;
  for (int i = 1; i <= rows; ++i) {
    // Stage i is cleared when i <= clearedRows, so StageTableText(3, 1) is
    // "1,1\r\n2,0\r\n3,0\r\n".
    out += std::to_string(i) + "," + (i <= clearedRows ? "1" : "0") + "\r\n";
  }
  return out;
}

std::string GridRecordText(const int cells[20][32]) {
  std::string out;
  for (int r = 0; r < 20; ++r) {
    for (int c = 0; c < 32; ++c)
      out += std::to_string(cells[r][c]) + "\r\n";
    // The 33rd value of each row is the spare column, written as 0.
    out += "0\r\n";
  }
  // The spare cell closes the record, for 20 * 33 + 1 = 661 lines.
  out += "0\r\n";
  return out;
}

std::string UniformRecordsText(int n, int value) {
  int cells[20][32];
  for (auto& row : cells) {
    for (int& cell : row)
      cell = value;
  }
  std::string out;
  for (int k = 0; k < n; ++k)
    out += GridRecordText(cells);
  return out;
}

}  // namespace moza
