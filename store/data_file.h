// Reading and writing the data files in the program folder. A file is read whole before any of
// it is used and written whole through a temporary file in the same folder that replaces the old
// one only once it is complete, so a failure never leaves a half-written file. A file that cannot
// be read as the game writes it ends the program with a message naming the file and the line.
#pragma once

#include <string>
#include <utility>

#include "store/model.h"

namespace moza {

struct Game;

inline constexpr char kStageTableFile[] = "Moza_FD.dat";
inline constexpr char kBuiltinPicturesFile[] = "Moza_PD.dat";
inline constexpr char kCustomPicturesFile[] = "Moza_PD2.dat";
inline constexpr char kBoardsFile[] = "Moza_AD.dat";
inline constexpr char kAnswerTextFile[] = "Moza_PD.txt";

inline constexpr char kErrorTitle[] = "モザリム - エラー";

bool DataFileExists(const Game& game, const std::string& fileName);

class DataFileReader {
 public:
  // Reads the whole file; one that cannot be opened ends the program.
  DataFileReader(Game& game, std::string fileName);

  bool atEnd() const { return position_ >= contents_.size(); }
  int linesRead() const { return lineNo_; }

  // The next line as one decimal 16-bit number.
  Int16 readNumber();
  // The next line as two decimal 16-bit numbers joined by a comma.
  std::pair<Int16, Int16> readNumberPair();
  // The next line as it stands, without its line end.
  std::string readText();

  // Ends the program with the message for the line just read (or the missing line after it).
  [[noreturn]] void failAtLine(int lineNo);

 private:
  bool nextLine(std::string& line);

  Game& game_;
  std::string fileName_;
  std::string contents_;
  std::size_t position_ = 0;
  int lineNo_ = 0;
};

// Replaces the whole file with `contents`; a failure ends the program and leaves the old file.
void WriteDataFile(Game& game, const std::string& fileName, const std::string& contents);

// Appends one line and its CR LF line end.
void AppendLine(std::string& out, const std::string& line);
void AppendNumberLine(std::string& out, int value);

// Shows the critical message and ends the program.
[[noreturn]] void EndWithFileError(Game& game, const std::string& text);

}  // namespace moza
