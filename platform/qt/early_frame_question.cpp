/*
 * Before Qt starts, this code opens its own X connection. When the window manager lists
 * _NET_REQUEST_FRAME_EXTENTS in _NET_SUPPORTED on the root, it sends that EWMH request for a fresh
 * 1x1 window, asking the manager to set the window's frame extents. Every failed check returns
 * early, and the destructor disconnects whatever connection was opened.
 */
#include "platform/qt/early_frame_question.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace moza {

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, xcb_intern_atom_cookie_t cookie) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  // xcb allocates each reply with malloc, so it is freed here; free on null does nothing.
  std::free(reply);
  return atom;
}

xcb_intern_atom_cookie_t AskAtom(xcb_connection_t* connection, std::string_view name) {
  // only_if_exists is 1, so the server creates no atom and answers none for a name nobody has
  // interned.
  return xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(name.size()), name.data());
}

// Whether the window manager lists `request` among what it supports on `root`.
bool Supports(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t supported,
              xcb_atom_t request) {
  // Window managers list a few hundred hints at most.
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, root, supported, XCB_ATOM_ATOM, 0, 4096),
      nullptr);
  bool found = false;
  // Only 32-bit format holds atoms; the byte length over 4 is their count, so 400 bytes list 100
  // atoms.
  if (reply != nullptr && reply->format == 32) {
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    const int count = xcb_get_property_value_length(reply) / 4;
    found = std::find(atoms, atoms + count, request) != atoms + count;
  }
  std::free(reply);
  return found;
}

// Whether Qt will run on X: its platform chosen as xcb, or left to choose.
bool QtRunsOnX() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  // An unset or empty value lets Qt choose, and any value that merely begins with xcb counts as X
  // too.
  return platform == nullptr || *platform == '\0' || std::strncmp(platform, "xcb", 3) == 0;
}

}  // namespace

EarlyFrameQuestion::EarlyFrameQuestion() {
  if (!QtRunsOnX() || std::getenv("DISPLAY") == nullptr) return;
  connection_ = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection_) != 0) return;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
  if (screen == nullptr) return;
  // Only atoms that exist: with no window manager that set them up, there is no one to ask.
  const xcb_intern_atom_cookie_t supportedCookie = AskAtom(connection_, "_NET_SUPPORTED");
  const xcb_intern_atom_cookie_t requestCookie = AskAtom(connection_, "_NET_REQUEST_FRAME_EXTENTS");
  // Both requests are queued before either reply is awaited, so the two lookups share one round
  // trip.
  const xcb_atom_t supported = Atom(connection_, supportedCookie);
  const xcb_atom_t request = Atom(connection_, requestCookie);
  if (supported == XCB_ATOM_NONE || request == XCB_ATOM_NONE ||
      !Supports(connection_, screen->root, supported, request)) {
    return;
  }
  const xcb_window_t window = xcb_generate_id(connection_);
  xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = request;
  // Sent to the root with the substructure masks, as EWMH asks of client messages meant for the
  // window manager.
  xcb_send_event(connection_, 0, screen->root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
  // Pushes the message out now without awaiting any reply; the connection stays open until the
  // destructor.
  xcb_flush(connection_);
}

EarlyFrameQuestion::~EarlyFrameQuestion() {
  if (connection_ != nullptr) xcb_disconnect(connection_);
}

}  // namespace moza
