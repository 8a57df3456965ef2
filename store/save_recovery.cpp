// Whatever start-up cannot look at, read or remove stops it before anything changes that would
// make the files disagree: a later start that can read it takes up the save where it was.
#include "store/save_recovery.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <vector>

#include "store/file_calls.h"
#include "store/save_record.h"

namespace moza {

namespace {

using Failure = CommitResult::Failure;

// What stands at the record's name.
enum class RecordState {
  kNone,        // nothing, or something no save ever writes there (a folder, a link, ...)
  kWhole,       // a record read to its end, naming data files only
  kTorn,        // a record read to its end that is cut short or names anything else
  kUnreadable,  // could not be looked at or read
};

// Reads the record, up to the largest a save writes.
RecordState ReadRecord(FileSystem& fs, const std::string& path, std::vector<std::string>& names) {
  struct stat info {};
  if (fs.lstat(path, info) != 0) {
    return errno == ENOENT ? RecordState::kNone : RecordState::kUnreadable;
  }
  if (!S_ISREG(info.st_mode)) return RecordState::kNone;
  const int fd = fs.open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
  if (fd < 0) return errno == ENOENT ? RecordState::kNone : RecordState::kUnreadable;
  std::string text;
  bool cut = false;
  const bool read = ReadUpTo(fs, fd, kLargestSaveRecord, text, cut);
  fs.close(fd);  // read only: a failed close loses nothing
  if (!read) return RecordState::kUnreadable;
  return !cut && ParseSaveRecord(text, names) ? RecordState::kWhole : RecordState::kTorn;
}

// What stands at a new file's name.
enum class NewFileState { kGone, kPlain, kOther, kUnreadable };

NewFileState LookAtNewFile(FileSystem& fs, const std::string& path) {
  struct stat info {};
  if (fs.lstat(path, info) != 0) {
    return errno == ENOENT ? NewFileState::kGone : NewFileState::kUnreadable;
  }
  return S_ISREG(info.st_mode) ? NewFileState::kPlain : NewFileState::kOther;
}

// Clears the name of a new file or of the record.
CommitResult Clear(FileSystem& fs, const std::string& folder, const std::string& name) {
  switch (RemoveEntry(fs, folder + name)) {
    case Removal::kDone:
      return {};
    case Removal::kCannotLook:
      return CommitResult{Failure::kCannotRead, name};
    case Removal::kCannotRemove:
      break;
  }
  return CommitResult{Failure::kCannotWrite, name};
}

// Puts in place every new file that a whole record names and that is still there, and syncs the
// folder. Every new file is looked at before the first rename: one that cannot be looked at, or
// anything but a plain file, stops start-up with nothing moved. Only a new file that is gone has
// been put in place already: no save removes a new file while its record may be whole on disk.
CommitResult FinishSave(FileSystem& fs, const std::string& folder,
                        const std::vector<std::string>& names) {
  std::vector<std::string> waiting;
  for (const std::string& name : names) {
    switch (LookAtNewFile(fs, folder + NewFileName(name))) {
      case NewFileState::kGone:
        break;
      case NewFileState::kPlain:
        waiting.push_back(name);
        break;
      case NewFileState::kOther:
        // No save writes a link, a folder or a device there, and part of the save may be in
        // place already: neither finishing nor undoing it can be trusted.
      case NewFileState::kUnreadable:
        return CommitResult{Failure::kCannotRead, NewFileName(name)};
    }
  }
  for (const std::string& name : waiting) {
    if (fs.rename(folder + NewFileName(name), folder + name) != 0) {
      return CommitResult{Failure::kCannotWrite, name};
    }
  }
  // The record goes only once the renames are on disk.
  if (!SyncFolder(fs, folder)) return CommitResult{Failure::kCannotWrite, kSaveRecordFile};
  return {};
}

}  // namespace

CommitResult FinishInterruptedCommit(FileSystem& fs, const std::string& folder) {
  std::vector<std::string> names;
  const RecordState record = ReadRecord(fs, folder + kSaveRecordFile, names);
  if (record == RecordState::kUnreadable) {
    return CommitResult{Failure::kCannotRead, kSaveRecordFile};
  }
  if (record == RecordState::kWhole) {
    const CommitResult finished = FinishSave(fs, folder, names);
    if (!finished.ok()) return finished;
  }

  // What is left at the new files' names belongs to no save that can still be finished: a torn
  // save's files, or strays from one that never reached its record. They go before the record,
  // so that a stop in between leaves a record that is undone again.
  for (const std::string& name : SavedFileNames()) {
    const CommitResult cleared = Clear(fs, folder, NewFileName(name));
    if (!cleared.ok()) return cleared;
  }
  const CommitResult cleared = Clear(fs, folder, kSaveRecordFile);
  if (!cleared.ok()) return cleared;
  // The record's removal on disk too; should this sync fail, a record that comes back after a
  // power cut finds every file in place and is only removed again.
  if (record != RecordState::kNone) SyncFolder(fs, folder);
  return {};
}

}  // namespace moza
