#include "store/file_commit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "store/file_calls.h"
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
  // The record and the folder are synced: the point of no return. Whatever fails now, the next
  // start finishes the save.
  kPuttingInPlace,
  // Every file is in place: the save has succeeded. The record goes once the renames are on disk;
  // whatever fails now leaves it for the next save or start, which sync the folder before they
  // touch anything and so find every file in place.
  kRemovingRecord,
  // The renames and the record's removal are on disk.
  kDone,
};

// What the file about to be replaced was, so that its replacement keeps its mode and owner.
struct OldFile {
  bool exists = false;
  mode_t mode = 0;
  uid_t owner = 0;
  gid_t group = 0;
};

// In a folder with the sticky bit only the owner of a file, the owner of the folder or the
// superuser may rename over the file: anyone else's rename fails after the point of no return.
bool StickyFolderLetsReplace(const struct stat& folder, const struct stat& file) {
  if ((folder.st_mode & S_ISVTX) == 0) return true;
  const uid_t me = geteuid();
  return me == 0 || file.st_uid == me || folder.st_uid == me;
}

// A data file is replaced only when it is a plain file that the player may write and put a new
// file in place of: a read-only file, another user's file the player may not replace, a link, a
// folder or a device in its place is a write failure.
bool MayReplace(FileSystem& fs, const std::string& folder, const std::string& name, OldFile& old) {
  const std::string path = folder + name;
  struct stat info {};
  if (fs.lstat(path, info) != 0) return errno == ENOENT;
  if (!S_ISREG(info.st_mode)) return false;
  // No write bit at all is a file marked read-only, even for a user whom the system would let by.
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
  if (fs.access(path, W_OK) != 0) return false;
  struct stat folderInfo {};
  if (fs.stat(folder, folderInfo) != 0) return false;
  if (!StickyFolderLetsReplace(folderInfo, info)) return false;
  old = OldFile{true, info.st_mode & 07777, info.st_uid, info.st_gid};
  return true;
}

// Creates `path` afresh and writes `contents` into it, synced, with the mode and owner of `old`.
// Whatever was left at that name from an earlier run is removed first, so that it can neither
// redirect the write nor block it.
bool WriteNewFile(FileSystem& fs, const std::string& path, const std::string& contents,
                  const OldFile& old) {
  if (RemoveEntry(fs, path) != Removal::kRemoved) return false;
  const int fd = fs.open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = WriteAll(fs, fd, contents);
  if (ok && old.exists) {
    ok = fs.fchmod(fd, old.mode) == 0;
    // A copy run by another user (root, say) gives the file back to its owner where the system
    // allows; where it does not, the file is ours, as any replaced file would be, and the save
    // goes on.
    if (ok && (old.owner != geteuid() || old.group != getegid())) {
      fs.fchown(fd, old.owner, old.group);
    }
  }
  ok = ok && fs.fsync(fd) == 0;
  return fs.close(fd) == 0 && ok;
}

class Commit {
 public:
  Commit(FileSystem& fs, const std::string& folder, const std::vector<NewDataFile>& files)
      : fs_(fs), folder_(folder), files_(files), record_(folder + kSaveRecordFile) {}

  CommitResult run() {
    std::vector<OldFile> old(files_.size());
    for (std::size_t i = 0; i < files_.size(); ++i) {
      if (!MayReplace(fs_, folder_, files_[i].name, old[i])) return fail(files_[i].name);
    }
    // Whatever an earlier save or start did to the folder reaches the disk before this save adds
    // to it: a removed record must never come back beside this save's new files.
    if (!SyncFolder(fs_, folder_)) return fail(kSaveRecordFile);
    // A record that an earlier save could not remove names files that are all in place, and the
    // sync above has put them there on disk. It goes first, and for good.
    struct stat info {};
    if (fs_.lstat(record_, info) == 0 || errno != ENOENT) {
      if (RemoveEntry(fs_, record_) != Removal::kRemoved || !SyncFolder(fs_, folder_)) {
        return fail(kSaveRecordFile);
      }
    }

    for (std::size_t i = 0; i < files_.size(); ++i) {
      begun_ = i + 1;
      if (!WriteNewFile(fs_, folder_ + NewFileName(files_[i].name), files_[i].contents, old[i]))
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
    for (const NewDataFile& file : files_) {
      if (fs_.rename(folder_ + NewFileName(file.name), folder_ + file.name) != 0)
        return fail(file.name);
    }

    state_ = SaveState::kRemovingRecord;
    // Until the renames are on disk the record stays, so that the next start makes them again
    // after a power cut.
    if (!SyncFolder(fs_, folder_)) return fail(kSaveRecordFile);
    if (fs_.unlink(record_) != 0) return fail(kSaveRecordFile);
    if (!SyncFolder(fs_, folder_)) return fail(kSaveRecordFile);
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
        // after a power cut would finish the save with the new files that were left.
        if (!recordGone || !SyncFolder(fs_, folder_)) {
          // The record may still be whole on disk: every new file stays for the next start.
          return CommitResult{Failure::kCannotWrite, kSaveRecordFile};
        }
        removeNewFiles();
        return CommitResult{Failure::kCannotWrite, failedFile};
      }
      case SaveState::kPuttingInPlace:
        return CommitResult{Failure::kCannotWrite, failedFile};
      case SaveState::kRemovingRecord:
        // Every file is in place, and the record left behind finishes the save again should its
        // renames be lost: the save has succeeded.
        return {};
      case SaveState::kDone:
        break;
    }
    return {};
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
