// What the store tells the windows above it as it reads and saves. The title sets these when the
// game is built, so that the store needs no window of its own; either may be left empty.
#pragma once

#include <functional>

namespace moza {

struct StoreReports {
  // Another part of a data file has been read: the title shows a loading dot.
  std::function<void()> partLoaded;
  // The stage table has been saved: the title derives its medals again.
  std::function<void()> stageTableSaved;
};

}  // namespace moza
