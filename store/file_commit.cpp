#include "store/file_commit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "store/data_file.h"

namespace moza {

namespace {

constexpr char kRecordHeader[] = "Mozarimu save";
constexpr char kRecordEnd[] = "end";
constexpr std::size_t kLargestRecord = 4096;

// The only names a save record may name: a record is never a way to move any other file.
const char* const kSavedFileNames[] = {kStageTableFile, kBuiltinPicturesFile, kCustomPicturesFile,
                                       kBoardsFile, kAnswerTextFile};

bool IsSavedFileName(const std::string& name) {
  return std::find(std::begin(kSavedFileNames), std::end(kSavedFileNames), name) !=
         std::end(kSavedFileNames);
}

std::string NewFilePath(const std::string& folder, const std::string& name) {
  return folder + name + kNewFileSuffix;
}

CommitResult Failed(const std::string& name) {
  return CommitResult{false, name};
}

// Counts the file system calls of one commit and puts a test's fault into the one it names.
class Steps {
 public:
  explicit Steps(CommitFault& fault) : fault_(fault) { fault_.stepsTaken = 0; }

  // Before each call: true when it may go ahead, false when the fault fails it.
  bool next() {
    const int step = ++fault_.stepsTaken;
    if (fault_.kind == CommitFault::Kind::kNone || step != fault_.atStep) return true;
    if (fault_.kind == CommitFault::Kind::kStopDead) throw CommitStoppedDead{};
    errno = ENOSPC;
    return false;
  }

 private:
  CommitFault& fault_;
};

// What the file about to be replaced was, so that its replacement keeps its mode and owner.
struct OldFile {
  bool exists = false;
  mode_t mode = 0;
  uid_t owner = 0;
  gid_t group = 0;
};

// A data file is replaced only when it is a plain file that the player may write: a read-only
// file, another user's file, a link, a folder or a device in its place is a write failure.
bool MayReplace(const std::string& path, OldFile& old) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return errno == ENOENT;
  if (!S_ISREG(info.st_mode)) return false;
  // No write bit at all is a file marked read-only, even for a user whom the system would let by.
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
  if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return false;
  old = OldFile{true, info.st_mode & 07777, info.st_uid, info.st_gid};
  return true;
}

// Removes whatever stands at `path` (a link itself, never what it points to).
bool RemoveIfPresent(const std::string& path, Steps& steps) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return errno == ENOENT;
  return steps.next() && unlink(path.c_str()) == 0;
}

// Creates `path` afresh: a file left at that name from an earlier run is removed first, so that
// it can neither redirect the write nor block it.
int CreateExclusively(const std::string& path, Steps& steps) {
  if (!RemoveIfPresent(path, steps)) return -1;
  if (!steps.next()) return -1;
  return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

bool WriteAll(int fd, const std::string& contents, Steps& steps) {
  std::size_t done = 0;
  while (done < contents.size()) {
    if (!steps.next()) return false;
    const ssize_t n = write(fd, contents.data() + done, contents.size() - done);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Writes and syncs `contents` as a new file at `path`, with the mode and owner of `old`.
bool WriteNewFile(const std::string& path, const std::string& contents, const OldFile& old,
                  Steps& steps) {
  const int fd = CreateExclusively(path, steps);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, contents, steps);
  if (ok && old.exists) {
    ok = steps.next() && fchmod(fd, old.mode) == 0;
    // A copy run by another user (root, say) leaves the file with its owner where the system
    // allows; where it does not, the file is ours, as any replaced file would be.
    if (ok && (old.owner != geteuid() || old.group != getegid()) &&
        fchown(fd, old.owner, old.group) != 0) {
      errno = 0;
    }
  }
  ok = ok && steps.next() && fsync(fd) == 0;
  return close(fd) == 0 && ok;
}

bool SyncFolder(const std::string& folder, Steps& steps) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  // Some file systems cannot sync a folder; there is nothing more to do on them.
  const bool ok = steps.next() && (fsync(fd) == 0 || errno == EINVAL);
  close(fd);
  return ok;
}

std::string RecordText(const std::vector<NewDataFile>& files) {
  std::string text = std::string(kRecordHeader) + "\n";
  for (const NewDataFile& file : files)
    text += file.name + "\n";
  return text + kRecordEnd + "\n";
}

// Reads a save record into the names it lists. False when the record is not whole or names
// anything but the data files: such a record belongs to no save that reached its record.
bool ReadRecord(const std::string& path, std::vector<std::string>& names) {
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  std::string text(kLargestRecord + 1, '\0');
  std::size_t size = 0;
  ssize_t n = 0;
  while (size < text.size() && (n = read(fd, text.data() + size, text.size() - size)) > 0)
    size += static_cast<std::size_t>(n);
  close(fd);
  if (n < 0 || size > kLargestRecord) return false;
  text.resize(size);

  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  if (start != text.size() || lines.size() < 3) return false;
  if (lines.front() != kRecordHeader || lines.back() != kRecordEnd) return false;
  names.assign(lines.begin() + 1, lines.end() - 1);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!IsSavedFileName(names[i])) return false;
    if (std::find(names.begin(), names.begin() + static_cast<long>(i), names[i]) !=
        names.begin() + static_cast<long>(i)) {
      return false;
    }
  }
  return true;
}

