/*
 * Builds and reads the save record's text: a header line, one line per data file with its size and
 * FNV-1a hash in 16 lowercase hex digits, and an end line. Parsing accepts only text that ends in
 * a newline, fits the size limit, carries this header or the earlier one, and names each known
 * data file once. An earlier record's lines are bare names, left uncheckable.
 */
#include "store/save_record.h"

#include <algorithm>
#include <charconv>

#include "store/data_file.h"

namespace moza {

namespace {

// This version's records begin with their own header; an earlier version's with the plain one,
// and name each file without its size and hash.
constexpr char kRecordHeader[] = "Mozarimu save 2";
constexpr char kEarlierRecordHeader[] = "Mozarimu save";
constexpr char kRecordEnd[] = "end";
constexpr int kHashDigits = 16;

// Fills the digits from the right, one nibble per place, so 0x1f becomes fourteen zeros and then
// "1f".
std::string HexOf(std::uint64_t value) {
  std::string text(kHashDigits, '0');
  for (int i = kHashDigits - 1; i >= 0; --i, value >>= 4)
    text[static_cast<std::size_t>(i)] = "0123456789abcdef"[value & 0xf];
  return text;
}

// Reads all of `text` as a number in `base`: no sign, no blank, nothing else.
template <typename Number>
bool ParseWhole(const std::string& text, int base, Number& value) {
  if (text.empty() || text[0] == '+' || text[0] == '-') return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  // The parse must end at the text's end, so "12x" fails rather than reading as 12.
  return error == std::errc() && end == text.data() + text.size();
}

// "<name> <size> <hash in 16 hex digits>".
bool ParseEntry(const std::string& line, RecordedFile& file) {
  const std::size_t first = line.find(' ');
  const std::size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
  if (second == std::string::npos) return false;
  const std::string hash = line.substr(second + 1);
  file.name = line.substr(0, first);
  file.checkable = true;
  // The name is everything before the first space and the hash everything after the second, so a
  // third space lands in the hash and fails it. Rebuilding the hash with HexOf rejects uppercase
  // and any other spelling than the one a save writes.
  return ParseWhole(line.substr(first + 1, second - first - 1), 10, file.size) &&
         file.size <= kLargestNewFile && hash.size() == kHashDigits &&
         ParseWhole(hash, 16, file.hash) && HexOf(file.hash) == hash;
}

}  // namespace

const std::vector<std::string>& SavedFileNames() {
  static const std::vector<std::string> names = {kStageTableFile, kBuiltinPicturesFile,
                                                 kCustomPicturesFile, kBoardsFile, kAnswerTextFile};
  return names;
}

std::string NewFileName(const std::string& name) {
  return name + kNewFileSuffix;
}

std::uint64_t HashOfBytes(const std::string& bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : bytes)
    hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return hash;
}

bool RecordedFile::matches(const std::string& bytes) const {
  return checkable && bytes.size() == size && HashOfBytes(bytes) == hash;
}

std::string SaveRecordText(const std::vector<NewDataFile>& files) {
  std::string text = std::string(kRecordHeader) + "\n";
  for (const NewDataFile& file : files) {
    text += file.name + " " + std::to_string(file.contents.size()) + " " +
            HexOf(HashOfBytes(file.contents)) + "\n";
  }
  return text + kRecordEnd + "\n";
}

bool ParseSaveRecord(const std::string& text, std::vector<RecordedFile>& files) {
  if (text.size() > kLargestSaveRecord) return false;
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  // Text that does not end in a newline leaves start short of its size, which marks a torn write.
  // Three lines are the fewest a record can have: the header, one entry and the end line.
  if (start != text.size() || lines.size() < 3 || lines.back() != kRecordEnd) return false;
  const bool earlier = lines.front() == kEarlierRecordHeader;
  if (!earlier && lines.front() != kRecordHeader) return false;
  std::vector<RecordedFile> listed;
  for (auto line = lines.begin() + 1; line != lines.end() - 1; ++line) {
    RecordedFile file;
    if (earlier) {
      file.name = *line;
    } else if (!ParseEntry(*line, file)) {
      return false;
    }
    listed.push_back(file);
  }
  const std::vector<std::string>& known = SavedFileNames();
  for (const RecordedFile& file : listed) {
    if (std::find(known.begin(), known.end(), file.name) == known.end()) return false;
    const auto same = [&](const RecordedFile& other) { return other.name == file.name; };
    // Counting each name over the whole list rejects a file that is listed twice.
    if (std::count_if(listed.begin(), listed.end(), same) != 1) return false;
  }
  // `files` is set only on success; a rejected record leaves it as it was.
  files = std::move(listed);
  return true;
}

}  // namespace moza
