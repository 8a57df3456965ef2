// One timed start of a windowed program: from the moment it is spawned to its first top-level
// window mapped, then its peak resident memory once it has been ended.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "map_watch.h"

namespace moza {

struct StartFigures {
  double milliseconds = 0;  // spawn to first window mapped
  double peakMiB = 0;       // peak resident memory over the whole run
};

struct StartOptions {
  std::string program;                   // the program file to run
  std::string folder;                    // its working folder; its output goes to start.log there
  std::vector<std::string> environment;  // NAME=value, the whole environment of the program
  int settleMilliseconds = 0;            // how long it runs on after the map, to paint its window
  int timeoutMilliseconds = 10000;       // how long a start may take at most
  // Run once the first window has settled, with the program's pid and its window, before the
  // program is ended; false fails the start.
  std::function<bool(pid_t, unsigned window)> whileRunning;
};

// Starts the program, waits for its window, lets it settle, runs `whileRunning`, ends it with
// SIGKILL and reaps it.
// Nothing when it could not be started, ended before it mapped a window or took too long.
std::optional<StartFigures> TimeOneStart(MapWatch& watch, const StartOptions& options);

}  // namespace moza
