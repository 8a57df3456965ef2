/*
 * Each setter stores its value and then calls the owner's notifyChanged, which hands the window to
 * its observer if one is set; refresh hands over a single control the same way. Controls and
 * timers hold a reference to their window, so they must not outlive it. A control's size lives in
 * its image.
 */
#include "platform/window.h"

#include <utility>

namespace moza {

Control::Control(Window& owner, std::string name, bool visible)
    : owner_(owner), name_(std::move(name)), visible_(visible) {}

void Control::setLeft(int left) {
  left_ = left;
  owner_.notifyChanged();
}

void Control::setTop(int top) {
  top_ = top;
  owner_.notifyChanged();
}

// The width is the image's width, so resizing keeps the part of the picture that still fits and
// fills new area with the owner's backColor.
void Control::setWidth(int width) {
  image.resize(width, image.height(), owner_.backColor);
  owner_.notifyChanged();
}

void Control::setHeight(int height) {
  image.resize(image.width(), height, owner_.backColor);
  owner_.notifyChanged();
}

void Control::setVisible(bool visible) {
  visible_ = visible;
  owner_.notifyChanged();
}

void Control::setEnabled(bool enabled) {
  enabled_ = enabled;
  owner_.notifyChanged();
}

// The test is half-open: a control at left 10 with width 5 takes x from 10 up to, but not
// including, 15.
bool Control::contains(float x, float y) const {
  return x >= static_cast<float>(left_) && y >= static_cast<float>(top_) &&
         x < static_cast<float>(left_ + width()) && y < static_cast<float>(top_ + height());
}

void Timer::setInterval(int milliseconds) {
  // Negative intervals are clamped to 0, which stops the timer.
  interval_ = milliseconds < 0 ? 0 : milliseconds;
  owner_.notifyChanged();
}

Window::Window(std::string name, std::string caption, BorderStyle border)
    : name_(std::move(name)), caption_(std::move(caption)), border_(border) {}

void Window::setCaption(std::string caption) {
  caption_ = std::move(caption);
  notifyChanged();
}

void Window::setVisible(bool visible) {
  visible_ = visible;
  // Showing a window marks it loaded, while hiding it leaves loaded as it was.
  if (visible) loaded = true;
  notifyChanged();
}

void Window::setEnabled(bool enabled) {
  enabled_ = enabled;
  notifyChanged();
}

void Window::setGeometry(float left, float top, float width, float height, int scaleWidth,
                         int scaleHeight) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  scaleWidth_ = scaleWidth;
  scaleHeight_ = scaleHeight;
  // Every call counts, even when the values are unchanged.
  ++placements_;
  notifyChanged();
}

void Window::notifyChanged() {
  // Without an observer, changes are only stored.
  if (observer_ != nullptr) observer_->windowChanged(*this);
}

void Window::refresh(Control& control) {
  if (observer_ != nullptr) observer_->controlRefreshed(*this, control);
}

Control* Window::controlAt(float x, float y) const {
  // The walk goes from the back because controls are kept bottom first, so the topmost visible hit
  // wins; hidden controls are skipped.
  for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
    if ((*it)->visible() && (*it)->contains(x, y)) return *it;
  }
  return nullptr;
}

}  // namespace moza
