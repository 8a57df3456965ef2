#include "platform/qt/x11_frame.h"

#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace moza {

namespace {

// How long to sleep between looks at whether the window manager has answered.
constexpr int kAnswerPollMs = 5;

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

xcb_connection_t* Connection() {
  auto* x11 =
      qGuiApp == nullptr ? nullptr : qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 == nullptr ? nullptr : x11->connection();
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      connection,
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
      nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window) {
  const ReplyPtr<xcb_get_geometry_reply_t> reply(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
  return reply ? reply->root : xcb_window_t{XCB_WINDOW_NONE};
}

bool RootSupports(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t hint) {
  const xcb_atom_t supported = Atom(connection, "_NET_SUPPORTED");
  if (supported == XCB_ATOM_NONE || hint == XCB_ATOM_NONE) return false;
  // Window managers list a few hundred hints at most.
  const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, root, supported, XCB_ATOM_ATOM, 0, 4096),
      nullptr));
  if (!reply || reply->format != 32) return false;
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
  const int count = xcb_get_property_value_length(reply.get()) / 4;
  return std::find(atoms, atoms + count, hint) != atoms + count;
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

}  // namespace

std::optional<FrameMargins> FrameNow(const QWindow& window) {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr || window.handle() == nullptr) return std::nullopt;
  const auto id = static_cast<xcb_window_t>(window.winId());
  const ReplyPtr<xcb_get_geometry_reply_t> client(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
  if (!client) return std::nullopt;
  const xcb_window_t frame = TopLevelOf(connection, id, client->root);
  if (frame == id) return FrameMargins{};
  if (std::optional<FrameMargins> told =
          FrameExtents(connection, id, Atom(connection, "_NET_FRAME_EXTENTS"))) {
    return told;
  }
  const ReplyPtr<xcb_get_geometry_reply_t> outer(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, frame), nullptr));
  const ReplyPtr<xcb_translate_coordinates_reply_t> inside(xcb_translate_coordinates_reply(
      connection, xcb_translate_coordinates(connection, id, frame, 0, 0), nullptr));
  if (!outer || !inside) return std::nullopt;
  // The frame's own border lies outside its width and height.
  const int border = outer->border_width;
  const int left = inside->dst_x + border;
  const int top = inside->dst_y + border;
  return FrameMargins{left, top, outer->width + 2 * border - client->width - left,
                      outer->height + 2 * border - client->height - top};
}

std::optional<bool> ViewableNow(const QWindow& window) {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr || window.handle() == nullptr) return std::nullopt;
  const auto id = static_cast<xcb_window_t>(window.winId());
  const ReplyPtr<xcb_get_window_attributes_reply_t> reply(xcb_get_window_attributes_reply(
      connection, xcb_get_window_attributes(connection, id), nullptr));
  if (!reply) return std::nullopt;
  return reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

std::optional<FrameMargins> AskFrameBeforeShowing(const QWindow& window, int waitMs) {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr || window.handle() == nullptr) return std::nullopt;
  const auto id = static_cast<xcb_window_t>(window.winId());
  const xcb_window_t root = RootOf(connection, id);
  const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
  const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
  if (root == XCB_WINDOW_NONE || extents == XCB_ATOM_NONE ||
      !RootSupports(connection, root, request)) {
    return std::nullopt;
  }
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = id;
  message.type = request;
  xcb_send_event(connection, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  for (;;) {
    if (std::optional<FrameMargins> answer = FrameExtents(connection, id, extents)) return answer;
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    QThread::msleep(kAnswerPollMs);
  }
}

std::optional<ScreenPoint> ClientPlaceNow(const QWindow& window) {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr || window.handle() == nullptr) return std::nullopt;
  const auto id = static_cast<xcb_window_t>(window.winId());
  const xcb_window_t root = RootOf(connection, id);
  if (root == XCB_WINDOW_NONE) return std::nullopt;
  const ReplyPtr<xcb_translate_coordinates_reply_t> reply(xcb_translate_coordinates_reply(
      connection, xcb_translate_coordinates(connection, id, root, 0, 0), nullptr));
  if (!reply) return std::nullopt;
  return ScreenPoint{reply->dst_x, reply->dst_y};
}

}  // namespace moza
