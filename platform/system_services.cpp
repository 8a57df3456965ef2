#include "platform/system_services.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace moza {

namespace {

enum class Lock { kTaken, kHeldByOther, kCannotOpen };

// Locks what `path` names for as long as the process runs.
Lock LockForGood(const std::string& path, int flags) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | flags);
  if (fd < 0) return Lock::kCannotOpen;
  int result = 0;
  do {
    result = flock(fd, LOCK_EX | LOCK_NB);  // held until the process ends
  } while (result != 0 && errno == EINTR);
  if (result == 0) return Lock::kTaken;
  const bool heldByOther = errno == EWOULDBLOCK;
  close(fd);
  return heldByOther ? Lock::kHeldByOther : Lock::kCannotOpen;
}

}  // namespace

std::string RunningProgramFile() {
  char path[PATH_MAX + 1] = {};
  const ssize_t length = readlink("/proc/self/exe", path, PATH_MAX);
  return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : "./x";
}

std::string RunningProgramFolder() {
  std::string folder = RunningProgramFile();
  folder.erase(folder.find_last_of('/') + 1);
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

bool TakeSingleCopyLock(const std::string& folder, const std::string& programFile) {
  // Every copy that can open the folder (any user who may list it) locks it, and every copy that
  // can read the program file locks that too: a copy that can open only one of them still meets
  // one that holds both. Nothing needs to be created or written for either. Only where neither
  // can be opened does the copy run unchecked: there is nothing every copy could lock.
  const Lock onFolder = LockForGood(folder, O_DIRECTORY);
  if (onFolder == Lock::kHeldByOther) return false;
  return LockForGood(programFile, O_NOFOLLOW) != Lock::kHeldByOther;
}

}  // namespace moza
