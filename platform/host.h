// The few services that only a real system has. The game asks its host for them; the real host
// lives in platform/qt, the scripted one in the tests.
#pragma once

#include <cstdlib>
#include <string>

#include "platform/window.h"

namespace moza {

enum class MessageStyle {
  kExclamation,  // a refusal or warning: OK
  kQuestion,     // a confirmation: Yes and No
  kCritical,     // a fatal error: OK
  kPlain,        // no icon: OK
};

enum class MessageAnswer { kOk, kYes, kNo };

// The screen the game's windows are centred on: where the player is, on a desk of several
// monitors one of them, so its top-left need not be the desk's.
struct ScreenMetrics {
  float width = 0;   // twips
  float height = 0;  // twips
  float twipsPerPixelX = 15;
  float twipsPerPixelY = 15;
  float left = 0;  // twips, the screen's top-left on the desk
  float top = 0;
};

// What a window's frame adds to its client area, in pixels.
struct FrameAllowance {
  int width = 0;
  int height = 0;
};

class Host : public WindowObserver {
 public:
  // Makes the window known to the host, which observes it from then on.
  virtual void attach(Window& window) = 0;

  // A modal message box over the active window. A carriage return in the text breaks the line.
  virtual MessageAnswer messageBox(MessageStyle style, const std::string& title,
                                   const std::string& text) = 0;
  // Shows the window modally; returns once it is hidden or unloaded.
  virtual void showModal(Window& window) = 0;

  virtual ScreenMetrics screen() const = 0;
  virtual FrameAllowance frameAllowance(BorderStyle border) const = 0;

  // Ends the program at once with `exitStatus`: no file written, no window asked, no handler run.
  [[noreturn]] virtual void endProgram(int exitStatus) = 0;

  // The folder that holds the program file, with "/" at its end.
  virtual std::string programFolder() const = 0;
  // True when another copy of the program already runs (this copy then must not go on).
  virtual bool anotherCopyRunning() = 0;
};

inline constexpr int kExitNormally = 0;
inline constexpr int kExitOnError = 1;

// Ends the program at once through the host, as the player asked.
[[noreturn]] inline void EndProgram(Host& host) {
  host.endProgram(kExitNormally);
  std::abort();  // a host's endProgram never returns
}

// Ends the program at once after a fatal error, with a failure status.
[[noreturn]] inline void EndProgramOnError(Host& host) {
  host.endProgram(kExitOnError);
  std::abort();
}

}  // namespace moza
