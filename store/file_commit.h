// Putting the data files of one save in place together: whatever instant the program dies, the
// disk fails or fills, the folder holds the files as they were before the save or as they are
// after it.
//
// A save goes in three steps:
//   1. each new file is written and synced beside its old one, as "<name>.tmp", and the folder is
//      synced so that their names are on disk;
//   2. a small save record naming them is written and synced, then the folder: this is the point
//      of no return;
//   3. each new file is renamed over its old one, the folder is synced and the record removed.
// At start-up a whole record is finished (the renames done), a torn one is undone, and new files
// with no record are removed. Start-up changes nothing when it cannot read what is there: a later
// start that can read it finishes the save. Temporary files and the record are created
// exclusively and never through a link.
#pragma once

#include <cerrno>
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
// commit, or of finishing one at start-up, counted from 1; at step `atStep` the call fails with
// `error`, or the writer stops dead before it, as if the program had been killed there.
struct CommitFault {
  enum class Kind { kNone, kFail, kStopDead };
  Kind kind = Kind::kNone;
  int atStep = 0;
  int error = ENOSPC;
  int stepsTaken = 0;  // how many steps the last commit went through
  // When set, each step of the last commit as "call name": the name without its folder, "folder"
  // for the folder itself, nothing for a call on an open file.
  bool traceSteps = false;
  std::vector<std::string> trace;

  static CommitFault At(Kind kind, int step, int error = ENOSPC) {
    CommitFault fault;
    fault.kind = kind;
    fault.atStep = step;
    fault.error = error;
    return fault;
  }
};

// Thrown where a kStopDead fault stops the writer: nothing after it runs, no file is tidied.
struct CommitStoppedDead {};

// The outcome of a commit or of finishing one at start-up: ok, or the file that failed (a data
// file, a new file or the save record, without folder) and whether it could not be read (looked
// at, opened or read) or could not be written (created, replaced or removed).
struct CommitResult {
  enum class Failure { kNone, kCannotRead, kCannotWrite };
  Failure failure = Failure::kNone;
  std::string failedFile;
  bool ok() const { return failure == Failure::kNone; }
};

// Writes `files` into `folder` (ending in "/") all together or not at all. A file that exists
// must be a plain file that the player may write and, in a folder with the sticky bit, may
// replace; a replaced file keeps its mode. On a failure before the record is complete, every new
// file is removed and the old ones stay as they were. After it, a failure to put a file in place
// names that file and the next start finishes the save; once every file is in place the save has
// succeeded, and a record that cannot be removed is left for the next start or save to tidy.
CommitResult CommitDataFiles(const std::string& folder, const std::vector<NewDataFile>& files,
                             CommitFault& fault);

// Finishes a save that a whole record names, undoes one whose record is torn, and clears the
// names of the new files and of the record. Run at start-up, before any data file is read.
CommitResult FinishInterruptedCommit(const std::string& folder, CommitFault& fault);

}  // namespace moza
