// The tests' file layer that knows what is durable: every call is made on the system, so the
// program sees a real folder, and what the call changed goes into a DurableDisk beside it. A kill
// loses nothing that the program wrote; a power cut may lose whatever the model says was not yet
// on disk, and statesAtCut yields every folder it may leave.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "durable_disk.h"
#include "store/file_system.h"
#include "test_folder.h"

namespace moza {

class PowerCutFiles : public FileSystem {
 public:
  // The folder's plain files as they stand are on disk already.
  explicit PowerCutFiles(const TestFolder& folder);

  // The program died: its open files are closed, as the system closes them; nothing is lost.
  void killed();

  const DurableDisk& disk() const { return disk_; }

  // Runs after every call that changes the model: each moment a power cut may come.
  std::function<void(const DurableDisk&)> afterEachChange;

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
  // An open descriptor: the folder itself, or a file of the model at an offset.
  struct Open {
    bool folder = false;
    int file = -1;
    std::size_t offset = 0;
  };
  // The name of `path` in the folder; empty for the folder itself or a path elsewhere.
  std::string nameIn(const std::string& path) const;
  void changed();

  std::string folder_;
  DurableDisk disk_;
  std::map<int, Open> open_;
};

}  // namespace moza
