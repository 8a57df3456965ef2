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
  Window& window_;
  int appliedLeft_ = -100000;
  int appliedTop_ = -100000;
  float appliedTwipsLeft_ = -1;
  float appliedTwipsTop_ = -1;
  // The frame the program allowed for when it worked out the outer size, in pixels.
  QSize assumedFrame_;
  // Once the window manager has framed the window, moves it by half of whatever its real frame
  // differs from the one allowed for, so that the frame stays centred where it was put.
  void centreRealFrame();
};

}  // namespace moza
