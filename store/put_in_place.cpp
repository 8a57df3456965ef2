/*
 * Writes each planned data file over its old contents in place, in the given order, and syncs the
 * folder when any of the names was new.
 */
#include "store/put_in_place.h"

#include <fcntl.h>

#include "store/file_calls.h"

namespace moza {

namespace {

// Truncates the file at `path` (made when there is none) and writes `contents` into it, synced.
bool WriteOver(FileSystem& fs, const std::string& path, const std::string& contents) {
  const int fd =
      fs.open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  const bool ok = WriteAll(fs, fd, contents) && fs.fsync(fd) == 0;
  // The close runs even after a failed write or sync, and a failed close fails the file too.
  return fs.close(fd) == 0 && ok;
}

}  // namespace

CommitResult PutFilesInPlace(FileSystem& fs, const std::string& folder,
                             const std::vector<FileToPlace>& files) {
  bool created = false;
  for (const FileToPlace& file : files) {
    if (!WriteOver(fs, folder + *file.name, *file.contents)) {
      // Stops at the first failure, so the files after it are not written.
      return CommitResult{CommitResult::Failure::kCannotWrite, *file.name};
    }
    created = created || !file.exists;
  }
  if (created && !SyncFolder(fs, folder)) {
    return CommitResult{CommitResult::Failure::kCannotWrite, kSaveRecordFile};
  }
  return {};
}

}  // namespace moza
