// The save record: the list of data files whose new files a save is about to put in place. It is
// written only once every new file is on disk, so a whole record means the save is made.
#pragma once

#include <string>
#include <vector>

#include "store/file_commit.h"

namespace moza {

// The largest record a save writes, well above what naming every data file takes.
inline constexpr std::size_t kLargestSaveRecord = 4096;

// The data files a save may write; a record naming anything else is not a record of ours.
const std::vector<std::string>& SavedFileNames();

// The name a save writes the new `name` under, beside the old file, until it is put in place.
std::string NewFileName(const std::string& name);

std::string SaveRecordText(const std::vector<NewDataFile>& files);

// The names a record lists, when `text` is a whole record (read to its end) that names data files
// only, each once. False for a torn or a foreign record.
bool ParseSaveRecord(const std::string& text, std::vector<std::string>& names);

}  // namespace moza
