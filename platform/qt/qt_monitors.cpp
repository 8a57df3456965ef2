/*
 * Turns Qt's screens into plain Monitors, notes which is primary and lets MonitorOfFrame choose;
 * the index it returns is the screen's place in the same list.
 */
#include "platform/qt/qt_monitors.h"

#include <QGuiApplication>

#include "platform/qt/monitors.h"

namespace moza {

namespace {

ScreenRect RectOf(const QRect& rect) {
  return ScreenRect{rect.x(), rect.y(), rect.width(), rect.height()};
}

}  // namespace

ScreenArea AreaOf(const QScreen& monitor) {
  return ScreenArea{RectOf(monitor.geometry()), RectOf(monitor.availableGeometry())};
}

QScreen* ScreenOfFrame(const std::optional<ScreenRect>& frame) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (screens.isEmpty()) return nullptr;
  Monitors monitors;
  for (const QScreen* screen : screens) {
    // Compared before the push, so size() is the index this screen is about to get.
    if (screen == QGuiApplication::primaryScreen()) monitors.primary = monitors.areas.size();
    monitors.areas.push_back(AreaOf(*screen));
  }
  return screens[static_cast<qsizetype>(MonitorOfFrame(monitors, frame))];
}

}  // namespace moza
