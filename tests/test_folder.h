// A temporary program folder with data files, removed at the end of the test.
#pragma once

#include <string>

namespace moza {

class TestFolder {
 public:
  TestFolder();
  ~TestFolder();
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  const std::string& path() const { return path_; }  // ends in "/"
  void write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;
  void remove(const std::string& name) const;
  // The names of the files in the folder, sorted.
  std::string listing() const;

 private:
  std::string path_;
};

// Data file texts as the game writes them (CR LF line ends).
std::string StageTableText(int rows, int clearedRows);
std::string GridRecordText(const int cells[20][32]);
// n grid records whose cells are all `value`, spare values 0.
std::string UniformRecordsText(int n, int value);

}  // namespace moza
