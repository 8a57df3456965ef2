// One top-level Qt widget per game window: paints the window's controls from their kept
// pictures and their line objects, hands mouse input and close requests to platform/input, and
// keeps a window the program placed where it belongs while the window manager frames it.
#pragma once

#include <QWidget>

#include "platform/qt/frame_placement.h"
#include "platform/window.h"

namespace moza {

class WindowWidget : public QWidget {
 public:
  WindowWidget(Window& window, QWidget* parent);

  Window& model() const { return window_; }
  // Brings caption, flags, visibility, enabled state and geometry in line with the model.
  void sync(float twipsPerPixelX, float twipsPerPixelY);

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
  // The window system reports the window's client area at `client`: frames and moves keep a
  // placed window where it belongs.
  void frameMoved(ScreenPoint client);
  // Asks the window manager to put the window's frame with its top-left at `frame`.
  void putFrameAt(ScreenPoint frame);
  // The frame round the window as the window system knows it now, and the frame's top-left.
  FrameMargins margins() const;
  ScreenPoint framePlace(const FrameMargins& margins) const;

  Window& window_;
  int appliedPlacements_ = -1;  // the window's placement count last applied
  FramedPlacement placement_;
  bool watching_ = false;
};

}  // namespace moza
