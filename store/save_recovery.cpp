// Start-up first only looks: at the record, at each new file and at each data file it will need.
// Whatever it cannot look at, read, or finish stops it there, with the folder as it was, naming
// the file; a later start that can read it, or that finds the file put back, takes up the save
// where it was.
#include "store/save_recovery.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <vector>

#include "store/data_file.h"
#include "store/file_calls.h"
#include "store/put_in_place.h"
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
RecordState ReadRecord(FileSystem& fs, const std::string& path, std::vector<RecordedFile>& files) {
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
    state = !cut && ParseSaveRecord(text, files) ? RecordState::kWhole : RecordState::kTorn;
  }
  if (state == RecordState::kWhole && fs.fsync(fd) != 0) state = RecordState::kUnsynced;
  fs.close(fd);  // read and synced: a failed close loses nothing
  return state;
}

// What stands at a name: nothing, a plain file, anything else.
enum class Entry { kGone, kPlain, kOther, kUnreadable };

Entry LookAt(FileSystem& fs, const std::string& path) {
  struct stat info {};
  if (fs.lstat(path, info) != 0) return errno == ENOENT ? Entry::kGone : Entry::kUnreadable;
  return S_ISREG(info.st_mode) ? Entry::kPlain : Entry::kOther;
}

enum class Read { kWhole, kLonger, kFailed };

// Reads the plain file at `path`, never through a link, up to `limit` bytes: whole, or longer
// than that.
Read ReadWhole(FileSystem& fs, const std::string& path, std::size_t limit, std::string& bytes) {
  const int fd = fs.open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
  if (fd < 0) return Read::kFailed;
  bool cut = false;
  const bool read = ReadUpTo(fs, fd, limit, bytes, cut);
  fs.close(fd);
  if (!read) return Read::kFailed;
  return cut ? Read::kLonger : Read::kWhole;
}

// The most bytes worth reading of the new contents of `file`: its recorded size (a file that
// holds more does not match), or, for a record that knows no size, the most the game writes.
std::size_t ReadLimit(const RecordedFile& file) {
  if (file.checkable) return file.size;
  const std::size_t largest = LargestDataFileSize(file.name);
  return largest > 0 ? largest : kLargestNewFile;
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

// What finishing a whole record takes: the data files to write over, with their new contents.
struct Plan {
  std::vector<std::string> names;
  std::vector<std::string> contents;
  std::vector<bool> exists;
  bool writes(const std::string& name) const {
    return std::find(names.begin(), names.end(), name) != names.end();
  }
};

// Decides, before anything changes, how the data file a whole record names gets its new contents:
// from its new file when that holds them, or not at all when the data file does already. A record
// of an earlier version, which renamed its new files into place, knows no contents: a new file
// that is there is written over the data file, and one that is gone had been put in place. A
// data file that neither its new file nor itself can give its new contents stops start-up.
CommitResult PlanFile(FileSystem& fs, const std::string& folder, const RecordedFile& file,
                      Entry newFile, Plan& plan) {
  const std::string path = folder + file.name;
  std::string bytes;
  if (newFile == Entry::kPlain) {
    const Read read = ReadWhole(fs, path + kNewFileSuffix, ReadLimit(file), bytes);
    if (read == Read::kFailed || (read == Read::kLonger && !file.checkable)) {
      return CommitResult{Failure::kCannotRead, NewFileName(file.name)};
    }
    if (read == Read::kWhole && (!file.checkable || file.matches(bytes))) {
      // The data file must take the write: a plain file the player may write, or nothing.
      const Entry target = LookAt(fs, path);
      if (target == Entry::kUnreadable) return CommitResult{Failure::kCannotRead, file.name};
      if (target == Entry::kOther || (target == Entry::kPlain && fs.access(path, W_OK) != 0)) {
        return CommitResult{Failure::kCannotWrite, file.name};
      }
      plan.names.push_back(file.name);
      plan.contents.push_back(std::move(bytes));
      plan.exists.push_back(target == Entry::kPlain);
      return {};
    }
  }
  if (!file.checkable) return {};
  // The new file is gone, or does not hold what the record says: the data file must already.
  switch (LookAt(fs, path)) {
    case Entry::kGone:
      return CommitResult{Failure::kMissing, file.name};
    case Entry::kPlain:
      if (ReadWhole(fs, path, ReadLimit(file), bytes) == Read::kWhole && file.matches(bytes)) {
        return {};
      }
      break;
    case Entry::kOther:
    case Entry::kUnreadable:
      break;
  }
  return CommitResult{Failure::kCannotRead, file.name};
}

}  // namespace

