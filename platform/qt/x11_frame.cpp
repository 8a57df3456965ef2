#include "platform/qt/x11_frame.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <QByteArray>
#include <QGuiApplication>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace moza {

namespace {

// How long a window about to show waits for the window manager to tell its frame: the first time,
// a little longer than window managers that answer take; once it has answered, long enough for a
// busy machine, since it answers.
constexpr std::chrono::milliseconds kFirstAnswerWait{40};
constexpr std::chrono::milliseconds kAnswerWait{250};

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

xcb_connection_t* QtConnection() {
  auto* x11 =
      qGuiApp == nullptr ? nullptr : qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 == nullptr ? nullptr : x11->connection();
}

xcb_window_t IdOf(const QWindow& window) {
  return static_cast<xcb_window_t>(window.winId());
}

xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window) {
  const ReplyPtr<xcb_get_geometry_reply_t> reply(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
  return reply ? reply->root : xcb_window_t{XCB_WINDOW_NONE};
}

std::optional<FrameMargins> FrameExtents(xcb_connection_t* connection, xcb_window_t window,
                                         xcb_atom_t extents) {
  const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4),
      nullptr));
  if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16) {
    return std::nullopt;
  }
  // Left, right, top, bottom.
  const auto* sides = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  return FrameMargins{static_cast<int>(sides[0]), static_cast<int>(sides[2]),
                      static_cast<int>(sides[1]), static_cast<int>(sides[3])};
}

// The window just below the root that holds `window`: the window manager's frame once it has
// taken the window in, else the window itself.
xcb_window_t TopLevelOf(xcb_connection_t* connection, xcb_window_t window, xcb_window_t root) {
  xcb_window_t top = window;
  for (;;) {
    const ReplyPtr<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, top), nullptr));
    if (!tree || tree->parent == root || tree->parent == XCB_WINDOW_NONE) return top;
    top = tree->parent;
  }
}

// Every event sent before this returns is then in the connection's queue.
void RoundTrip(xcb_connection_t* connection) {
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

// What an event on our own connection tells about the question on `window`.
enum class Told { kNothing, kAnswer, kFramed };

Told WhatItTells(const xcb_generic_event_t& event, xcb_window_t window, xcb_atom_t extents) {
  switch (event.response_type & 0x7F) {
    case XCB_PROPERTY_NOTIFY: {
      const auto& property = reinterpret_cast<const xcb_property_notify_event_t&>(event);
      return property.window == window && property.atom == extents &&
                     property.state == XCB_PROPERTY_NEW_VALUE
                 ? Told::kAnswer
                 : Told::kNothing;
    }
    case XCB_REPARENT_NOTIFY:
      return reinterpret_cast<const xcb_reparent_notify_event_t&>(event).window == window
                 ? Told::kFramed
                 : Told::kNothing;
    case XCB_MAP_NOTIFY:
      return reinterpret_cast<const xcb_map_notify_event_t&>(event).window == window
                 ? Told::kFramed
                 : Told::kNothing;
    default:
      return Told::kNothing;
  }
}

// The first thing the events queued on `connection` tell about `window`, each event read once.
Told FirstTold(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t extents) {
  Told told = Told::kNothing;
  while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
    if (told == Told::kNothing) told = WhatItTells(*event, window, extents);
    std::free(event);
  }
  return told;
}

}  // namespace

X11Frames::X11Frames() : qt_(QtConnection()) {
  if (qt_ == nullptr) return;
  // Every atom asked for at once: one wait for all the answers.
  const std::array<const char*, 4> names{"_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS",
                                         "_NET_SUPPORTED", "_NET_SUPPORTING_WM_CHECK"};
  std::array<xcb_intern_atom_cookie_t, 4> cookies{};
  for (std::size_t i = 0; i < names.size(); ++i) {
    cookies[i] =
        xcb_intern_atom(qt_, 0, static_cast<std::uint16_t>(std::strlen(names[i])), names[i]);
  }
  std::array<std::uint32_t*, 4> atoms{&request_, &extents_, &supported_, &wmCheck_};
  for (std::size_t i = 0; i < names.size(); ++i) {
    const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(qt_, cookies[i], nullptr));
    *atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  }
}

X11Frames::~X11Frames() {
  if (own_ != nullptr) xcb_disconnect(own_);
}

bool X11Frames::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t" || message == nullptr) return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
  const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
  if (property->atom == extents_ && extents_ != XCB_ATOM_NONE) {
    if (frameChanged) frameChanged(property->window);
  } else if (property->atom == wmCheck_ && wmCheck_ != XCB_ATOM_NONE) {
    // Only the root window tells the window manager; a new one may answer where the last did not.
    answers_ = Answers::kUnknown;
    if (windowManagerChanged) windowManagerChanged();
  }
  return false;
}

bool X11Frames::rootSupportsRequest() {
  if (supported_ == XCB_ATOM_NONE || request_ == XCB_ATOM_NONE) return false;
  // Window managers list a few hundred hints at most.
  const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      qt_, xcb_get_property(qt_, 0, root_, supported_, XCB_ATOM_ATOM, 0, 4096), nullptr));
  if (!reply || reply->format != 32) return false;
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
  const int count = xcb_get_property_value_length(reply.get()) / 4;
  return std::find(atoms, atoms + count, request_) != atoms + count;
}

