#include "store/save_record.h"

#include <algorithm>

#include "store/data_file.h"

namespace moza {

namespace {

constexpr char kRecordHeader[] = "Mozarimu save";
constexpr char kRecordEnd[] = "end";

}  // namespace

const std::vector<std::string>& SavedFileNames() {
  static const std::vector<std::string> names = {kStageTableFile, kBuiltinPicturesFile,
                                                 kCustomPicturesFile, kBoardsFile, kAnswerTextFile};
  return names;
}

std::string NewFileName(const std::string& name) {
  return name + kNewFileSuffix;
}

std::string SaveRecordText(const std::vector<NewDataFile>& files) {
  std::string text = std::string(kRecordHeader) + "\n";
  for (const NewDataFile& file : files)
    text += file.name + "\n";
  return text + kRecordEnd + "\n";
}

bool ParseSaveRecord(const std::string& text, std::vector<std::string>& names) {
  if (text.size() > kLargestSaveRecord) return false;
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  if (start != text.size() || lines.size() < 3) return false;
  if (lines.front() != kRecordHeader || lines.back() != kRecordEnd) return false;
  std::vector<std::string> listed(lines.begin() + 1, lines.end() - 1);
  const std::vector<std::string>& known = SavedFileNames();
  for (std::size_t i = 0; i < listed.size(); ++i) {
    if (std::find(known.begin(), known.end(), listed[i]) == known.end()) return false;
    if (std::count(listed.begin(), listed.end(), listed[i]) != 1) return false;
  }
  names = std::move(listed);
  return true;
}

}  // namespace moza
