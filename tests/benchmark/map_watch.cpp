#include "map_watch.h"

#include <poll.h>
#include <sys/wait.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace moza {

namespace {

// True once `pid` has ended; the process stays waitable for its resource usage.
bool Ended(pid_t pid) {
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == pid;
}

int MillisecondsUntil(BenchClock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - BenchClock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

// Watches a top-level window that `event` tells was made, for its own map.
void WatchIfNew(xcb_connection_t* connection, const xcb_generic_event_t& event) {
  if ((event.response_type & 0x7F) != XCB_CREATE_NOTIFY) return;
  const auto& created = reinterpret_cast<const xcb_create_notify_event_t&>(event);
  if (created.override_redirect != 0) return;
  // Under a window manager the window maps inside its frame, which tells only the window's own
  // watchers.
  const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection, created.window, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(connection);
}

}  // namespace

MapWatch::MapWatch(const std::string& display, BenchClock::time_point deadline) {
  while (true) {
    xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(c) == 0) {
      connection_ = c;
      break;
    }
    xcb_disconnect(c);
    if (BenchClock::now() >= deadline) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Every top-level window is a child of the root: its mapping reaches the root's watchers.
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection_, screen->root, XCB_CW_EVENT_MASK, &mask);

  const char name[] = "_NET_WM_PID";
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      connection_, xcb_intern_atom(connection_, 0, sizeof name - 1, name), nullptr);
  if (atom != nullptr) pidAtom_ = atom->atom;
  std::free(atom);
  xcb_flush(connection_);
}

MapWatch::~MapWatch() {
  if (connection_ != nullptr) xcb_disconnect(connection_);
}

void MapWatch::forgetEarlierEvents() {
  // A round trip: every event sent before it is then in the queue.
  std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
  while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
    WatchIfNew(connection_, *event);
    std::free(event);
  }
}

std::optional<MapWatch::Mapped> MapWatch::waitForMap(pid_t pid, BenchClock::time_point deadline) {
  pollfd socket{xcb_get_file_descriptor(connection_), POLLIN, 0};
  while (BenchClock::now() < deadline) {
    xcb_generic_event_t* event = xcb_poll_for_event(connection_);
    if (event == nullptr) {
      if (xcb_connection_has_error(connection_) != 0 || Ended(pid)) return std::nullopt;
      // Wakes for the server's next words, and now and then to see whether the process ended.
      poll(&socket, 1, std::min(MillisecondsUntil(deadline), 50));
      continue;
    }
    const auto seen = BenchClock::now();
    WatchIfNew(connection_, *event);
    const bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
    unsigned window = 0;
    bool overrideRedirect = false;
    if (mapped) {
      const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
      window = map->window;
      overrideRedirect = map->override_redirect != 0;
    }
    std::free(event);
    if (mapped && !overrideRedirect && ownerOf(window) == pid) return Mapped{seen, window};
  }
  return std::nullopt;
}

pid_t MapWatch::ownerOf(unsigned window) {
  if (pidAtom_ == 0) return 0;
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection_, xcb_get_property(connection_, 0, window, pidAtom_, XCB_ATOM_CARDINAL, 0, 1),
      nullptr);
  pid_t owner = 0;
  if (reply != nullptr && xcb_get_property_value_length(reply) == 4) {
    std::uint32_t value = 0;
    std::memcpy(&value, xcb_get_property_value(reply), sizeof value);
    owner = static_cast<pid_t>(value);
  }
  std::free(reply);
  return owner;
}

}  // namespace moza
