// Putting the data files of one save in place together: whatever instant the program dies, the
// disk fails or fills or the power goes, the folder holds the files as they were before the save
// or as they are after it.
//
// First the folder is synced, so that whatever an earlier run did to it is on disk before this
// save adds to it; a record an earlier save could not remove is removed, and the folder synced
// again. Then a save goes through the states of SaveState, in this order of calls:
//   writing new files  each new file is written and synced beside its old one, as "<name>.tmp";
//                      the folder is synced so that their names are on disk;
//   record begun       a small save record naming them, with the size and a hash of each, is
//                      written and synced, then the folder;
//   putting in place   (the point of no return) each data file is truncated and written over with
//                      its new contents, and synced; it keeps its own mode and owner. A data file
//                      the save creates has its name synced with the folder's;
//   removing record    (the save has succeeded) the record is removed, then the new files, and the
//                      folder synced;
//   done               nothing of the save is left that a power cut could take back.
// No step renames a file: on FAT a rename's two halves reach the disk apart, so that the old file
// may stand at its name with the new file already gone. The new contents never hang on one: while
// the record may be on disk, each data file it names holds its new contents on disk, or its new
// file does.
// A failure while the new files are written removes them. Once the record's write has begun, the
// record may be whole on disk whatever the calls said, so the new files are removed only after
// the record's removal and a folder sync have both succeeded; when either fails, the record and
// every new file stay and the next start finishes or undoes the save as the record on disk says.
// Temporary files and the record are created exclusively; no file is opened through a link.
// Start-up's side is in store/save_recovery.h.
#pragma once

#include <string>
#include <vector>

#include "store/file_system.h"

namespace moza {

// The save record's name in the program folder; it exists only while a save is under way.
inline constexpr char kSaveRecordFile[] = ".Mozarimu.save";
inline constexpr char kNewFileSuffix[] = ".tmp";

struct NewDataFile {
  std::string name;  // a data file name, without folder
  std::string contents;
};

// The outcome of a commit or of finishing one at start-up: ok, or the file that failed (a data
// file, a new file or the save record, without folder) and whether it could not be read (looked
// at, opened or read), could not be written (created, replaced or removed), or is not there.
struct CommitResult {
  enum class Failure { kNone, kCannotRead, kCannotWrite, kMissing };
  Failure failure = Failure::kNone;
  std::string failedFile;
  bool ok() const { return failure == Failure::kNone; }
};

// Writes `files` into `folder` (ending in "/") all together or not at all, through `fs`. A file
// that exists must be a plain file that the player may write and, in a folder with the sticky
// bit, may replace; a replaced file keeps its mode and owner. A failure names what failed: a data
// file whose new file cannot be written or that cannot be written over, or the save record when
// the record, or a folder sync that it waits on, fails. Once every file is in place the save has
// succeeded, and a record that cannot be removed, or whose removal cannot be synced, is left for
// the next start or save to tidy.
CommitResult CommitDataFiles(FileSystem& fs, const std::string& folder,
                             const std::vector<NewDataFile>& files);

}  // namespace moza
