#include "store/file_commit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "store/file_calls.h"
#include "store/put_in_place.h"
#include "store/save_record.h"

namespace moza {

namespace {

using Failure = CommitResult::Failure;

// Where a save stands. A failure is handled as the state says, never by guessing from the calls.
enum class SaveState {
  // Only new files are written: a failure removes them, and the old files stay as they were.
  kWritingNewFiles,
  // The record's write has begun: it may be whole on disk whatever the calls said. A failure
  // undoes the save only once the record's removal is on disk; until then every new file stays.
  kRecordBegun,
  // The record and the folder are synced: the point of no return. Each data file is written over
  // with its new contents; whatever fails now, the next start writes them again from the new files.
  kPuttingInPlace,
  // Every data file holds its new contents on disk: the save has succeeded. The record goes, then
  // the new files; whatever fails now leaves them for the next save or start, which sync the
  // folder before they touch anything and so find every file in place.
  kRemovingRecord,
  kDone,
};

// In a folder with the sticky bit only the owner of a file, the owner of the folder or the
// superuser may replace or remove the file: anyone else's save would fail after the point of no
// return.
bool StickyFolderLetsReplace(const struct stat& folder, const struct stat& file) {
  if ((folder.st_mode & S_ISVTX) == 0) return true;
  const uid_t me = geteuid();
  return me == 0 || file.st_uid == me || folder.st_uid == me;
}

// A data file is replaced only when it is a plain file that the player may write and replace: a
// read-only file, another user's file the player may not replace, a link, a folder or a device in
// its place is a write failure. `exists` tells whether a file stands there.
bool MayReplace(FileSystem& fs, const std::string& folder, const std::string& name, bool& exists) {
  const std::string path = folder + name;
  struct stat info {};
  exists = false;
  if (fs.lstat(path, info) != 0) return errno == ENOENT;
  if (!S_ISREG(info.st_mode)) return false;
  // No write bit at all is a file marked read-only, even for a user whom the system would let by.
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
  if (fs.access(path, W_OK) != 0) return false;
  struct stat folderInfo {};
  if (fs.stat(folder, folderInfo) != 0) return false;
  if (!StickyFolderLetsReplace(folderInfo, info)) return false;
  exists = true;
  return true;
}

// Creates `path` afresh and writes `contents` into it, synced. Whatever was left at that name from
// an earlier run is removed first, so that it can neither redirect the write nor block it.
bool WriteNewFile(FileSystem& fs, const std::string& path, const std::string& contents) {
  if (RemoveEntry(fs, path) != Removal::kRemoved) return false;
  const int fd = fs.open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  const bool ok = WriteAll(fs, fd, contents) && fs.fsync(fd) == 0;
  return fs.close(fd) == 0 && ok;
}

// Once every file is in place: removes the record and, once it is gone, the new files, then syncs
// the folder. A record that cannot be removed keeps its new files beside it. A failed sync is
// passed over: whatever of this a power cut takes back, a record finds its files in place and new
// files without a record are strays, and the next save or start syncs the folder first.
void ClearFinishedSave(FileSystem& fs, const std::string& folder,
                       const std::vector<NewDataFile>& files) {
  if (fs.unlink(folder + kSaveRecordFile) != 0 && errno != ENOENT) return;
  for (const NewDataFile& file : files)
    fs.unlink(folder + NewFileName(file.name));
  SyncFolder(fs, folder);
}

class Commit {
 public:
  Commit(FileSystem& fs, const std::string& folder, const std::vector<NewDataFile>& files)
      : fs_(fs), folder_(folder), files_(files), record_(folder + kSaveRecordFile) {}

  CommitResult run() {
    std::vector<FileToPlace> targets;
    for (const NewDataFile& file : files_) {
      bool exists = false;
      if (!MayReplace(fs_, folder_, file.name, exists)) return fail(file.name);
      targets.push_back(FileToPlace{&file.name, &file.contents, exists});
    }
    // Whatever an earlier save or start did to the folder reaches the disk before this save adds
    // to it: a removed record must never come back beside this save's new files.
    if (!SyncFolder(fs_, folder_)) return fail(kSaveRecordFile);
    // A record that an earlier save could not remove names files that are all in place on disk.
    // It goes first, and for good.
    struct stat info {};
    if (fs_.lstat(record_, info) == 0 || errno != ENOENT) {
      if (RemoveEntry(fs_, record_) != Removal::kRemoved || !SyncFolder(fs_, folder_)) {
        return fail(kSaveRecordFile);
      }
    }

    for (std::size_t i = 0; i < files_.size(); ++i) {
      begun_ = i + 1;
      if (!WriteNewFile(fs_, folder_ + NewFileName(files_[i].name), files_[i].contents))
        return fail(files_[i].name);
    }
    // The new files' names reach the disk before the record can: some file systems do not keep
    // the entries of a folder in the order they were made. The record waits on this sync.
    if (!SyncFolder(fs_, folder_)) return fail(kSaveRecordFile);

    state_ = SaveState::kRecordBegun;
    const int fd = fs_.open(record_, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return fail(kSaveRecordFile);
    bool recorded = WriteAll(fs_, fd, SaveRecordText(files_)) && fs_.fsync(fd) == 0;
    recorded = fs_.close(fd) == 0 && recorded;
    if (!recorded || !SyncFolder(fs_, folder_)) return fail(kSaveRecordFile);

    state_ = SaveState::kPuttingInPlace;
    const CommitResult placed = PutFilesInPlace(fs_, folder_, targets);
    if (!placed.ok()) return placed;

    state_ = SaveState::kRemovingRecord;
    ClearFinishedSave(fs_, folder_, files_);
    state_ = SaveState::kDone;
    return {};
  }

 private:
  // Ends the save on a failure at `failedFile`, tidying what the state allows.
  CommitResult fail(const std::string& failedFile) {
    switch (state_) {
      case SaveState::kWritingNewFiles:
        // Without a record, a new file that cannot be removed now is removed by the next start.
        removeNewFiles();
        return CommitResult{Failure::kCannotWrite, failedFile};
      case SaveState::kRecordBegun: {
        const bool recordGone = fs_.unlink(record_) == 0 || errno == ENOENT;
        // The new files go only once the record's removal is on disk: a record that came back
        // after a power cut would find its new files gone and its data files old.
        if (!recordGone || !SyncFolder(fs_, folder_)) {
          // The record may still be whole on disk: every new file stays for the next start.
          return CommitResult{Failure::kCannotWrite, kSaveRecordFile};
        }
        removeNewFiles();
        return CommitResult{Failure::kCannotWrite, failedFile};
      }
      case SaveState::kPuttingInPlace:
      case SaveState::kRemovingRecord:
      case SaveState::kDone:
        break;
    }
    return CommitResult{Failure::kCannotWrite, failedFile};
  }

  void removeNewFiles() {
    for (std::size_t i = 0; i < begun_; ++i)
      fs_.unlink(folder_ + NewFileName(files_[i].name));
  }

  FileSystem& fs_;
  const std::string& folder_;
  const std::vector<NewDataFile>& files_;
  const std::string record_;
  SaveState state_ = SaveState::kWritingNewFiles;
  std::size_t begun_ = 0;  // how many new files have been begun
};

}  // namespace

CommitResult CommitDataFiles(FileSystem& fs, const std::string& folder,
                             const std::vector<NewDataFile>& files) {
  if (files.empty()) return {};
  return Commit(fs, folder, files).run();
}

}  // namespace moza
