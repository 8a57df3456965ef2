// Start-up's side of the save record (store/file_commit.h): a save that an earlier run left half
// done is finished when its record is whole, undone when the record is torn, and every name a
// save writes to is cleared.
#pragma once

#include <string>

#include "store/file_commit.h"
#include "store/file_system.h"

namespace moza {

// Finishes a save that a whole record names, undoes one whose record is torn, and clears the
// names of the new files and of the record, through `fs`. Run at start-up, before any data file
// is read. Where anything stands at those names, the folder is synced first, so that nothing an
// earlier run removed comes back after a power cut; a whole record is synced before it is
// trusted. Whatever it cannot look at, read, sync or remove, and anything but a plain file at the
// name of a new file that a whole record names, stops it with that name before anything changes
// that would make the files disagree: a later start that can read it takes up the save where it
// was.
CommitResult FinishInterruptedSave(FileSystem& fs, const std::string& folder);

}  // namespace moza
