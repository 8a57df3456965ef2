/*
 * Routes raw mouse input through per-window state: a press records its target in captured and its
 * button bits in buttonsHeld. Moves and releases follow that target, and the last release clears
 * capture and may fire Click. Double clicks reuse the press path unless the control handles
 * DblClick. RequestClose and CancelMouseCapture reset the same state.
 */
#include "platform/input.h"

namespace moza {

namespace {

bool Accepts(const Window& window) {
  return window.visible() && window.enabled();
}

bool Usable(const Control* control) {
  return control != nullptr && control->visible() && control->enabled();
}

MouseArgs Relative(const Control& control, std::int16_t button, float x, float y) {
  return MouseArgs{button, 0, x - static_cast<float>(control.left()),
                   y - static_cast<float>(control.top())};
}

}  // namespace

void InputPress(Window& window, std::int16_t button, float x, float y) {
  if (!Accepts(window)) return;
  // While a button is held, the captured control takes the press, even off its bounds; a right
  // press during a left drag goes to the dragged control.
  Control* target = window.captured != nullptr ? window.captured : window.controlAt(x, y);
  if (!Usable(target)) return;
  window.captured = target;
  window.buttonsHeld = static_cast<std::int16_t>(window.buttonsHeld | button);
  if (target->events.mouseDown) target->events.mouseDown(Relative(*target, button, x, y));
}

void InputRelease(Window& window, std::int16_t button, float x, float y) {
  Control* target = window.captured;
  // Bits are cleared before the checks, so a release on a hidden window still ends capture. With
  // left and right held, releasing left leaves right and the capture in place.
  window.buttonsHeld = static_cast<std::int16_t>(window.buttonsHeld & ~button);
  const bool last = window.buttonsHeld == 0;
  // Read before the reset, so the release that ends a double click makes no Click.
  const bool afterDblClick = window.dblClickPending;
  if (last) {
    window.captured = nullptr;
    window.dblClickPending = false;
  }
  if (!Accepts(window) || !Usable(target)) return;
  if (target->events.mouseUp) target->events.mouseUp(Relative(*target, button, x, y));
  // The handler may have hidden or disabled the control (or the window) meanwhile.
  if (!last || afterDblClick || button != kLeftButton) return;
  if (!Accepts(window) || !Usable(target) || !target->contains(x, y)) return;
  if (target->events.click) target->events.click();
}

void InputMove(Window& window, std::int16_t buttonsHeld, float x, float y) {
  if (!Accepts(window)) return;
  Control* target = window.captured != nullptr ? window.captured : window.controlAt(x, y);
  if (!Usable(target)) return;
  if (target->events.mouseMove) target->events.mouseMove(Relative(*target, buttonsHeld, x, y));
}

void InputDoubleClick(Window& window, std::int16_t button, float x, float y) {
  if (!Accepts(window)) return;
  Control* target = window.captured != nullptr ? window.captured : window.controlAt(x, y);
  if (!Usable(target)) return;
  // With no DblClick handler the second press counts as an ordinary press, which sets the capture
  // itself.
  if (!target->events.dblClick) {
    InputPress(window, button, x, y);
    return;
  }
  window.captured = target;
  window.buttonsHeld = static_cast<std::int16_t>(window.buttonsHeld | button);
  window.dblClickPending = true;
  target->events.dblClick();
}

void CancelMouseCapture(Window& window) {
  window.captured = nullptr;
  window.buttonsHeld = 0;
  window.dblClickPending = false;
}

bool RequestClose(Window& window) {
  if (window.onQueryUnload && window.onQueryUnload()) return false;
  CancelMouseCapture(window);
  window.setVisible(false);
  window.loaded = false;
  if (window.onUnload) window.onUnload();
  window.notifyChanged();
  return true;
}

}  // namespace moza
