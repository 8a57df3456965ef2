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
bool MayReplace(const std::string& folder, const std::string& name, OldFile& old) {
  struct stat info {};
  if (lstat((folder + name).c_str(), &info) != 0) return errno == ENOENT;
  if (!S_ISREG(info.st_mode)) return false;
  // No write bit at all is a file marked read-only, even for a user whom the system would let by.
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
  if (faccessat(AT_FDCWD, (folder + name).c_str(), W_OK, AT_EACCESS) != 0) return false;
  struct stat folderInfo {};
  if (stat(folder.c_str(), &folderInfo) != 0) return false;
  if (!StickyFolderLetsReplace(folderInfo, info)) return false;
  old = OldFile{true, info.st_mode & 07777, info.st_uid, info.st_gid};
  return true;
}

bool WriteAll(FileCalls& calls, int fd, const std::string& contents) {
  std::size_t done = 0;
  while (done < contents.size()) {
    const ssize_t n = calls.write(fd, contents.data() + done, contents.size() - done);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Creates `path` afresh and writes `contents` into it, synced, with the mode and owner of `old`.
// Whatever was left at that name from an earlier run is removed first, so that it can neither
// redirect the write nor block it.
bool WriteNewFile(FileCalls& calls, const std::string& path, const std::string& contents,
                  const OldFile& old) {
  if (calls.removeEntry(path) != FileCalls::Removal::kDone) return false;
  const int fd = calls.open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = WriteAll(calls, fd, contents);
  if (ok && old.exists) {
    ok = calls.fchmod(fd, old.mode) == 0;
    // A copy run by another user (root, say) leaves the file with its owner where the system
    // allows; where it does not, the file is ours, as any replaced file would be.
    if (ok && (old.owner != geteuid() || old.group != getegid()) &&
        fchown(fd, old.owner, old.group) != 0) {
      errno = 0;
    }
  }
  ok = ok && calls.fsync(fd) == 0;
  return calls.close(fd) == 0 && ok;
}

// Removes the new files of the first `count` of `files`, after a failure before the record.
void RemoveNewFiles(const std::string& folder, const std::vector<NewDataFile>& files,
                    std::size_t count) {
  for (std::size_t i = 0; i < count && i < files.size(); ++i)
    unlink(NewFilePath(folder, files[i].name).c_str());
}

}  // namespace

CommitResult CommitDataFiles(const std::string& folder, const std::vector<NewDataFile>& files,
                             CommitFault& fault) {
  FileCalls calls(fault);
  if (files.empty()) return {};
  std::vector<OldFile> old(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!MayReplace(folder, files[i].name, old[i]))
      return CommitResult{Failure::kCannotWrite, files[i].name};
  }

  // A record that an earlier save could not remove goes first, and for good: it must never stand
  // beside the new files of this save.
  const std::string record = folder + kSaveRecordFile;
  struct stat info {};
  if (lstat(record.c_str(), &info) == 0 || errno != ENOENT) {
    if (calls.removeEntry(record) != FileCalls::Removal::kDone || !calls.syncFolder(folder)) {
      return CommitResult{Failure::kCannotWrite, kSaveRecordFile};
    }
  }

  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!WriteNewFile(calls, NewFilePath(folder, files[i].name), files[i].contents, old[i])) {
      RemoveNewFiles(folder, files, i + 1);
      return CommitResult{Failure::kCannotWrite, files[i].name};
    }
  }
  // The new files' names reach the disk before the record can: some file systems do not keep
  // the entries of a folder in the order they were made.
  if (!calls.syncFolder(folder)) {
    RemoveNewFiles(folder, files, files.size());
    return CommitResult{Failure::kCannotWrite, files.front().name};
  }

  const int fd = calls.open(record, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  bool recorded = fd >= 0 && WriteAll(calls, fd, SaveRecordText(files)) && calls.fsync(fd) == 0;
  if (fd >= 0) recorded = calls.close(fd) == 0 && recorded;
  recorded = recorded && calls.syncFolder(folder);
  if (!recorded) {
    if (fd >= 0) unlink(record.c_str());
    RemoveNewFiles(folder, files, files.size());
    return CommitResult{Failure::kCannotWrite, kSaveRecordFile};
  }

  // The save is made from here on: whatever fails now, the next start finishes it.
  for (const NewDataFile& file : files) {
    if (calls.rename(NewFilePath(folder, file.name), folder + file.name) != 0) {
      return CommitResult{Failure::kCannotWrite, file.name};
    }
  }
  // Every file is in place. The record goes only once the renames are on disk; until then it
  // stays, so that the next start makes them again after a power cut. Either way the save has
  // succeeded, and a record left behind is tidied by the next start or the next save.
  if (calls.syncFolder(folder) && calls.unlink(record) == 0) calls.syncFolder(folder);
  return {};
}

}  // namespace moza
