// The save record: the list of data files whose new files a save is about to put in place, each
// with the size and a hash of its new contents. It is written only once every new file is on disk,
// so a whole record means the save is made; the sizes and hashes let start-up tell, before it
// changes anything, whether each file is there to be put in place or already is.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store/file_commit.h"

namespace moza {

// The largest record a save writes, well above what naming every data file takes.
inline constexpr std::size_t kLargestSaveRecord = 4096;
// The largest new file a record may name, well above the largest data file the game writes.
inline constexpr std::size_t kLargestNewFile = std::size_t{16} << 20;

// The data files a save may write; a record naming anything else is not a record of ours.
const std::vector<std::string>& SavedFileNames();

// The name a save writes the new `name` under, beside the old file, until it is put in place.
std::string NewFileName(const std::string& name);

// The 64-bit FNV-1a hash of `bytes`.
std::uint64_t HashOfBytes(const std::string& bytes);

// One data file a record names. A record of an earlier version of the game names the file only:
// its new file was renamed into place, and a new file that is gone had been.
struct RecordedFile {
  std::string name;
  bool checkable = false;  // the size and hash below are known
  std::size_t size = 0;
  std::uint64_t hash = 0;
  // Whether `bytes` are the new contents this entry records.
  bool matches(const std::string& bytes) const;
};

std::string SaveRecordText(const std::vector<NewDataFile>& files);

// The files a record lists, when `text` is a whole record (read to its end), of this version or
// an earlier one, that names data files only, each once. False for a torn or a foreign record.
bool ParseSaveRecord(const std::string& text, std::vector<RecordedFile>& files);

}  // namespace moza