bool X11Frames::ownConnection() {
  if (own_ != nullptr) return xcb_connection_has_error(own_) == 0;
  // The display Qt runs on, as Qt found it.
  own_ = xcb_connect(nullptr, nullptr);
  return xcb_connection_has_error(own_) == 0;
}

void X11Frames::stopWatching() {
  if (watched_ == XCB_WINDOW_NONE) return;
  const std::uint32_t none = 0;
  xcb_change_window_attributes(own_, watched_, XCB_CW_EVENT_MASK, &none);
  xcb_flush(own_);
  watched_ = XCB_WINDOW_NONE;
}

void X11Frames::settleLateAnswer() {
  if (watched_ == XCB_WINDOW_NONE) return;
  RoundTrip(own_);
  // The window manager takes its events in turn: an answer it gives comes before it frames the
  // window, however late; one that frames the window first never answers.
  answers_ = FirstTold(own_, watched_, extents_) == Told::kAnswer ? Answers::kYes : Answers::kNo;
  stopWatching();
}

std::optional<FrameMargins> X11Frames::askBeforeShowing(const QWindow& window) {
  if (qt_ == nullptr || window.handle() == nullptr || extents_ == XCB_ATOM_NONE) {
    return std::nullopt;
  }
  settleLateAnswer();
  if (answers_ == Answers::kNo) return std::nullopt;
  const xcb_window_t id = IdOf(window);
  // Also a round trip: the window Qt made is known to the server before our connection names it.
  root_ = RootOf(qt_, id);
  if (root_ == XCB_WINDOW_NONE || !rootSupportsRequest() || !ownConnection()) return std::nullopt;

  // Heard on our own connection, so that Qt's events stay Qt's: the answer, and the frame.
  const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  xcb_change_window_attributes(own_, id, XCB_CW_EVENT_MASK, &mask);
  watched_ = id;
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = id;
  message.type = request_;
  xcb_send_event(own_, 0, root_,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(own_);

  const auto deadline = std::chrono::steady_clock::now() +
                        (answers_ == Answers::kYes ? kAnswerWait : kFirstAnswerWait);
  pollfd socket{xcb_get_file_descriptor(own_), POLLIN, 0};
  for (;;) {
    if (FirstTold(own_, id, extents_) == Told::kAnswer) {
      answers_ = Answers::kYes;
      stopWatching();
      return FrameExtents(own_, id, extents_);
    }
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || xcb_connection_has_error(own_) != 0) break;
    // Wakes at the server's next word, or when the wait is over.
    poll(&socket, 1, static_cast<int>(left.count()));
  }
  // Shown without the answer: whether one comes is settled before the next question.
  return std::nullopt;
}

std::optional<FrameMargins> X11Frames::frameNow(const QWindow& window) const {
  if (qt_ == nullptr || window.handle() == nullptr) return std::nullopt;
  const xcb_window_t id = IdOf(window);
  const ReplyPtr<xcb_get_geometry_reply_t> client(
      xcb_get_geometry_reply(qt_, xcb_get_geometry(qt_, id), nullptr));
  if (!client) return std::nullopt;
  const xcb_window_t frame = TopLevelOf(qt_, id, client->root);
  if (frame == id) return FrameMargins{};
  if (std::optional<FrameMargins> told = FrameExtents(qt_, id, extents_)) return told;
  const ReplyPtr<xcb_get_geometry_reply_t> outer(
      xcb_get_geometry_reply(qt_, xcb_get_geometry(qt_, frame), nullptr));
  const ReplyPtr<xcb_translate_coordinates_reply_t> inside(xcb_translate_coordinates_reply(
      qt_, xcb_translate_coordinates(qt_, id, frame, 0, 0), nullptr));
  if (!outer || !inside) return std::nullopt;
  // The frame's own border lies outside its width and height.
  const int border = outer->border_width;
  const int left = inside->dst_x + border;
  const int top = inside->dst_y + border;
  return FrameMargins{left, top, outer->width + 2 * border - client->width - left,
                      outer->height + 2 * border - client->height - top};
}

std::optional<bool> X11Frames::viewableNow(const QWindow& window) const {
  if (qt_ == nullptr || window.handle() == nullptr) return std::nullopt;
  const ReplyPtr<xcb_get_window_attributes_reply_t> reply(
      xcb_get_window_attributes_reply(qt_, xcb_get_window_attributes(qt_, IdOf(window)), nullptr));
  if (!reply) return std::nullopt;
  return reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

std::optional<ScreenPoint> X11Frames::clientPlaceNow(const QWindow& window) const {
  if (qt_ == nullptr || window.handle() == nullptr) return std::nullopt;
  const xcb_window_t id = IdOf(window);
  const xcb_window_t root = RootOf(qt_, id);
  if (root == XCB_WINDOW_NONE) return std::nullopt;
  const ReplyPtr<xcb_translate_coordinates_reply_t> reply(xcb_translate_coordinates_reply(
      qt_, xcb_translate_coordinates(qt_, id, root, 0, 0), nullptr));
  if (!reply) return std::nullopt;
  return ScreenPoint{reply->dst_x, reply->dst_y};
}

}  // namespace moza
