// Putting the data files of one save in place together: whatever instant the program dies or the
// disk fills, the folder holds the files as they were before the save or as they are after it.
//
// A save goes in three steps:
//   1. each new file is written and synced beside its old one, as "<name>.tmp";
//   2. a small save record naming them is written and synced: this is the point of no return;
//   3. each new file is renamed over its old one, the folder is synced and the record removed.
// At start-up a record left behind is finished (the renames done), and new files with no record
// are removed. Temporary files and the record are created exclusively and never through a link.
#pragma once

#include <string>
#include <vector>

namespace moza {

// The save record's name in the program folder; it exists only while a save is under way.
inline constexpr char kSaveRecordFile[] = ".Mozarimu.save";
inline constexpr char kNewFileSuffix[] = ".tmp";

struct NewDataFile {
  std::string name;  // a data file name, without folder
  std::string contents;
};

// A fault a test puts into the file writer on purpose. Steps are the file system calls of one
// commit, counted from 1; at step `atStep` the call fails as on a full disk, or the writer stops
// dead before it, as if the program had been killed there.
struct CommitFault {
  enum class Kind { kNone, kFail, kStopDead };
  Kind kind = Kind::kNone;
  int atStep = 0;
  int stepsTaken = 0;  // how many steps the last commit went through
};

// Thrown where a kStopDead fault stops the writer: nothing after it runs, no file is tidied.
struct CommitStoppedDead {};

// The outcome of a commit or of finishing one at start-up: empty when all went well, else the
// data file that could not be written.
struct CommitResult {
  bool ok = true;
  std::string failedFile;
};

// Writes `files` into `folder` (ending in "/") all together or not at all. A file that exists
// must be a plain file that may be written; a replaced file keeps its mode. On a failure before
// the record is complete, every new file is removed and the old ones stay as they were; after it,
// the next start finishes the save.
CommitResult CommitDataFiles(const std::string& folder, const std::vector<NewDataFile>& files,
                             CommitFault& fault);

// Finishes a save that a record names, or removes the new files of one that never reached its
// record. Run at start-up, before any data file is read.
CommitResult FinishInterruptedCommit(const std::string& folder);

}  // namespace moza
