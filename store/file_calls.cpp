/*
 * Wraps the file layer's raw calls in the loops and checks that saves and start-up share: whole
 * writes, capped reads, folder syncs and removals that count an absent name as done.
 */
#include "store/file_calls.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>

namespace moza {

bool WriteAll(FileSystem& files, int fd, const std::string& contents) {
  std::size_t done = 0;
  while (done < contents.size()) {
    const ssize_t n = files.write(fd, contents.data() + done, contents.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes counts as a failure, since the loop would otherwise never end.
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool ReadUpTo(FileSystem& files, int fd, std::size_t limit, std::string& out, bool& cut) {
  // One byte past the limit shows whether the file goes on: with limit 15, a 20-byte file fills 16
  // bytes, so cut is set and 15 are kept.
  out.assign(limit + 1, '\0');
  std::size_t size = 0;
  while (size < out.size()) {
    const ssize_t n = files.read(fd, out.data() + size, out.size() - size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    size += static_cast<std::size_t>(n);
  }
  cut = size > limit;
  out.resize(std::min(size, limit));
  return true;
}

bool SyncFolder(FileSystem& files, const std::string& folder) {
  const int fd = files.open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return false;
  // Some file systems cannot sync a folder; there is nothing more to do on them.
  const bool synced = files.fsync(fd) == 0 || errno == EINVAL;
  return files.close(fd) == 0 && synced;
}

Removal RemoveEntry(FileSystem& files, const std::string& path) {
  struct stat info {};
  if (files.lstat(path, info) != 0)
    return errno == ENOENT ? Removal::kRemoved : Removal::kCannotLook;
  const int removed = S_ISDIR(info.st_mode) ? files.rmdir(path) : files.unlink(path);
  // ENOENT here means the name went away between the look and the removal.
  if (removed == 0 || errno == ENOENT) return Removal::kRemoved;
  return Removal::kCannotRemove;
}

}  // namespace moza
