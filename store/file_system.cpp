/*
 * Forwards every FileSystem call straight to the POSIX call of its name, through one object that
 * SystemFiles hands out, so the save and start-up code reach the disk only through this layer.
 */
#include "store/file_system.h"

#include <fcntl.h>
#include <unistd.h>

namespace moza {

namespace {

class SystemFileSystem final : public FileSystem {
 public:
  int lstat(const std::string& path, struct stat& info) override {
    return ::lstat(path.c_str(), &info);
  }
  int stat(const std::string& path, struct stat& info) override {
    return ::stat(path.c_str(), &info);
  }
  int access(const std::string& path, int mode) override {
    // AT_EACCESS makes the check use the effective user and group, as the interface promises,
    // where plain access would use the real ones.
    return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS);
  }
  int open(const std::string& path, int flags, mode_t mode) override {
    return ::open(path.c_str(), flags, mode);
  }
  ssize_t read(int fd, char* buffer, std::size_t size) override { return ::read(fd, buffer, size); }
  ssize_t write(int fd, const char* buffer, std::size_t size) override {
    return ::write(fd, buffer, size);
  }
  int fchmod(int fd, mode_t mode) override { return ::fchmod(fd, mode); }
  int fchown(int fd, uid_t owner, gid_t group) override { return ::fchown(fd, owner, group); }
  int fsync(int fd) override { return ::fsync(fd); }
  int close(int fd) override { return ::close(fd); }
  int unlink(const std::string& path) override { return ::unlink(path.c_str()); }
  int rmdir(const std::string& path) override { return ::rmdir(path.c_str()); }
};

}  // namespace

// Built on the first call; every later call returns that same object.
FileSystem& SystemFiles() {
  static SystemFileSystem files;  // holds no state: every game may share it
  return files;
}

}  // namespace moza
