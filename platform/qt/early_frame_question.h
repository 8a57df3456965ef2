// The program's first question to the window manager, asked before Qt starts: the frame it would
// put round a new window (_NET_REQUEST_FRAME_EXTENTS), for a window of the program's own that
// never shows. A window manager takes its time over the first such question (metacity, started
// just before the game: about 75 ms, longer than the title window waits for its answer); asked
// while Qt starts, that time is spent by the time the title window asks, which it then answers at
// once.
#pragma once

struct xcb_connection_t;

namespace moza {

class EarlyFrameQuestion {
 public:
  // Asks when the program runs on an X server whose window manager takes the question; else
  // does nothing.
  EarlyFrameQuestion();
  // Ends the question: its window goes with the connection.
  ~EarlyFrameQuestion();
  EarlyFrameQuestion(const EarlyFrameQuestion&) = delete;
  EarlyFrameQuestion& operator=(const EarlyFrameQuestion&) = delete;

 private:
  xcb_connection_t* connection_ = nullptr;
};

}  // namespace moza
