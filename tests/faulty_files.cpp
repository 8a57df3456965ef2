/*
 * Wraps another file layer so that each call first passes through next, which logs it as "<call>
 * <name>" and counts it against every armed fault that matches. The call then reaches below_,
 * fails with -1 and the fault's errno, or throws StoppedDead before it is made. Path calls are
 * named by the path's last part, and descriptor calls by the name kept from a successful open
 * until close. arm clears both the log and the counts, so faults count only the calls that follow
 * it.
 */
#include "faulty_files.h"

namespace moza {

namespace {

// A path's name without its folder; the program folder itself (a path ending in "/") is "folder".
std::string NameOf(const std::string& path) {
  // With no '/' at all, find_last_of gives npos and npos + 1 wraps to 0, so the whole path is the
  // name.
  if (!path.empty() && path.back() == '/') return "folder";
  return path.substr(path.find_last_of('/') + 1);
}

}  // namespace

void FaultyFiles::arm(std::vector<FileFault> faults) {
  faults_ = std::move(faults);
  counted_.assign(faults_.size(), 0);
  calls_.clear();
}

bool FaultyFiles::next(const char* call, const std::string& name) {
  // Logged before any fault is weighed, so a failed or stopped call still shows in calls().
  calls_.push_back(std::string(call) + " " + name);
  const FileFault* struck = nullptr;
  for (std::size_t i = 0; i < faults_.size(); ++i) {
    const FileFault& fault = faults_[i];
    if (!fault.call.empty() && fault.call != call) continue;
    if (!fault.file.empty() && fault.file != name) continue;
    // Every matching fault counts the call, even once another has struck, and the first in list
    // order that strikes decides. With nth 2 and kFailFromThenOn, the first match passes and every
    // later one fails.
    const int n = ++counted_[i];
    const bool strikes =
        n == fault.nth || (n > fault.nth && fault.kind == FileFault::Kind::kFailFromThenOn);
    if (strikes && struck == nullptr) struck = &fault;
  }
  if (struck == nullptr) return true;
  if (struck->kind == FileFault::Kind::kStopDead) throw StoppedDead{};
  errno = struck->error;
  return false;
}

std::string FaultyFiles::nameOf(int fd) const {
  const auto open = openNames_.find(fd);
  // A descriptor not opened through this layer, or since closed, is logged as "?".
  return open == openNames_.end() ? "?" : open->second;
}

int FaultyFiles::lstat(const std::string& path, struct stat& info) {
  return next("lstat", NameOf(path)) ? below_.lstat(path, info) : -1;
}

int FaultyFiles::stat(const std::string& path, struct stat& info) {
  return next("stat", NameOf(path)) ? below_.stat(path, info) : -1;
}

int FaultyFiles::access(const std::string& path, int mode) {
  return next("access", NameOf(path)) ? below_.access(path, mode) : -1;
}

int FaultyFiles::open(const std::string& path, int flags, mode_t mode) {
  if (!next("open", NameOf(path))) return -1;
  const int fd = below_.open(path, flags, mode);
  if (fd >= 0) openNames_[fd] = NameOf(path);
  return fd;
}

ssize_t FaultyFiles::read(int fd, char* buffer, std::size_t size) {
  return next("read", nameOf(fd)) ? below_.read(fd, buffer, size) : -1;
}

ssize_t FaultyFiles::write(int fd, const char* buffer, std::size_t size) {
  return next("write", nameOf(fd)) ? below_.write(fd, buffer, size) : -1;
}

int FaultyFiles::fchmod(int fd, mode_t mode) {
  return next("fchmod", nameOf(fd)) ? below_.fchmod(fd, mode) : -1;
}

int FaultyFiles::fchown(int fd, uid_t owner, gid_t group) {
  return next("fchown", nameOf(fd)) ? below_.fchown(fd, owner, group) : -1;
}

int FaultyFiles::fsync(int fd) {
  return next("fsync", nameOf(fd)) ? below_.fsync(fd) : -1;
}

int FaultyFiles::close(int fd) {
  const bool goesAhead = next("close", nameOf(fd));
  // errno is taken before below_.close can change it, and the name is dropped whether or not the
  // fault fails the call.
  const int error = errno;
  openNames_.erase(fd);
  // As on Linux, the descriptor is gone even when close fails.
  const int closed = below_.close(fd);
  if (goesAhead) return closed;
  errno = error;
  return -1;
}

int FaultyFiles::unlink(const std::string& path) {
  return next("unlink", NameOf(path)) ? below_.unlink(path) : -1;
}

int FaultyFiles::rmdir(const std::string& path) {
  return next("rmdir", NameOf(path)) ? below_.rmdir(path) : -1;
}

}  // namespace moza
