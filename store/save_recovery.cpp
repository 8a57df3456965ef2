// Start-up's side of the save record: a save that an earlier run left half done is finished when
// its record is whole, undone when the record is torn, and every name a save writes to is cleared.
// Whatever start-up cannot look at, read or remove stops it before anything changes that would
// make the files disagree: a later start that can read it takes up the save where it was.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "store/file_calls.h"
#include "store/file_commit.h"
#include "store/save_record.h"

namespace moza {

namespace {

using Failure = CommitResult::Failure;

std::string NewFileName(const std::string& name) {
  return name + kNewFileSuffix;
}

// What stands at the record's name.
enum class RecordState {
  kNone,        // nothing, or something no save ever writes there (a folder, a link, ...)
  kWhole,       // a record read to its end, naming data files only
  kTorn,        // a record read to its end that is cut short or names anything else
  kUnreadable,  // could not be looked at or read
};

// Reads the record, up to the largest a save writes.
RecordState ReadRecord(FileCalls& calls, const std::string& path, std::vector<std::string>& names) {
  struct stat info {};
  if (calls.lstat(path, info) != 0) {
    return errno == ENOENT ? RecordState::kNone : RecordState::kUnreadable;
  }
  if (!S_ISREG(info.st_mode)) return RecordState::kNone;
  const int fd = calls.open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? RecordState::kNone : RecordState::kUnreadable;
  std::string text(kLargestSaveRecord + 1, '\0');
  std::size_t size = 0;
  ssize_t n = 0;
  while (size < text.size() && (n = calls.read(fd, text.data() + size, text.size() - size)) > 0)
    size += static_cast<std::size_t>(n);
  close(fd);  // read only: a failed close loses nothing
  if (n < 0) return RecordState::kUnreadable;
  text.resize(size);
  return ParseSaveRecord(text, names) ? RecordState::kWhole : RecordState::kTorn;
}

// What stands at a new file's name.
enum class NewFileState { kGone, kPlain, kOther, kUnreadable };

NewFileState LookAtNewFile(FileCalls& calls, const std::string& path) {
  struct stat info {};
  if (calls.lstat(path, info) != 0) {
    return errno == ENOENT ? NewFileState::kGone : NewFileState::kUnreadable;
  }
  return S_ISREG(info.st_mode) ? NewFileState::kPlain : NewFileState::kOther;
}

// Clears the name of a new file or of the record.
CommitResult Clear(FileCalls& calls, const std::string& folder, const std::string& name) {
  switch (calls.removeEntry(folder + name)) {
    case FileCalls::Removal::kDone:
      return {};
    case FileCalls::Removal::kCannotLook:
      return CommitResult{Failure::kCannotRead, name};
    case FileCalls::Removal::kCannotRemove:
      break;
  }
  return CommitResult{Failure::kCannotWrite, name};
}

// Puts in place every new file that a whole record names and that is still there. Every new file
// is looked at before the first rename: one that cannot be looked at stops start-up with nothing
// moved. Only a new file that is gone has been put in place already.
CommitResult FinishSave(FileCalls& calls, const std::string& folder,
                        const std::vector<std::string>& names) {
  std::vector<std::string> waiting;
  for (const std::string& name : names) {
    switch (LookAtNewFile(calls, NewFilePath(folder, name))) {
      case NewFileState::kGone:
        break;
      case NewFileState::kPlain:
        waiting.push_back(name);
        break;
      case NewFileState::kOther:
        // No save writes a link or a folder: this one was planted. Nothing is moved, and the
        // save is undone as a torn one would be.
        return {};
      case NewFileState::kUnreadable:
        return CommitResult{Failure::kCannotRead, NewFileName(name)};
    }
  }
  for (const std::string& name : waiting) {
    if (calls.rename(NewFilePath(folder, name), folder + name) != 0) {
      return CommitResult{Failure::kCannotWrite, name};
    }
  }
  // The record goes only once the renames are on disk.
  if (!calls.syncFolder(folder)) return CommitResult{Failure::kCannotWrite, kSaveRecordFile};
  return {};
}

}  // namespace

CommitResult FinishInterruptedCommit(const std::string& folder, CommitFault& fault) {
  FileCalls calls(fault);
  std::vector<std::string> names;
  const RecordState record = ReadRecord(calls, folder + kSaveRecordFile, names);
  if (record == RecordState::kUnreadable)
    return CommitResult{Failure::kCannotRead, kSaveRecordFile};

  if (record == RecordState::kWhole) {
    const CommitResult finished = FinishSave(calls, folder, names);
    if (!finished.ok()) return finished;
  }

  // What is left at the new files' names belongs to no save that can still be finished: a torn
  // save's files, or strays from one that never reached its record. They go before the record,
  // so that a stop in between leaves a record that is undone again.
  for (const std::string& name : SavedFileNames()) {
    const CommitResult cleared = Clear(calls, folder, NewFileName(name));
    if (!cleared.ok()) return cleared;
  }
  const CommitResult cleared = Clear(calls, folder, kSaveRecordFile);
  if (!cleared.ok()) return cleared;
  if (record != RecordState::kNone) calls.syncFolder(folder);
  return {};
}

}  // namespace moza
