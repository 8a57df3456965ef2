#include "platform/system_services.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace moza {

std::string RunningProgramFolder() {
  char path[PATH_MAX + 1] = {};
  const ssize_t length = readlink("/proc/self/exe", path, PATH_MAX);
  std::string folder = length > 0 ? std::string(path, static_cast<std::size_t>(length)) : "./x";
  folder.erase(folder.find_last_of('/') + 1);
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

bool TakeSingleCopyLock(const std::string& folder) {
  const std::string lockPath = folder + ".Mozarimu.lock";
  const int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A folder we cannot write to leaves nothing to share a lock in: let this copy run.
  if (fd < 0) return true;
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;  // held until the process ends
  const bool heldByOther = errno == EWOULDBLOCK;
  close(fd);
  return !heldByOther;
}

}  // namespace moza
