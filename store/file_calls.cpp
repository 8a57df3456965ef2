#include "store/file_calls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace moza {

FileCalls::FileCalls(CommitFault& fault) : fault_(fault) {
  fault_.stepsTaken = 0;
  fault_.trace.clear();
}

bool FileCalls::next(const char* call, const std::string& path) {
  const int step = ++fault_.stepsTaken;
  if (fault_.traceSteps) {
    const bool isFolder = !path.empty() && path.back() == '/';
    const std::string name = isFolder ? "folder" : path.substr(path.find_last_of('/') + 1);
    fault_.trace.push_back(std::string(call) + " " + name);
  }
  if (fault_.kind == CommitFault::Kind::kNone || step != fault_.atStep) return true;
  if (fault_.kind == CommitFault::Kind::kStopDead) throw CommitStoppedDead{};
  errno = fault_.error;
  return false;
}

int FileCalls::lstat(const std::string& path, struct stat& info) {
  return next("lstat", path) ? ::lstat(path.c_str(), &info) : -1;
}

int FileCalls::open(const std::string& path, int flags, mode_t mode) {
  return next("open", path) ? ::open(path.c_str(), flags, mode) : -1;
}

ssize_t FileCalls::read(int fd, char* buffer, std::size_t size) {
  return next("read", "") ? ::read(fd, buffer, size) : -1;
}

ssize_t FileCalls::write(int fd, const char* buffer, std::size_t size) {
  return next("write", "") ? ::write(fd, buffer, size) : -1;
}

int FileCalls::fchmod(int fd, mode_t mode) {
  return next("fchmod", "") ? ::fchmod(fd, mode) : -1;
}

int FileCalls::fsync(int fd) {
  return next("fsync", "") ? ::fsync(fd) : -1;
}

int FileCalls::close(int fd) {
  if (next("close", "")) return ::close(fd);
  const int error = errno;
  ::close(fd);
  errno = error;
  return -1;
}

int FileCalls::rename(const std::string& from, const std::string& to) {
  return next("rename", from) ? ::rename(from.c_str(), to.c_str()) : -1;
}

int FileCalls::unlink(const std::string& path) {
  return next("unlink", path) ? ::unlink(path.c_str()) : -1;
}

int FileCalls::rmdir(const std::string& path) {
  return next("rmdir", path) ? ::rmdir(path.c_str()) : -1;
}

bool FileCalls::syncFolder(const std::string& folder) {
  const int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  // Some file systems cannot sync a folder; there is nothing more to do on them.
  const bool synced = fsync(fd) == 0 || errno == EINVAL;
  return close(fd) == 0 && synced;
}

FileCalls::Removal FileCalls::removeEntry(const std::string& path) {
  struct stat info {};
  if (lstat(path, info) != 0) return errno == ENOENT ? Removal::kDone : Removal::kCannotLook;
  const int removed = S_ISDIR(info.st_mode) ? rmdir(path) : unlink(path);
  if (removed == 0 || errno == ENOENT) return Removal::kDone;
  return Removal::kCannotRemove;
}

}  // namespace moza
