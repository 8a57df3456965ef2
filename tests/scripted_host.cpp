/*
 * Implements the test host. Windows given to attach report caption changes and control refreshes
 * into public logs. Message boxes are recorded, and question boxes are answered from the answers
 * queue. Each modal show runs the next queued script. After a box or a modal script, the mouse
 * capture of every attached window is cancelled. The input helpers forward to the platform input
 * functions, and endProgram stores the status and throws ProgramEnded so a test can catch the end
 * of the program.
 */
#include "scripted_host.h"

#include <gtest/gtest.h>

#include "platform/input.h"

namespace moza {

void ScriptedHost::attach(Window& window) {
  window.setObserver(this);
  attached_.push_back(&window);
  // Stores the caption at attach time so that windowChanged logs only later changes and never the
  // starting caption.
  lastCaption_[&window] = window.caption();
}

void ScriptedHost::windowChanged(Window& window) {
  // operator[] makes an empty entry for a window that was never attached, so such a window's first
  // non-empty caption is logged as a change.
  std::string& last = lastCaption_[&window];
  // Window changes that leave the caption as it was add nothing to captions.
  if (last == window.caption()) return;
  last = window.caption();
  captions.push_back(window.name() + ": " + window.caption());
}

void ScriptedHost::controlRefreshed(Window& window, Control& control) {
  refreshed.push_back(window.name() + "/" + control.name());
}

MessageAnswer ScriptedHost::messageBox(MessageStyle style, const std::string& title,
                                       const std::string& text) {
  messages.push_back(ShownMessage{style, title, text});
  // The hook runs after the box is stored, so messages.back() is the box just shown.
  if (whileMessageShown) whileMessageShown(messages.back());
  // The box took the mouse, as a real one does.
  for (Window* window : attached_)
    CancelMouseCapture(*window);
  // Only question boxes take an answer from the queue; every other style returns kOk and leaves
  // the queue as it is.
  if (style != MessageStyle::kQuestion) return MessageAnswer::kOk;
  if (answers.empty()) {
    // Reports a non-fatal test failure and answers kNo, so the code under test can carry on.
    ADD_FAILURE() << "no answer queued for the question \"" << text << "\"";
    return MessageAnswer::kNo;
  }
  const MessageAnswer answer = answers.front();
  answers.pop_front();
  return answer;
}

void ScriptedHost::showModal(Window& window) {
  window.setVisible(true);
  if (modalScripts.empty()) return;
  // The script is copied and popped before it runs, so a script that opens another modal window
  // hands that window the following script, not itself.
  const std::function<void()> script = modalScripts.front();
  modalScripts.pop_front();
  script();
  for (Window* w : attached_)
    CancelMouseCapture(*w);
}

FrameAllowance ScriptedHost::frameAllowance(BorderStyle border) const {
  switch (border) {
    case BorderStyle::kFixedSingle:
      // The title test's expected window position subtracts these kFixedSingle values from the
      // screen size.
      return FrameAllowance{8, 31};
    case BorderStyle::kFixedDialog:
      return FrameAllowance{6, 29};
    case BorderStyle::kFixedToolWindow:
      return FrameAllowance{6, 23};
  }
  // Border styles without a case get a value-initialised allowance.
  return FrameAllowance{};
}

void ScriptedHost::endProgram(int status) {
  exitStatus = status;
  throw ProgramEnded();
}

void ScriptedHost::tick(Timer& timer) {
  // A timer whose interval is 0 or less, or one without a handler, does nothing on a tick.
  if (timer.interval() > 0 && timer.onTimer) timer.onTimer();
}

void ScriptedHost::press(Window& window, std::int16_t button, float x, float y) {
  InputPress(window, button, x, y);
}

void ScriptedHost::release(Window& window, std::int16_t button, float x, float y) {
  InputRelease(window, button, x, y);
}

void ScriptedHost::move(Window& window, std::int16_t buttons, float x, float y) {
  InputMove(window, buttons, x, y);
}

void ScriptedHost::doubleClick(Window& window, std::int16_t button, float x, float y) {
  InputDoubleClick(window, button, x, y);
}

void ScriptedHost::click(Window& window, float x, float y, std::int16_t button) {
  InputPress(window, button, x, y);
  InputRelease(window, button, x, y);
}

void ScriptedHost::clickControl(Control& control) {
  // The halves are integer divisions: an 84x36 control at (120, 120) is clicked at (162, 138) in
  // its owner's client pixels.
  click(control.owner(), static_cast<float>(control.left() + control.width() / 2),
        static_cast<float>(control.top() + control.height() / 2));
}

bool ScriptedHost::requestClose(Window& window) {
  return RequestClose(window);
}

}  // namespace moza
