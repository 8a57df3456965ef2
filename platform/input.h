// Turns raw mouse input on a window's client area into the events of its controls. Both hosts
// use it, so the rules are the same in tests and in play:
// - a press goes to the topmost visible control under the pointer, which then holds the mouse
//   until every button is released: moves and the release go to it, wherever the pointer is;
// - a disabled control takes no event (a press on it is swallowed), nor does a disabled window;
// - a left press and release on the same control make a Click after the MouseUp;
// - a double click reports DblClick to a control that handles it, after the events of its first
//   press; to any other control the second press is an ordinary press.
#pragma once

#include <cstdint>

#include "platform/window.h"

namespace moza {

// Positions are pixels of the window's client area.
void InputPress(Window& window, std::int16_t button, float x, float y);
void InputRelease(Window& window, std::int16_t button, float x, float y);
void InputMove(Window& window, std::int16_t buttonsHeld, float x, float y);
void InputDoubleClick(Window& window, std::int16_t button, float x, float y);

// A modal box or window took the mouse: the press that a control holds will see no release.
void CancelMouseCapture(Window& window);

// A close request from the frame: the window's QueryUnload may cancel it; otherwise the window
// is unloaded (hidden, its Unload handler run). Returns true when the window was unloaded.
bool RequestClose(Window& window);

}  // namespace moza
