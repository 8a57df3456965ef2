// Watches the game's windows on the X display in DISPLAY from before they show, by the server's
// events rather than by looks now and then: every time one of them shows, and every time the frame
// round a shown one moves, it prints one line
//   <milliseconds since the watch began> <show|move> <frame x>,<frame y> <caption>
// where the frame is the window just below the root that holds the game's window (the window
// itself when no window manager frames it). It runs until it is killed.
//
//   move_watch CAPTION-PREFIX
//
// Only windows whose caption begins with CAPTION-PREFIX are told.
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Atoms {
  xcb_atom_t name = 0;  // _NET_WM_NAME
  xcb_atom_t utf8 = 0;  // UTF8_STRING
};

xcb_atom_t Intern(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

std::string CaptionOf(xcb_connection_t* c, const Atoms& atoms, xcb_window_t window) {
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      c, xcb_get_property(c, 0, window, atoms.name, atoms.utf8, 0, 256), nullptr);
  std::string caption;
  if (reply != nullptr) {
    caption.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                   static_cast<std::size_t>(xcb_get_property_value_length(reply)));
  }
  std::free(reply);
  return caption;
}

std::vector<xcb_window_t> ChildrenOf(xcb_connection_t* c, xcb_window_t window) {
  std::vector<xcb_window_t> children;
  xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
  if (tree != nullptr) {
    const xcb_window_t* list = xcb_query_tree_children(tree);
    children.assign(list, list + xcb_query_tree_children_length(tree));
  }
  std::free(tree);
  return children;
}

// The captions of windows, each asked for once, and again when the window maps: the game names its
// windows before they show, and never renames them.
class Captions {
 public:
  Captions(xcb_connection_t* c, const Atoms& atoms) : c_(c), atoms_(atoms) {}
  const std::string& of(xcb_window_t window) {
    const auto found = known_.find(window);
    if (found != known_.end()) return found->second;
    return known_[window] = CaptionOf(c_, atoms_, window);
  }
  void forget(xcb_window_t window) { known_.erase(window); }

 private:
  xcb_connection_t* c_;
  Atoms atoms_;
  std::map<xcb_window_t, std::string> known_;
};

// The game's window inside `top` (or `top` itself), found by its caption, a few levels deep.
std::optional<xcb_window_t> GameWindowIn(xcb_connection_t* c, Captions& captions, xcb_window_t top,
                                         const std::string& prefix, int depth) {
  if (captions.of(top).rfind(prefix, 0) == 0) return top;
  if (depth == 0) return std::nullopt;
  for (xcb_window_t child : ChildrenOf(c, top)) {
    if (const auto found = GameWindowIn(c, captions, child, prefix, depth - 1)) return found;
  }
  return std::nullopt;
}

bool Viewable(xcb_connection_t* c, xcb_window_t window) {
  xcb_get_window_attributes_reply_t* reply =
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
  const bool viewable = reply != nullptr && reply->map_state == XCB_MAP_STATE_VIEWABLE;
  std::free(reply);
  return viewable;
}

// What was last told of one of the game's windows: where the window just below the root that
// holds it stands.
struct Seen {
  bool shown = false;
  int x = 0;
  int y = 0;
};

void Watch(xcb_connection_t* c, xcb_window_t window, std::uint32_t mask) {
  xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &mask);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CAPTION-PREFIX\n", argv[0]);
    return 2;
  }
  const std::string prefix = argv[1];
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c) != 0) {
    std::fprintf(stderr, "cannot connect to the X server\n");
    return 1;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const Atoms atoms{Intern(c, "_NET_WM_NAME"), Intern(c, "UTF8_STRING")};
  const std::uint32_t below = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  const std::uint32_t own = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  Watch(c, root, below);
  for (xcb_window_t top : ChildrenOf(c, root))
    Watch(c, top, own);
  xcb_flush(c);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const auto began = Clock::now();
  std::map<xcb_window_t, Seen> seen;
  Captions captions(c, atoms);
  while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
    const auto at = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
    // Every event at hand at once, and one look after them if any of them moved or showed a
    // window, or hid one.
    bool look = false;
    do {
      const int type = event->response_type & 0x7F;
      if (type == XCB_CREATE_NOTIFY) {
        Watch(c, reinterpret_cast<const xcb_create_notify_event_t*>(event)->window, own);
      } else if (type == XCB_REPARENT_NOTIFY || type == XCB_MAP_NOTIFY) {
        // A window taken into a frame, or mapped inside one: its own moves and maps are heard too.
        const xcb_window_t window =
            type == XCB_MAP_NOTIFY ? reinterpret_cast<xcb_map_notify_event_t*>(event)->window
                                   : reinterpret_cast<xcb_reparent_notify_event_t*>(event)->window;
        Watch(c, window, own);
        captions.forget(window);
      } else if (type == XCB_DESTROY_NOTIFY) {
        captions.forget(reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window);
      }
      look = look || type == XCB_CONFIGURE_NOTIFY || type == XCB_MAP_NOTIFY ||
             type == XCB_UNMAP_NOTIFY || type == XCB_REPARENT_NOTIFY;
      std::free(event);
    } while ((event = xcb_poll_for_event(c)) != nullptr);
    if (!look) continue;
    // Whatever changed, every window just below the root is looked at again, at once: with the
    // server held, so that what is read of one window is true of the others at the same time.
    xcb_grab_server(c);
    std::map<xcb_window_t, Seen> now;
    for (xcb_window_t top : ChildrenOf(c, root)) {
      const std::optional<xcb_window_t> game = GameWindowIn(c, captions, top, prefix, 3);
      if (!game || !Viewable(c, *game)) continue;
      xcb_get_geometry_reply_t* geometry =
          xcb_get_geometry_reply(c, xcb_get_geometry(c, top), nullptr);
      if (geometry == nullptr) continue;
      const Seen here{true, geometry->x, geometry->y};
      std::free(geometry);
      const Seen& before = seen[*game];
      const std::string& caption = captions.of(*game);
      if (!before.shown) {
        std::printf("%.1f show %d,%d %s\n", at, here.x, here.y, caption.c_str());
      } else if (here.x != before.x || here.y != before.y) {
        std::printf("%.1f move %d,%d %s\n", at, here.x, here.y, caption.c_str());
      }
      now[*game] = here;
    }
    // The game's windows framed by a window just below the root: by the game's window, so that a
    // window framed after it showed is the same window, moved.
    seen = std::move(now);
    xcb_ungrab_server(c);
    xcb_flush(c);
  }
  return 0;
}
