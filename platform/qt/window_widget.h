// One top-level Qt widget per game window: paints the window's controls from their kept
// pictures and their line objects, hands mouse input and close requests to platform/input, and
// keeps a window the program placed where it belongs while the window manager frames it.
#pragma once

#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "platform/qt/frame_placement.h"
#include "platform/qt/x11_frame.h"
#include "platform/window.h"

namespace moza {

class WindowWidget : public QWidget {
 public:
  // `frames` tells what the X server knows of frames; `habits` is what the game's windows have
  // learnt of the window manager. Both outlive the widget.
  WindowWidget(Window& window, QWidget* parent, X11Frames& frames, WindowManagerHabits& habits);

  Window& model() const { return window_; }
  // Where the window belongs and whether the program still claims it.
  const FramedPlacement& placement() const { return placement_; }
  // Brings caption, flags, visibility, enabled state and geometry in line with the model; a
  // placement by the program is worked out on `monitor`.
  void sync(float twipsPerPixelX, float twipsPerPixelY, QScreen* monitor);
  // The X server tells that the frame round the window has changed.
  void frameChanged();
  // Another window manager has taken over.
  void windowManagerChanged();
  // A monitor has come or gone, or the primary, a monitor's size or its area for windows has
  // changed.
  void screenChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Shows the window: the first time in the frame the window manager tells of beforehand, if it
  // does; again, where it was when it was hidden.
  void showPlaced(bool placedNow);
  // The window system reports a move, or a look finds the window: frames and moves keep a placed
  // window where it belongs.
  void frameMoved();
  // Takes in a change of the monitors that has come before the window was looked at since: true
  // when there was one.
  bool tookMonitorsChange();
  void startLooking();
  void lookAgain();
  // Asks the window manager to put the window's frame with its top-left at `frame`.
  void putFrameAt(ScreenPoint frame);
  // After something changed that the window's own moves may not tell: looks at it now and for a
  // while after.
  void lookSoon();
  // The frame round the window as the window system knows it now, and the frame's top-left.
  struct FrameSeen {
    ScreenPoint place;
    FrameMargins margins;
  };
  FrameSeen seenNow() const;
  // The monitor the window belongs on now, as it is now: the one the program placed it on while
  // the program claims it and that monitor is there; else the one that holds the most of it.
  ScreenArea monitorNow();
  bool onScreen() const;
  FrameMargins margins() const;
  ScreenPoint clientNow() const;

  Window& window_;
  X11Frames& frames_;
  int appliedPlacements_ = -1;  // the window's placement count last applied
  FramedPlacement placement_;
  // The monitor of the program's last placement, as long as the player has not moved the window.
  QPointer<QScreen> placedOn_;
  bool placedByProgram_ = false;
  bool watching_ = false;
  bool shownBefore_ = false;
  ScreenPoint hiddenAt_;  // the frame's place when the window was last hidden
  std::optional<ScreenPoint> askedWhileHidden_;  // the place last asked for since then
  // Looks at a shown window for a while after it shows: a window manager that frames it late or
  // moves it without a report still finds it put right.
  QTimer looks_;
  int looksLeft_ = 0;
  // One look as soon as the events at hand are done, however many changes they tell.
  QTimer lookSoon_;
};

}  // namespace moza
