// Our own window model: top-level windows with their picture-surface controls, line objects and
// timers. The game changes these; a host (the real one on Qt, or the scripted one of the tests)
// shows them and is told of every change through the window's observer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace moza {

// Mouse button codes as events report them; a move reports the sum of the buttons held.
constexpr std::int16_t kLeftButton = 1;
constexpr std::int16_t kRightButton = 2;
constexpr std::int16_t kMiddleButton = 4;

struct MouseArgs {
  std::int16_t button = 0;  // the button pressed or released; for a move, the buttons held
  std::int16_t shift = 0;
  float x = 0;  // pixels of the control that receives the event
  float y = 0;
};

struct ControlEvents {
  std::function<void(const MouseArgs&)> mouseDown;
  std::function<void(const MouseArgs&)> mouseUp;
  std::function<void(const MouseArgs&)> mouseMove;
  std::function<void()> click;
  std::function<void()> dblClick;
};

class Window;

// A line object drawn over a control's picture, never into it.
struct Line {
  float x1 = 0;
  float y1 = 0;
  float x2 = 0;
  float y2 = 0;
  Pixel color = kBlack;
  int borderWidth = 1;
  bool visible = true;
};

// A borderless picture surface that keeps what is drawn on it.
class Control {
 public:
  Control(Window& owner, std::string name, bool visible = true);
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& name() const { return name_; }
  Window& owner() const { return owner_; }

  int left() const { return left_; }
  int top() const { return top_; }
  int width() const { return image.width(); }
  int height() const { return image.height(); }
  void setLeft(int left);
  void setTop(int top);
  void setWidth(int width);
  void setHeight(int height);

  bool visible() const { return visible_; }
  void setVisible(bool visible);
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);

  bool contains(float x, float y) const;

  Surface image;             // the kept picture; its size is the control's size
  std::vector<Line*> lines;  // line objects inside this surface, drawn over the picture
  ControlEvents events;

 private:
  Window& owner_;
  std::string name_;
  int left_ = 0;
  int top_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
};

class Timer {
 public:
  explicit Timer(Window& owner) : owner_(owner) {}
  int interval() const { return interval_; }
  // 0 stops the timer; above 0 it ticks every `interval` milliseconds.
  void setInterval(int milliseconds);
  std::function<void()> onTimer;

 private:
  Window& owner_;
  int interval_ = 0;
};

enum class BorderStyle { kFixedSingle, kFixedDialog, kFixedToolWindow };

class WindowObserver {
 public:
  virtual ~WindowObserver() = default;
  // Caption, visibility, enabled state, geometry, controls' places or timers changed.
  virtual void windowChanged(Window& window) = 0;
  // A control's picture should reach the screen now.
  virtual void controlRefreshed(Window& window, Control& control) = 0;
};

class Window {
 public:
  Window(std::string name, std::string caption, BorderStyle border);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  const std::string& name() const { return name_; }
  BorderStyle border() const { return border_; }

  const std::string& caption() const { return caption_; }
  void setCaption(std::string caption);
  bool visible() const { return visible_; }
  void setVisible(bool visible);
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);

  // Outer place and size in twips, as the program sets them, and the client size in pixels.
  float left() const { return left_; }
  float top() const { return top_; }
  float width() const { return width_; }
  float height() const { return height_; }
  int scaleWidth() const { return scaleWidth_; }
  int scaleHeight() const { return scaleHeight_; }
  // Sets outer size and place together with the client size that they give.
  void setGeometry(float left, float top, float width, float height, int scaleWidth,
                   int scaleHeight);
  // How many times the program has set the outer size and place. Setting the same place again
  // still counts: a window laid out anew goes back there, wherever it was moved to meanwhile.
  int placements() const { return placements_; }

  void setObserver(WindowObserver* observer) { observer_ = observer; }
  void notifyChanged();
  void refresh(Control& control);

  // The topmost visible control under a client pixel, or nullptr.
  Control* controlAt(float x, float y) const;

  std::vector<Control*> controls;  // z-order, bottom first
  std::vector<Timer*> timers;
  Pixel backColor = kGrey;
  bool minButton = true;
  bool showInTaskbar = true;
  bool loaded = true;

  // A close request: returns true to cancel the close.
  std::function<bool()> onQueryUnload;
  // The window is being unloaded (closed for good).
  std::function<void()> onUnload;

  // Input state kept by platform/input.
  Control* captured = nullptr;
  std::int16_t buttonsHeld = 0;
  bool dblClickPending = false;

 private:
  std::string name_;
  std::string caption_;
  BorderStyle border_;
  bool visible_ = false;
  bool enabled_ = true;
  float left_ = 0;
  float top_ = 0;
  float width_ = 0;
  float height_ = 0;
  int scaleWidth_ = 0;
  int scaleHeight_ = 0;
  int placements_ = 0;
  WindowObserver* observer_ = nullptr;
};

}  // namespace moza
