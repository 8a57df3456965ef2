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
  // The lock is the program folder itself: every copy can open it for reading, whoever runs it
  // and whatever the folder holds, and nothing needs to be created or written for it.
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Only a folder that this user may not even list (search permission alone) cannot be opened;
  // there is nothing there that every copy could lock, and the copy runs unchecked.
  if (fd < 0) return true;
  int result = 0;
  do {
    result = flock(fd, LOCK_EX | LOCK_NB);  // held until the process ends
  } while (result != 0 && errno == EINTR);
  if (result == 0) return true;
  const bool heldByOther = errno == EWOULDBLOCK;
  close(fd);
  return !heldByOther;
}

}  // namespace moza
