// The tests' file layer: the calls of a layer below it (the system's own unless told), each kept
// in order with the name of its file, and any of them failed with a chosen errno, or stopped dead
// as a kill would stop the program.
#pragma once

#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "store/file_system.h"

namespace moza {

// Thrown where a kStopDead fault stops the program: nothing after it runs, no file is tidied.
struct StoppedDead {};

// One fault. It counts the calls it matches: those of `call` ("fsync", "unlink", ...; empty for
// every call) on `file` (a name without folder, "folder" for the program folder; empty for any).
struct FileFault {
  enum class Kind {
    kFail,            // the nth call it counts fails with `error`
    kFailFromThenOn,  // the nth and every later call it counts fail with `error`
    kStopDead,        // the program stops dead at the nth call, before the call is made
  };
  Kind kind = Kind::kFail;
  int nth = 1;
  int error = EIO;
  std::string call;
  std::string file;

  // The step-th call of any kind, counted from 1.
  static FileFault AtStep(Kind kind, int step, int error = EIO) {
    return FileFault{kind, step, error, "", ""};
  }
};

class FaultyFiles : public FileSystem {
 public:
  // A call that goes ahead is made on `below`; one that a fault fails or stops never reaches it.
  explicit FaultyFiles(FileSystem& below = SystemFiles()) : below_(below) {}

  // Starts afresh: the calls so far are forgotten, and `faults` count from the next call on.
  void arm(std::vector<FileFault> faults = {});

  // The calls since arm, in order, as "<call> <name>": "open Moza_FD.dat.tmp",
  // "fsync folder", "unlink Moza_AD.dat.tmp". A call on an open file carries the name it was
  // opened under.
  const std::vector<std::string>& calls() const { return calls_; }
  int callCount() const { return static_cast<int>(calls_.size()); }

  int lstat(const std::string& path, struct stat& info) override;
  int stat(const std::string& path, struct stat& info) override;
  int access(const std::string& path, int mode) override;
  int open(const std::string& path, int flags, mode_t mode) override;
  ssize_t read(int fd, char* buffer, std::size_t size) override;
  ssize_t write(int fd, const char* buffer, std::size_t size) override;
  int fchmod(int fd, mode_t mode) override;
  int fchown(int fd, uid_t owner, gid_t group) override;
  int fsync(int fd) override;
  int close(int fd) override;
  int unlink(const std::string& path) override;
  int rmdir(const std::string& path) override;

 private:
  // Before each call: keeps it, and tells whether it may go ahead. False, with errno set, when a
  // fault fails it; a fault that stops the program throws StoppedDead.
  bool next(const char* call, const std::string& name);
  std::string nameOf(int fd) const;

  FileSystem& below_;
  std::vector<FileFault> faults_;
  std::vector<int> counted_;  // the calls each fault has counted
  std::vector<std::string> calls_;
  std::map<int, std::string> openNames_;  // each open descriptor's name
};

}  // namespace moza
