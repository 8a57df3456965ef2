// Reading and writing the data files in the program folder. A file is read whole before any of
// it is used, and never beyond the largest size the game writes. Files are written whole, and the
// files of one save are put in place together (store/file_commit.h), so a failure never leaves a
// half-written file or a mix of old and new files. A file that cannot be read as the game writes
// it ends the program with a message naming the file and the line.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "store/file_commit.h"
#include "store/model.h"

namespace moza {

struct Game;

inline constexpr char kStageTableFile[] = "Moza_FD.dat";
inline constexpr char kBuiltinPicturesFile[] = "Moza_PD.dat";
inline constexpr char kCustomPicturesFile[] = "Moza_PD2.dat";
inline constexpr char kBoardsFile[] = "Moza_AD.dat";
inline constexpr char kAnswerTextFile[] = "Moza_PD.txt";

// The data files a start cannot go without, in the order start-up looks for them: the first one
// missing is the one named.
inline constexpr const char* kRequiredDataFiles[] = {kStageTableFile, kBuiltinPicturesFile,
                                                     kBoardsFile};

inline constexpr char kErrorTitle[] = "モザリム - エラー";

bool DataFileExists(const Game& game, const std::string& fileName);

// The files of the save under way: gathered by the writers between BeginSave and CommitSave.
struct PendingSave {
  bool gathering = false;
  std::vector<NewDataFile> files;
};

class DataFileReader {
 public:
  // Reads the file, through the game's file layer, up to the largest size the game writes of it;
  // one that cannot be opened ends the program.
  DataFileReader(Game& game, std::string fileName);

  bool atEnd() const { return position_ >= contents_.size() && !cut_; }
  int linesRead() const { return lineNo_; }

  // The next line as one decimal 16-bit number.
  Int16 readNumber();
  // The next line as two decimal 16-bit numbers joined by a comma.
  std::pair<Int16, Int16> readNumberPair();
  // The next line as it stands, without its line end.
  std::string readText();

  // For readers that stop before the end: a file longer than the game ever writes is refused at
  // the line where it passes that length.
  void finish();

  // Ends the program with the message for the line just read (or the missing line after it).
  [[noreturn]] void failAtLine(int lineNo);

 private:
  bool nextLine(std::string& line);

  Game& game_;
  std::string fileName_;
  std::string contents_;  // the file, or as much of it as the game could have written
  bool cut_ = false;      // the file goes on beyond contents_
  std::size_t position_ = 0;
  int lineNo_ = 0;
};

// The largest file of this name that the game writes, in bytes; 0 for a name the game never
// reads.
std::size_t LargestDataFileSize(const std::string& fileName);

// Replaces the whole file with `contents`, or, while a save gathers its files, adds it to that
// save. A failure ends the program and leaves the old files.
void WriteDataFile(Game& game, const std::string& fileName, const std::string& contents);

// Starts a save of several files: the writers gather them until CommitSave puts them all in
// place together.
void BeginSave(Game& game);
// Puts the gathered files in place all together; a failure ends the program with a message that
// names the file that failed, the old files kept or the save left for the next start to finish.
void CommitSave(Game& game);
// Ends a save that writes nothing after all: whatever was gathered is dropped.
void DropSave(Game& game);

// Finishes or undoes a save that an earlier run left half done and clears the names a save writes
// to. Whatever cannot be looked at, read or removed ends the program with a message naming it,
// before anything is changed that a later start could not take up.
void FinishInterruptedSave(Game& game);

// Appends one line and its CR LF line end.
void AppendLine(std::string& out, const std::string& line);
void AppendNumberLine(std::string& out, int value);

// The failure messages for a file that cannot be opened (or looked at, or read), for one that
// cannot be written, and for one that is not there.
std::string CannotOpenText(const std::string& fileName);
std::string CannotWriteText(const std::string& fileName);
std::string MissingFileText(const std::string& fileName);

// Tells the title that another part of a data file has been read.
void ReportPartLoaded(Game& game);

// Shows the critical message and ends the program with a failure status.
[[noreturn]] void EndWithFileError(Game& game, const std::string& text);

}  // namespace moza
