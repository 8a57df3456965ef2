// A host for tests: answers message boxes from a queue and records every box shown, runs modal
// windows through scripts, ticks timers by hand and injects mouse input by window and pixel.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/host.h"

namespace moza {

// Thrown where the real host would end the program.
struct ProgramEnded : std::runtime_error {
  ProgramEnded() : std::runtime_error("program ended") {}
};

struct ShownMessage {
  MessageStyle style;
  std::string title;
  std::string text;
};

class ScriptedHost : public Host {
 public:
  void attach(Window& window) override;
  void windowChanged(Window& window) override;
  void controlRefreshed(Window& window, Control& control) override;
  MessageAnswer messageBox(MessageStyle style, const std::string& title,
                           const std::string& text) override;
  void showModal(Window& window) override;
  ScreenMetrics screen() const override { return metrics; }
  FrameAllowance frameAllowance(BorderStyle border) const override;
  [[noreturn]] void endProgram(int exitStatus) override;
  std::string programFolder() const override { return folder; }
  bool anotherCopyRunning() override { return otherCopyRuns; }

  // Runs the timer's handler once, as a tick would, when it is running.
  void tick(Timer& timer);

  // Input at client pixels of a window.
  void press(Window& window, std::int16_t button, float x, float y);
  void release(Window& window, std::int16_t button, float x, float y);
  void move(Window& window, std::int16_t buttons, float x, float y);
  void doubleClick(Window& window, std::int16_t button, float x, float y);
  void click(Window& window, float x, float y, std::int16_t button = kLeftButton);
  // A left click in the middle of a control.
  void clickControl(Control& control);
  // Asks the window to close, as its close box does.
  bool requestClose(Window& window);

  ScreenMetrics metrics{1024 * 15.0f, 768 * 15.0f, 15.0f, 15.0f};
  std::string folder = "./";
  bool otherCopyRuns = false;
  int exitStatus = -1;                // the status the program ended with, -1 while it runs
  std::deque<MessageAnswer> answers;  // answers to question boxes, in order
  std::vector<ShownMessage> messages;
  // Runs while a box is up, before it is answered: a test can look at the game then.
  std::function<void(const ShownMessage&)> whileMessageShown;
  // Each modal show runs the next script while the window is shown.
  std::deque<std::function<void()>> modalScripts;
  std::vector<std::string> refreshed;  // "window/control" of every refresh, in order
  std::vector<std::string> captions;   // "window: caption" at every change of a caption

 private:
  std::map<const Window*, std::string> lastCaption_;
  std::vector<Window*> attached_;
};

}  // namespace moza
