// The step of a save that puts its files in place, shared by the save itself and by start-up
// finishing one: each data file's new contents written over it. It never renames: on some file
// systems (FAT) a rename is not one change on disk, and a power cut may leave its source's removal
// without its target's change.
#pragma once

#include <string>
#include <vector>

#include "store/file_commit.h"
#include "store/file_system.h"

namespace moza {

// One data file to put in place: its name, its new contents, and whether a file stands at its
// name already (a plain file the player may write).
struct FileToPlace {
  const std::string* name;
  const std::string* contents;
  bool exists;
};

// Writes each file's contents over it, truncated first, never through a link, and syncs it: the
// file keeps its own mode and owner. When any of them was created, the folder is synced too, so
// that its name is on disk before the record can go. A failure names the data file, or the record
// for the folder sync.
CommitResult PutFilesInPlace(FileSystem& fs, const std::string& folder,
                             const std::vector<FileToPlace>& files);

}  // namespace moza
