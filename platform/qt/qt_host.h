// The real host: Qt widgets for the game's windows, message boxes in Japanese, local event loops
// for modal windows, QTimer for the game's timers.
#pragma once

#include <QEventLoop>
#include <QTimer>
#include <QTranslator>
#include <map>
#include <memory>

#include "platform/host.h"
#include "platform/qt/window_widget.h"
#include "platform/qt/x11_frame.h"

namespace moza {

class QtHost : public Host {
 public:
  QtHost();
  ~QtHost() override;

  void attach(Window& window) override;
  void windowChanged(Window& window) override;
  void controlRefreshed(Window& window, Control& control) override;
  MessageAnswer messageBox(MessageStyle style, const std::string& title,
                           const std::string& text) override;
  void showModal(Window& window) override;
  ScreenMetrics screen() const override;
  FrameAllowance frameAllowance(BorderStyle border) const override;
  [[noreturn]] void endProgram(int exitStatus) override;
  std::string programFolder() const override;
  bool anotherCopyRunning() override;

  // The widget that shows a window, or nullptr for a window not attached.
  WindowWidget* widgetOf(const Window& window) const;

 private:
  void syncTimers(Window& window);
  // After a modal box or window the press that opened it has lost its release.
  void cancelMouseCaptures();
  QWidget* activeWidget() const;
  // Follows what the X server and Qt tell about frames, window managers and the monitors.
  void watchFramesAndScreen();
  void watchMonitor(QScreen& monitor);
  // The monitor where the player is: the one that holds the most of the title window, which
  // every other window opens over; the primary before the title window shows.
  QScreen* playersMonitor() const;

  X11Frames frames_;            // outlives every widget, which holds it
  WindowManagerHabits habits_;  // the same: what every window learns of the window manager
  QObject screenWatch_;         // owns the connections to the monitors' changes
  // One pass over the windows once the monitors' changes at hand are all told.
  QTimer monitorsChanged_;
  QTranslator translator_;         // Qt's Japanese for the buttons of the message boxes
  WindowWidget* first_ = nullptr;  // the first window attached owns the dialogs
  std::map<const Window*, std::unique_ptr<WindowWidget>> widgets_;
  std::map<const Timer*, std::unique_ptr<QTimer>> timers_;
  std::map<const Window*, QEventLoop*> modalLoops_;
};

}  // namespace moza
