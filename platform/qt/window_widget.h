// One top-level Qt widget per game window: paints the window's controls from their kept
// pictures and their line objects, and hands mouse input and close requests to platform/input.
#pragma once

#include <QWidget>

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

 private:
  // Where the frame goes for the program's last placement: the place worked out from the
  // frame that the program allowed for, moved by half of what the real frame is larger.
  QPoint framedPlace() const;
  // Once the window manager has framed the window, learns the real frame and, when it is not the
  // one allowed for, moves the window so that the frame stays centred where it was put.
  void centreRealFrame();

  Window& window_;
  int appliedPlacements_ = -1;  // the window's placement count last applied
  int appliedLeft_ = 0;         // that placement in pixels
  int appliedTop_ = 0;
  // The frame the program allowed for when it worked out the outer size, in pixels.
  QSize assumedFrame_{0, 0};
  // How much larger the window manager's frame was than the one allowed for, once it was seen.
  QSize frameExtra_{0, 0};
};

}  // namespace moza