// The new files a record names are plain files wherever they are still there.
bool NewFilesArePlain(const std::string& folder, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    struct stat info {};
    if (lstat(NewFilePath(folder, name).c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
      return false;
    }
  }
  return true;
}

// Removes the new files of every data file, whatever stands at their names. Failures are left:
// a save removes what it finds in its way before it writes.
void RemoveNewFiles(const std::string& folder) {
  for (const char* name : kSavedFileNames) {
    const std::string path = NewFilePath(folder, name);
    struct stat info {};
    if (lstat(path.c_str(), &info) == 0) unlink(path.c_str());
  }
}

}  // namespace

CommitResult CommitDataFiles(const std::string& folder, const std::vector<NewDataFile>& files,
                             CommitFault& fault) {
  Steps steps(fault);
  if (files.empty()) return {};
  std::vector<OldFile> old(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!MayReplace(folder + files[i].name, old[i])) return Failed(files[i].name);
  }

  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!WriteNewFile(NewFilePath(folder, files[i].name), files[i].contents, old[i], steps)) {
      for (std::size_t k = 0; k <= i; ++k)
        unlink(NewFilePath(folder, files[k].name).c_str());
      return Failed(files[i].name);
    }
  }

  const std::string record = folder + kSaveRecordFile;
  const std::string recordText = RecordText(files);
  const int fd = CreateExclusively(record, steps);
  bool recorded = fd >= 0 && WriteAll(fd, recordText, steps) && steps.next() && fsync(fd) == 0;
  if (fd >= 0) recorded = close(fd) == 0 && recorded;
  recorded = recorded && SyncFolder(folder, steps);
  if (!recorded) {
    if (fd >= 0) unlink(record.c_str());
    for (const NewDataFile& file : files)
      unlink(NewFilePath(folder, file.name).c_str());
    return Failed(files.front().name);
  }

  // The save is made from here on: whatever fails now, the next start finishes it.
  for (const NewDataFile& file : files) {
    const std::string target = folder + file.name;
    if (!steps.next() || rename(NewFilePath(folder, file.name).c_str(), target.c_str()) != 0) {
      return Failed(file.name);
    }
  }
  if (!SyncFolder(folder, steps)) return Failed(files.front().name);
  if (!steps.next() || unlink(record.c_str()) != 0) return Failed(files.front().name);
  if (!SyncFolder(folder, steps)) return Failed(files.front().name);
  return {};
}

CommitResult FinishInterruptedCommit(const std::string& folder) {
  CommitFault noFault;
  Steps steps(noFault);
  const std::string record = folder + kSaveRecordFile;
  struct stat info {};
  const bool recordThere = lstat(record.c_str(), &info) == 0;
  std::vector<std::string> names;
  if (recordThere && S_ISREG(info.st_mode) && ReadRecord(record, names) &&
      NewFilesArePlain(folder, names)) {
    for (const std::string& name : names) {
      const std::string newPath = NewFilePath(folder, name);
      struct stat newInfo {};
      if (lstat(newPath.c_str(), &newInfo) != 0) continue;  // put in place before the stop
      if (rename(newPath.c_str(), (folder + name).c_str()) != 0) return Failed(name);
    }
    if (!SyncFolder(folder, steps)) return Failed(names.front());
  }
  RemoveNewFiles(folder);
  if (recordThere) {
    if (unlink(record.c_str()) != 0 && !names.empty()) return Failed(names.front());
    SyncFolder(folder, steps);
  }
  return {};
}

}  // namespace moza
