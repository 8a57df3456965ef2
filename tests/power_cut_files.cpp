/*
 * Passes each file call through to the system and mirrors its effect on the folder's plain files
 * into a DurableDisk model. open_ tracks each descriptor, either the folder itself or a model file
 * with the offset that reads and writes advance, so each write lands at the same place in the
 * model as on the system. Calls that change the model run afterEachChange, each a moment at which
 * a power cut may come. killed closes every tracked descriptor and syncs nothing.
 */
#include "power_cut_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

namespace moza {

namespace {

DiskFiles PlainFilesOf(const TestFolder& folder) {
  DiskFiles files;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    // is_regular_file follows symlinks, so the second test keeps links out of the model's starting
    // files.
    if (entry.is_regular_file() && !entry.is_symlink()) {
      const std::string name = entry.path().filename().string();
      files[name] = folder.read(name);
    }
  }
  return files;
}

}  // namespace

PowerCutFiles::PowerCutFiles(const TestFolder& folder)
    : folder_(folder.path()), disk_(PlainFilesOf(folder)) {}

void PowerCutFiles::killed() {
  for (const auto& [fd, open] : open_)
    ::close(fd);
  open_.clear();
}

std::string PowerCutFiles::nameIn(const std::string& path) const {
  // With folder_ "/t/", "/t/a.dat" gives "a.dat", while "/t/s/a.dat" gives empty because the rest
  // holds a '/'.
  if (!path.starts_with(folder_) || path.size() == folder_.size()) return "";
  const std::string name = path.substr(folder_.size());
  return name.find('/') == std::string::npos ? name : "";
}

void PowerCutFiles::changed() {
  if (afterEachChange) afterEachChange(disk_);
}

int PowerCutFiles::lstat(const std::string& path, struct stat& info) {
  return ::lstat(path.c_str(), &info);
}

int PowerCutFiles::stat(const std::string& path, struct stat& info) {
  return ::stat(path.c_str(), &info);
}

int PowerCutFiles::access(const std::string& path, int mode) {
  return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS);
}

int PowerCutFiles::open(const std::string& path, int flags, mode_t mode) {
  const int fd = ::open(path.c_str(), flags, mode);
  if (fd < 0) return fd;
  // The folder's descriptor is tracked so that an fsync on it syncs the model's folder entries.
  if (path == folder_) {
    open_[fd] = Open{true, -1, 0};
    return fd;
  }
  const std::string name = nameIn(path);
  struct stat info {};
  // Paths outside the folder and anything but regular files stay untracked, so their reads and
  // writes never touch the model.
  if (name.empty() || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return fd;
  // Opening an existing file without O_CREAT or O_TRUNC may leave the model as it was, and
  // comparing unsynced counts keeps afterEachChange from running then.
  const std::size_t changes = disk_.unsyncedChanges();
  const int file = disk_.open(name, (flags & O_CREAT) != 0, (flags & O_TRUNC) != 0);
  open_[fd] = Open{false, file, 0};
  if (disk_.unsyncedChanges() != changes) changed();
  return fd;
}

ssize_t PowerCutFiles::read(int fd, char* buffer, std::size_t size) {
  const ssize_t n = ::read(fd, buffer, size);
  const auto open = open_.find(fd);
  // Reads advance the offset so that a later write goes to the place where the system wrote.
  if (n > 0 && open != open_.end()) open->second.offset += static_cast<std::size_t>(n);
  return n;
}

ssize_t PowerCutFiles::write(int fd, const char* buffer, std::size_t size) {
  const ssize_t n = ::write(fd, buffer, size);
  const auto open = open_.find(fd);
  if (n > 0 && open != open_.end() && !open->second.folder && open->second.file >= 0) {
    disk_.write(open->second.file, open->second.offset,
                std::string(buffer, static_cast<std::size_t>(n)));
    open->second.offset += static_cast<std::size_t>(n);
    changed();
  }
  return n;
}

int PowerCutFiles::fchmod(int fd, mode_t mode) {
  return ::fchmod(fd, mode);
}

int PowerCutFiles::fchown(int fd, uid_t owner, gid_t group) {
  return ::fchown(fd, owner, group);
}

int PowerCutFiles::fsync(int fd) {
  const int synced = ::fsync(fd);
  const auto open = open_.find(fd);
  // A failed sync makes nothing durable, so the model is left as it was.
  if (synced != 0 || open == open_.end()) return synced;
  if (open->second.folder) {
    disk_.syncFolder();
  } else if (open->second.file >= 0) {
    disk_.syncFile(open->second.file);
  }
  changed();
  return synced;
}

int PowerCutFiles::close(int fd) {
  open_.erase(fd);
  return ::close(fd);
}

int PowerCutFiles::unlink(const std::string& path) {
  const int removed = ::unlink(path.c_str());
  // Only an unlink that succeeded on the system and names a file directly in the folder reaches
  // the model.
  if (removed == 0 && !nameIn(path).empty()) {
    disk_.unlink(nameIn(path));
    changed();
  }
  return removed;
}

int PowerCutFiles::rmdir(const std::string& path) {
  return ::rmdir(path.c_str());
}

}  // namespace moza
