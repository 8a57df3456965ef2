// The file system calls of a save and of finishing one, each counted as one step, so that a test
// can fail any of them with an error of its choice, or stop the writer dead there as a kill would.
// Outside tests they are the plain system calls.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

#include "store/file_commit.h"

namespace moza {

class FileCalls {
 public:
  explicit FileCalls(CommitFault& fault);

  // Each returns what the system call returns, and sets errno as it does.
  int lstat(const std::string& path, struct stat& info);
  int open(const std::string& path, int flags, mode_t mode = 0);
  ssize_t read(int fd, char* buffer, std::size_t size);
  ssize_t write(int fd, const char* buffer, std::size_t size);
  int fchmod(int fd, mode_t mode);
  int fsync(int fd);
  int close(int fd);  // the descriptor is closed even when the call fails
  int rename(const std::string& from, const std::string& to);
  int unlink(const std::string& path);
  int rmdir(const std::string& path);

  // Syncs the folder's entries. True also on a file system that cannot sync a folder.
  bool syncFolder(const std::string& folder);

  enum class Removal { kDone, kCannotLook, kCannotRemove };
  // Removes whatever stands at `path`: a file or a link (never what it points to), or an empty
  // folder. A folder that holds anything is never removed.
  Removal removeEntry(const std::string& path);

 private:
  // Before each call: true when it may go ahead, false when the fault fails it.
  bool next(const char* call, const std::string& path);

  CommitFault& fault_;
};

}  // namespace moza
