// Whatever start-up cannot look at, read or remove stops it before anything changes that would
// make the files disagree: a later start that can read it takes up the save where it was.
#include "store/save_recovery.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <map>
#include <vector>

#include "store/file_calls.h"
#include "store/save_record.h"

namespace moza {

namespace {

using Failure = CommitResult::Failure;

// What stands at the record's name.
enum class RecordState {
  kAbsent,      // nothing
  kForeign,     // something no save writes there (a folder, a link, ...)
  kWhole,       // a record read to its end, naming data files only, and synced
  kTorn,        // a record read to its end that is cut short or names anything else
  kUnreadable,  // could not be looked at or read
  kUnsynced,    // a whole record that could not be synced
};

// Reads the record, up to the largest a save writes. A whole record is synced before it is
// trusted: the run that wrote it may have died before its own sync.
RecordState ReadRecord(FileSystem& fs, const std::string& path, std::vector<std::string>& names) {
  struct stat info {};
  if (fs.lstat(path, info) != 0) {
    return errno == ENOENT ? RecordState::kAbsent : RecordState::kUnreadable;
  }
  if (!S_ISREG(info.st_mode)) return RecordState::kForeign;
  const int fd = fs.open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
  if (fd < 0) return errno == ENOENT ? RecordState::kAbsent : RecordState::kUnreadable;
  std::string text;
  bool cut = false;
  RecordState state = RecordState::kUnreadable;
  if (ReadUpTo(fs, fd, kLargestSaveRecord, text, cut)) {
    state = !cut && ParseSaveRecord(text, names) ? RecordState::kWhole : RecordState::kTorn;
  }
  if (state == RecordState::kWhole && fs.fsync(fd) != 0) state = RecordState::kUnsynced;
  fs.close(fd);  // read and synced: a failed close loses nothing
  return state;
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
    case Removal::kRemoved:
      return {};
    case Removal::kCannotLook:
      return CommitResult{Failure::kCannotRead, name};
    case Removal::kCannotRemove:
      break;
  }
  return CommitResult{Failure::kCannotWrite, name};
}

// Puts in place every new file that a whole record names and that is still there, and syncs the
// folder after the renames. Anything but a plain file at one of their names stops start-up with
// nothing moved. Only a new file that is gone has been put in place already: no save removes a new
// file while its record may be whole on disk.
CommitResult PutRecordedFilesInPlace(FileSystem& fs, const std::string& folder,
                                     const std::vector<std::string>& names,
                                     const std::map<std::string, NewFileState>& newFiles) {
  for (const std::string& name : names) {
    // No save writes a link, a folder or a device there, and part of the save may be in place
    // already: neither finishing nor undoing it can be trusted.
    if (newFiles.at(name) == NewFileState::kOther) {
      return CommitResult{Failure::kCannotRead, NewFileName(name)};
    }
  }
  bool renamed = false;
  for (const std::string& name : names) {
    if (newFiles.at(name) != NewFileState::kPlain) continue;
    if (fs.rename(folder + NewFileName(name), folder + name) != 0) {
      return CommitResult{Failure::kCannotWrite, name};
    }
    renamed = true;
  }
  // The record goes only once the renames are on disk.
  if (renamed && !SyncFolder(fs, folder)) {
    return CommitResult{Failure::kCannotWrite, kSaveRecordFile};
  }
  return {};
}

}  // namespace

CommitResult FinishInterruptedSave(FileSystem& fs, const std::string& folder) {
  // First only look: what stands at the record's name and at each new file's.
  std::vector<std::string> recorded;
  const RecordState record = ReadRecord(fs, folder + kSaveRecordFile, recorded);
  if (record == RecordState::kUnreadable) {
    return CommitResult{Failure::kCannotRead, kSaveRecordFile};
  }
  if (record == RecordState::kUnsynced) {
    return CommitResult{Failure::kCannotWrite, kSaveRecordFile};
  }
  std::map<std::string, NewFileState> newFiles;
  bool anythingLeft = record != RecordState::kAbsent;
  for (const std::string& name : SavedFileNames()) {
    const NewFileState state = LookAtNewFile(fs, folder + NewFileName(name));
    if (state == NewFileState::kUnreadable) {
      return CommitResult{Failure::kCannotRead, NewFileName(name)};
    }
    newFiles[name] = state;
    anythingLeft = anythingLeft || state != NewFileState::kGone;
  }
  if (!anythingLeft) return {};

  // Whatever the run before did to the folder reaches the disk before anything here is moved or
  // removed: a record it removed must not come back after a power cut, beside what is left of
  // the new files that this start removes, and finish a save with them.
  if (!SyncFolder(fs, folder)) return CommitResult{Failure::kCannotWrite, kSaveRecordFile};
  if (record == RecordState::kWhole) {
    const CommitResult finished = PutRecordedFilesInPlace(fs, folder, recorded, newFiles);
    if (!finished.ok()) return finished;
  }

  // What is left at the new files' names belongs to no save that can still be finished: a torn
  // save's files, or strays from one that never reached its record. They go before the record,
  // so that a stop in between leaves a record that is undone again.
  for (const std::string& name : SavedFileNames()) {
    if (newFiles.at(name) == NewFileState::kGone) continue;
    const CommitResult cleared = Clear(fs, folder, NewFileName(name));
    if (!cleared.ok()) return cleared;
  }
  const CommitResult cleared = Clear(fs, folder, kSaveRecordFile);
  if (!cleared.ok()) return cleared;
  // The removals on disk too. Should this sync fail, nothing is lost: a record that comes back
  // after a power cut finds its files in place or undoes a torn save again, and the next save
  // syncs the folder before it writes anything.
  SyncFolder(fs, folder);
  return {};
}

}  // namespace moza
