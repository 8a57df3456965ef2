#include "store/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>

#include "game/game.h"

namespace moza {

namespace {

std::string PathOf(const Game& game, const std::string& fileName) {
  return game.model.appPath + fileName;
}

std::string CannotReadText(const std::string& fileName, int lineNo) {
  return "ファイル ［ " + fileName + " ］ の " + std::to_string(lineNo) +
         " 行目が読めません。\r\r実行不可 ・ 終了します。";
}

std::string CannotOpenText(const std::string& fileName) {
  return "ファイル ［ " + fileName + " ］ を開けません。\r\r実行不可 ・ 終了します。";
}

std::string CannotWriteText(const std::string& fileName) {
  return "ファイル ［ " + fileName + " ］ に書き込めません。\r\r実行不可 ・ 終了します。";
}

bool ParseInt16(const std::string& text, Int16& value) {
  if (text.empty()) return false;
  int parsed = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (*first == '+') return false;
  const auto [end, error] = std::from_chars(first, last, parsed);
  if (error != std::errc() || end != last) return false;
  if (parsed < std::numeric_limits<Int16>::min() || parsed > std::numeric_limits<Int16>::max()) {
    return false;
  }
  value = static_cast<Int16>(parsed);
  return true;
}

bool WriteAll(int fd, const std::string& contents) {
  std::size_t done = 0;
  while (done < contents.size()) {
    const ssize_t n = write(fd, contents.data() + done, contents.size() - done);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool DataFileExists(const Game& game, const std::string& fileName) {
  struct stat info {};
  return stat(PathOf(game, fileName).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

DataFileReader::DataFileReader(Game& game, std::string fileName)
    : game_(game), fileName_(std::move(fileName)) {
  std::ifstream in(PathOf(game_, fileName_), std::ios::binary);
  if (!in) EndWithFileError(game_, CannotOpenText(fileName_));
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) EndWithFileError(game_, CannotOpenText(fileName_));
  contents_ = buffer.str();
}

bool DataFileReader::nextLine(std::string& line) {
  if (atEnd()) return false;
  const std::size_t end = contents_.find('\n', position_);
  const std::size_t stop = end == std::string::npos ? contents_.size() : end;
  line.assign(contents_, position_, stop - position_);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  position_ = end == std::string::npos ? contents_.size() : end + 1;
  ++lineNo_;
  return true;
}

Int16 DataFileReader::readNumber() {
  std::string line;
  if (!nextLine(line)) failAtLine(lineNo_ + 1);
  Int16 value = 0;
  if (!ParseInt16(line, value)) failAtLine(lineNo_);
  return value;
}

std::pair<Int16, Int16> DataFileReader::readNumberPair() {
  std::string line;
  if (!nextLine(line)) failAtLine(lineNo_ + 1);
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

void DataFileReader::failAtLine(int lineNo) {
  EndWithFileError(game_, CannotReadText(fileName_, lineNo));
}

void WriteDataFile(Game& game, const std::string& fileName, const std::string& contents) {
  const std::string target = PathOf(game, fileName);
  const std::string temp = target + ".tmp";
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool ok = fd >= 0;
  if (ok) {
    ok = WriteAll(fd, contents) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
  }
  ok = ok && std::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    std::remove(temp.c_str());
    EndWithFileError(game, CannotWriteText(fileName));
  }
}

void AppendLine(std::string& out, const std::string& line) {
  out += line;
  out += "\r\n";
}

void AppendNumberLine(std::string& out, int value) {
  out += std::to_string(value);
  out += "\r\n";
}

void EndWithFileError(Game& game, const std::string& text) {
  game.host.messageBox(MessageStyle::kCritical, kErrorTitle, text);
  EndProgram(game.host);
}

}  // namespace moza