CommitResult FinishInterruptedSave(FileSystem& fs, const std::string& folder) {
  // First only look: what stands at the record's name and at each new file's.
  std::vector<RecordedFile> recorded;
  const RecordState record = ReadRecord(fs, folder + kSaveRecordFile, recorded);
  if (record == RecordState::kUnreadable) {
    return CommitResult{Failure::kCannotRead, kSaveRecordFile};
  }
  if (record == RecordState::kUnsynced) {
    return CommitResult{Failure::kCannotWrite, kSaveRecordFile};
  }
  std::map<std::string, Entry> newFiles;
  bool anythingLeft = record != RecordState::kAbsent;
  for (const std::string& name : SavedFileNames()) {
    const Entry state = LookAt(fs, folder + NewFileName(name));
    if (state == Entry::kUnreadable) return CommitResult{Failure::kCannotRead, NewFileName(name)};
    newFiles[name] = state;
    anythingLeft = anythingLeft || state != Entry::kGone;
  }
  if (!anythingLeft) return {};

  // Then know what finishing takes, and that it can be done, before anything changes.
  Plan plan;
  if (record == RecordState::kWhole) {
    for (const RecordedFile& file : recorded) {
      // No save writes a link, a folder or a device there, and part of the save may be in place
      // already: neither finishing nor undoing it can be trusted.
      if (newFiles.at(file.name) == Entry::kOther) {
        return CommitResult{Failure::kCannotRead, NewFileName(file.name)};
      }
    }
    for (const RecordedFile& file : recorded) {
      const CommitResult planned = PlanFile(fs, folder, file, newFiles.at(file.name), plan);
      if (!planned.ok()) return planned;
    }
  }
  for (const std::string name : kRequiredDataFiles) {
    struct stat info {};
    if (!plan.writes(name) && (fs.stat(folder + name, info) != 0 || !S_ISREG(info.st_mode))) {
      return CommitResult{Failure::kMissing, name};
    }
  }

  // Whatever the run before did to the folder reaches the disk before anything here is written
  // or removed: a record it removed must not come back after a power cut, beside what is left of
  // the new files that this start removes.
  if (!SyncFolder(fs, folder)) return CommitResult{Failure::kCannotWrite, kSaveRecordFile};
  if (record == RecordState::kWhole) {
    std::vector<FileToPlace> targets;
    for (std::size_t i = 0; i < plan.names.size(); ++i)
      targets.push_back(FileToPlace{&plan.names[i], &plan.contents[i], plan.exists[i]});
    const CommitResult placed = PutFilesInPlace(fs, folder, targets);
    if (!placed.ok()) return placed;
    // Every file holds its new contents on disk: the record goes, then its new files.
    const CommitResult cleared = Clear(fs, folder, kSaveRecordFile);
    if (!cleared.ok()) return cleared;
  }

  // What is left at the new files' names belongs to no save that can still be finished: a
  // finished save's, a torn save's, or strays from one that never reached its record. Without a
  // whole record they go before the record, so that a stop in between leaves a record that is
  // undone again.
  for (const std::string& name : SavedFileNames()) {
    if (newFiles.at(name) == Entry::kGone) continue;
    const CommitResult cleared = Clear(fs, folder, NewFileName(name));
    if (!cleared.ok()) return cleared;
  }
  if (record != RecordState::kWhole) {
    const CommitResult cleared = Clear(fs, folder, kSaveRecordFile);
    if (!cleared.ok()) return cleared;
  }
  // The removals on disk too. Should this sync fail, nothing is lost: a record that comes back
  // after a power cut finds its files in place or undoes a torn save again, and the next save
  // syncs the folder before it writes anything.
  SyncFolder(fs, folder);
  return {};
}

}  // namespace moza
