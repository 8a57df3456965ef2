/*
 * Reads and writes the game's data files in the program folder. DataFileReader reads a file whole
 * up front, capped by LargestDataFileSize, and hands it out line by line, ending the program on
 * the first line that breaks the format. Writers build text with AppendLine and AppendNumberLine
 * and pass it to WriteDataFile, which either joins the save that BeginSave opened or makes a
 * one-file save; CommitSave hands the gathered files to CommitDataFiles.
 */
#include "store/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <limits>

#include "game/game.h"
#include "store/file_calls.h"
#include "store/save_recovery.h"

namespace moza {

namespace {

std::string PathOf(const Game& game, const std::string& fileName) {
  return game.model.appPath + fileName;
}

std::string CannotReadText(const std::string& fileName, int lineNo) {
  return "ファイル ［ " + fileName + " ］ の " + std::to_string(lineNo) +
         " 行目が読めません。\r\r実行不可 ・ 終了します。";
}

bool ParseInt16(const std::string& text, Int16& value) {
  if (text.empty()) return false;
  int parsed = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (*first == '+') return false;
  // A minus sign is taken; anything after the digits, such as a trailing space, leaves end short
  // of last and is refused, and "40000" parses as an int but fails the 16-bit range.
  const auto [end, error] = std::from_chars(first, last, parsed);
  if (error != std::errc() || end != last) return false;
  if (parsed < std::numeric_limits<Int16>::min() || parsed > std::numeric_limits<Int16>::max()) {
    return false;
  }
  value = static_cast<Int16>(parsed);
  return true;
}

// The longest lines the game writes: a 16-bit value, and two joined by a comma, with CR LF.
constexpr std::size_t kLongestValueLine = 8;        // "-32768"
constexpr std::size_t kLongestStageTableLine = 15;  // "-32768,-32768"
constexpr std::size_t kGridRecordLines = 661;

void EndOnFailure(Game& game, const CommitResult& result) {
  // Every failure ends the program with the message that names the failed file; only kNone
  // returns.
  switch (result.failure) {
    case CommitResult::Failure::kNone:
      return;
    case CommitResult::Failure::kCannotRead:
      EndWithFileError(game, CannotOpenText(result.failedFile));
    case CommitResult::Failure::kCannotWrite:
      EndWithFileError(game, CannotWriteText(result.failedFile));
    case CommitResult::Failure::kMissing:
      EndWithFileError(game, MissingFileText(result.failedFile));
  }
}

}  // namespace

std::string CannotOpenText(const std::string& fileName) {
  return "ファイル ［ " + fileName + " ］ を開けません。\r\r実行不可 ・ 終了します。";
}

std::string MissingFileText(const std::string& fileName) {
  return "ファイル ［ " + fileName + " ］ がありません。\r\r実行不可 ・ 終了します。";
}

std::string CannotWriteText(const std::string& fileName) {
  return "ファイル ［ " + fileName + " ］ に書き込めません。\r\r実行不可 ・ 終了します。";
}

std::size_t LargestDataFileSize(const std::string& fileName) {
  // One grid record is 661 lines of at most 8 bytes, so 5288 bytes.
  const std::size_t record = kGridRecordLines * kLongestValueLine;
  if (fileName == kStageTableFile) return (kStages + 1) * kLongestStageTableLine;
  if (fileName == kBuiltinPicturesFile) return kBuiltinStages * record;
  if (fileName == kCustomPicturesFile) return (kCustomStages + 1) * record;  // the spare too
  if (fileName == kBoardsFile) return (kStages + 1) * record;                // the spare board too
  return 0;
}

bool DataFileExists(const Game& game, const std::string& fileName) {
  struct stat info {};
  return game.files.stat(PathOf(game, fileName), info) == 0 && S_ISREG(info.st_mode);
}

DataFileReader::DataFileReader(Game& game, std::string fileName)
    : game_(game), fileName_(std::move(fileName)) {
  FileSystem& files = game_.files;
  const int fd = files.open(PathOf(game_, fileName_), O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) EndWithFileError(game_, CannotOpenText(fileName_));
  const bool ok = ReadUpTo(files, fd, LargestDataFileSize(fileName_), contents_, cut_);
  files.close(fd);
  // A read error ends the program with the same cannot-open message as a failed open.
  if (!ok) EndWithFileError(game_, CannotOpenText(fileName_));
}

bool DataFileReader::nextLine(std::string& line) {
  if (atEnd()) return false;
  const std::size_t end = contents_.find('\n', position_);
  // A line that runs past the largest file the game writes is not the game's.
  if (end == std::string::npos && cut_) failAtLine(lineNo_ + 1);
  const std::size_t stop = end == std::string::npos ? contents_.size() : end;
  line.assign(contents_, position_, stop - position_);
  // Only one CR before the LF is removed, matching the CR LF that AppendLine writes.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  position_ = end == std::string::npos ? contents_.size() : end + 1;
  ++lineNo_;
  return true;
}

Int16 DataFileReader::readNumber() {
  std::string line;
  // A missing line is reported by the number it would have had, a bad one by its own number,
  // already counted.
  if (!nextLine(line)) failAtLine(lineNo_ + 1);
  Int16 value = 0;
  if (!ParseInt16(line, value)) failAtLine(lineNo_);
  return value;
}

std::pair<Int16, Int16> DataFileReader::readNumberPair() {
  std::string line;
  if (!nextLine(line)) failAtLine(lineNo_ + 1);
  // The split is at the first comma: "3,4,5" leaves "4,5" for the second number, which then fails.
  const std::size_t comma = line.find(',');
  Int16 first = 0;
  Int16 second = 0;
  if (comma == std::string::npos || !ParseInt16(line.substr(0, comma), first) ||
      !ParseInt16(line.substr(comma + 1), second)) {
    failAtLine(lineNo_);
  }
  return {first, second};
}

std::string DataFileReader::readText() {
  std::string line;
  if (!nextLine(line)) failAtLine(lineNo_ + 1);
  return line;
}

void DataFileReader::finish() {
  // A file within the limit passes, whatever lines stay unread.
  if (!cut_) return;
  const auto rest =
      std::count(contents_.begin() + static_cast<long>(position_), contents_.end(), '\n');
  failAtLine(lineNo_ + 1 + static_cast<int>(rest));
}

void DataFileReader::failAtLine(int lineNo) {
  EndWithFileError(game_, CannotReadText(fileName_, lineNo));
}

void WriteDataFile(Game& game, const std::string& fileName, const std::string& contents) {
  PendingSave& save = game.save;
  // While gathering, a second write of the same name replaces the first, so the save holds one
  // entry per name.
  if (save.gathering) {
    const auto same = std::find_if(save.files.begin(), save.files.end(),
                                   [&](const NewDataFile& file) { return file.name == fileName; });
    if (same != save.files.end()) {
      same->contents = contents;
    } else {
      save.files.push_back(NewDataFile{fileName, contents});
    }
    return;
  }
  BeginSave(game);
  save.files.push_back(NewDataFile{fileName, contents});
  CommitSave(game);
}

void BeginSave(Game& game) {
  game.save.gathering = true;
  game.save.files.clear();
}

void CommitSave(Game& game) {
  PendingSave& save = game.save;
  std::vector<NewDataFile> files;
  // The list is taken out and gathering ended before the commit, so the pending save is already
  // empty when a failure ends the program.
  files.swap(save.files);
  save.gathering = false;
  EndOnFailure(game, CommitDataFiles(game.files, game.model.appPath, files));
}

void DropSave(Game& game) {
  game.save.files.clear();
  game.save.gathering = false;
}

void FinishInterruptedSave(Game& game) {
  EndOnFailure(game, FinishInterruptedSave(game.files, game.model.appPath));
}

void AppendLine(std::string& out, const std::string& line) {
  out += line;
  out += "\r\n";
}

void AppendNumberLine(std::string& out, int value) {
  out += std::to_string(value);
  out += "\r\n";
}

void ReportPartLoaded(Game& game) {
  // With no listener set, the report is dropped.
  if (game.storeReports.partLoaded) game.storeReports.partLoaded();
}

void EndWithFileError(Game& game, const std::string& text) {
  game.host.messageBox(MessageStyle::kCritical, kErrorTitle, text);
  EndProgramOnError(game.host);
}

}  // namespace moza
