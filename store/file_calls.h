// The few steps a save and start-up build out of the calls of the file layer: writing a whole
// buffer, reading up to a limit, syncing a folder's entries and clearing a name.
#pragma once

#include <cstddef>
#include <string>

#include "store/file_system.h"

namespace moza {

// Writes all of `contents`; a write cut short by a signal (EINTR) is made again.
bool WriteAll(FileSystem& files, int fd, const std::string& contents);

// Reads up to `limit` bytes into `out`; `cut` tells whether more follows. A read cut short by a
// signal is made again.
bool ReadUpTo(FileSystem& files, int fd, std::size_t limit, std::string& out, bool& cut);

// Syncs the entries of `folder` (ending in "/"). True also on a file system that cannot sync a
// folder (its fsync fails with EINVAL).
bool SyncFolder(FileSystem& files, const std::string& folder);

enum class Removal { kRemoved, kCannotLook, kCannotRemove };
// Removes whatever stands at `path`: a file or a link (never what it points to), or an empty
// folder; kRemoved also when nothing stood there. A folder that holds anything is never removed.
Removal RemoveEntry(FileSystem& files, const std::string& path);

}  // namespace moza
