// Start-up's side of the save record (store/file_commit.h): a save that an earlier run left half
// done is finished when its record is whole, undone when the record is torn, and every name a
// save writes to is cleared. Start-up looks at everything it will need before it changes anything.
#pragma once

#include <string>

#include "store/file_commit.h"
#include "store/file_system.h"

namespace moza {

// Finishes a save that a whole record names, undoes one whose record is torn, and clears the
// names of the new files and of the record, through `fs`. Run at start-up, before any data file
// is read. First it only looks: a whole record is synced before it is trusted; each file it names
// must get its new contents from its new file (present, and of the recorded size and hash) or hold
// them already (an earlier version's record, which knows no sizes, takes a new file that is gone
// for one put in place); and the data files a start needs must be there or be about to be. A
// state it cannot finish, and whatever it cannot look at, read or sync, stops it there with the
// folder as it was, naming the file: a later start takes up the save where it was. Then the
// folder is synced, so that nothing an earlier run removed comes back after a power cut, each
// data file is written over, and the record and the new files go.
CommitResult FinishInterruptedSave(FileSystem& fs, const std::string& folder);

}  // namespace moza
