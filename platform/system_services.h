// Program folder and single-copy check on Linux, for the real host.
#pragma once

#include <string>

namespace moza {

// The running program file, and its folder ending in "/".
std::string RunningProgramFile();
std::string RunningProgramFolder();

// Takes the single-copy lock of the program `programFile` in `folder`: a lock on the folder
// itself, so that it holds whoever owns the files there and whether or not the folder may be
// written, and on the program file, so that it holds in a folder that may not be listed. Returns
// false when another running copy holds either. The locks die with the process, so a crashed copy
// never leaves them held.
bool TakeSingleCopyLock(const std::string& folder, const std::string& programFile);

}  // namespace moza
