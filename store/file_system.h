// The one layer between the store and the file system, the way a database keeps its calls to the
// system behind one interface: every call of a save and of finishing one at start-up goes
// through a FileSystem. The game runs on the system's own; a test hands in one of its own that
// can fail or stop any call and keeps the calls in order.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>

namespace moza {

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Each does what the system call of its name does, returns what it returns and sets errno as
  // it does.
  virtual int lstat(const std::string& path, struct stat& info) = 0;
  virtual int stat(const std::string& path, struct stat& info) = 0;
  // faccessat with the effective user: 0 when this user may `mode` (R_OK, W_OK, ...) the file.
  virtual int access(const std::string& path, int mode) = 0;
  virtual int open(const std::string& path, int flags, mode_t mode) = 0;
  virtual ssize_t read(int fd, char* buffer, std::size_t size) = 0;
  virtual ssize_t write(int fd, const char* buffer, std::size_t size) = 0;
  virtual int fchmod(int fd, mode_t mode) = 0;
  virtual int fchown(int fd, uid_t owner, gid_t group) = 0;
  virtual int fsync(int fd) = 0;
  // The descriptor is closed even when the call fails.
  virtual int close(int fd) = 0;
  virtual int unlink(const std::string& path) = 0;
  virtual int rmdir(const std::string& path) = 0;
};

// The system's own calls; the layer the game runs on. It holds nothing.
FileSystem& SystemFiles();

}  // namespace moza
