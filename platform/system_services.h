// Program folder and single-copy check on Linux, for the real host.
#pragma once

#include <string>

namespace moza {

// The folder of the running program file, ending in "/".
std::string RunningProgramFolder();

// Takes the single-copy lock of the program in `folder`: a lock on the folder itself, so that it
// holds whoever owns the files there and whether or not the folder may be written. Returns false
// when another running copy holds it. The lock dies with the process, so a crashed copy never
// leaves it held.
bool TakeSingleCopyLock(const std::string& folder);

}  // namespace moza
