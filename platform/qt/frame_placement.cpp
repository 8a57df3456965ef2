#include "platform/qt/frame_placement.h"

#include <algorithm>
#include <cstdlib>

namespace moza {

namespace {

PixelSize SizeOf(const FrameMargins& margins) {
  return PixelSize{margins.left + margins.right, margins.top + margins.bottom};
}

// How far the centre of `to` lies from the centre of `from`; nothing when either is unknown.
ScreenPoint CentreShift(const ScreenRect& from, const ScreenRect& to) {
  if (!from.known() || !to.known()) return ScreenPoint{};
  return ScreenPoint{(2 * to.x + to.width - 2 * from.x - from.width) / 2,
                     (2 * to.y + to.height - 2 * from.y - from.height) / 2};
}

// The top-left that puts a rectangle of `size` at `at` wholly inside `area` where it fits, and
// otherwise at the area's left or top edge.
ScreenPoint PulledInside(ScreenPoint at, PixelSize size, const ScreenRect& area) {
  if (!area.known()) return at;
  const int x = std::max(area.x, std::min(at.x, area.x + area.width - size.width));
  const int y = std::max(area.y, std::min(at.y, area.y + area.height - size.height));
  return ScreenPoint{x, y};
}

// Whether a rectangle of `size` at `at`, larger than `area` one way or both, lies as far on the
// area as it goes: its top-left on it where it is too large, wholly on it where it fits.
bool AsFarOnAsItGoes(ScreenPoint at, PixelSize size, const ScreenRect& area) {
  const bool fits = !area.known() || (size.width <= area.width && size.height <= area.height);
  return !fits && PulledInside(at, size, area) == at;
}

}  // namespace

ScreenPoint FramedPlacement::place(ScreenPoint place, PixelSize client, PixelSize allowed,
                                   const ScreenArea& screen) {
  client_ = client;
  screen_ = screen;
  return claim(Claim{place, allowed, screen.whole});
}

ScreenPoint FramedPlacement::showAgain(ScreenPoint hiddenAt, const ScreenArea& screen) {
  screen_ = screen;
  if (claimed_) return claim(claim_);
  return claim(Claim{hiddenAt, {}, {}, true});
}

ScreenPoint FramedPlacement::claim(const Claim& claim) {
  // A window not framed yet is taken to get the frame the window manager put round the last one.
  if (!margins_ && habits_->frame) margins_ = habits_->frame;
  claim_ = claim;
  claimed_ = true;
  heldAt_.reset();
  settlingOnNewScreen_ = false;
  asks_ = 0;
  looks_ = 0;
  asked_.clear();
  onItsWay_.reset();
  const ScreenPoint to = askPlace(showOffset());
  asked_.push_back(Asked{to, false});
  return to;
}

std::optional<ScreenPoint> FramedPlacement::screenChanged(const ScreenArea& screen) {
  // One the player moved is looked at whatever the monitor: the monitor it is on may have gone
  // from under it while another, or the same, is the one it is on now.
  if (screen == screen_ && claimed_) return std::nullopt;
  screen_ = screen;
  heldAt_.reset();
  if (!lastFrame_) return std::nullopt;
  if (!claimed_) {
    if (PulledInside(*lastFrame_, outerSize(), screen.available) == *lastFrame_) {
      return std::nullopt;
    }
    // No longer wholly on the screen: the player's place, just inside.
    claim_ = Claim{*lastFrame_, {}, {}, true};
    claimed_ = true;
    asked_.clear();
  }
  asks_ = 0;
  looks_ = 0;
  onItsWay_.reset();
  if (*lastFrame_ == target()) return std::nullopt;
  if (AsFarOnAsItGoes(*lastFrame_, outerSize(), screen.available)) {
    // Larger than the screen, put by the window manager as far on it as it goes: it stays there.
    // A window manager may keep such a window by rules of its own, and put it worse for any move
    // asked of it (icewm then keeps the client area on the screen and the title bar above it).
    heldAt_ = lastFrame_;
    return std::nullopt;
  }
  settlingOnNewScreen_ = true;
  return ask();
}

void FramedPlacement::windowManagerChanged() {
  habits_->forget();
  framedSinceShown_ = false;
  asks_ = 0;
  looks_ = 0;
  onItsWay_.reset();
}

ScreenPoint FramedPlacement::frameToldBeforeShowing(FrameMargins margins) {
  margins_ = margins;
  const ScreenPoint to = target();
  if (claimed_) asked_.push_back(Asked{to, false, true});
  return to;
}

PixelSize FramedPlacement::outerSize() const {
  const PixelSize frame = margins_ ? SizeOf(*margins_) : claim_.allowed;
  return PixelSize{client_.width + frame.width, client_.height + frame.height};
}

std::optional<ScreenRect> FramedPlacement::frame() const {
  if (!lastFrame_) return std::nullopt;
  const PixelSize size = outerSize();
  return ScreenRect{lastFrame_->x, lastFrame_->y, size.width, size.height};
}

ScreenPoint FramedPlacement::target() const {
  if (heldAt_) return *heldAt_;
  ScreenPoint at = claim_.place;
  if (margins_ && !claim_.players) {
    // The frame grows round the middle of the place worked out.
    const PixelSize frame = SizeOf(*margins_);
    at.x -= (frame.width - claim_.allowed.width) / 2;
    at.y -= (frame.height - claim_.allowed.height) / 2;
  }
  // Centred on the screen it was worked out on, so on the screen as it is now.
  const ScreenPoint shift = CentreShift(claim_.on, screen_.whole);
  at = ScreenPoint{at.x + shift.x, at.y + shift.y};
  return PulledInside(at, outerSize(), screen_.available);
}

ScreenPoint FramedPlacement::askPlace(ScreenPoint offset) const {
  const ScreenPoint to = target();
  return ScreenPoint{to.x + offset.x, to.y + offset.y};
}

void FramedPlacement::shown(ScreenPoint frame, FrameMargins margins) {
  lastFrame_ = frame;
  if (!claimed_) return;
  // Before any frame was seen, the one the window shows with counts: a window manager that
  // frames nothing reports no other.
  if (!margins_) margins_ = margins;
  // Shown in the frame it had, where it was asked to show, it is framed already; otherwise the
  // window manager is still to answer with its frame and place.
  framedSinceShown_ = false;
  if (margins != *margins_) return;
  if (const std::optional<Arrival> arrival = arrivalAt(frame, true)) {
    takeIn(*arrival, frame);
    framedSinceShown_ = true;
  }
}

std::optional<ScreenPoint> FramedPlacement::checked(ScreenPoint frame, FrameMargins margins) {
  ++looks_;
  if (onItsWay_ && looks_ >= kLooksPerAsk) onItsWay_.reset();
  return moved(frame, margins);
}

void FramedPlacement::follow(ScreenPoint frame, FrameMargins margins) {
  lastFrame_ = frame;
  margins_ = margins;
  if (margins != FrameMargins{}) habits_->frame = margins;
}

std::optional<ScreenPoint> FramedPlacement::moved(ScreenPoint frame, FrameMargins margins) {
  if (margins == FrameMargins{} && framedKnown()) {
    // Shown but not framed yet: the frame seen before stands for the one to come.
    return std::nullopt;
  }
  const bool newFrame = !margins_ || margins != *margins_;
  const bool still = !newFrame && lastFrame_ == frame;
  follow(frame, margins);
  if (newFrame) heldAt_.reset();
  if (!claimed_) return std::nullopt;
  // The first frame after showing is the window manager's answer to the window it showed.
  const bool answer = !framedSinceShown_;
  const std::optional<Arrival> arrival = arrivalAt(frame, answer);
  if (arrival) takeIn(*arrival, frame);
  framedSinceShown_ = true;
  if (frame == target()) {
    onItsWay_.reset();
    settlingOnNewScreen_ = false;
    return std::nullopt;
  }
  const ScreenPoint off{frame.x - target().x, frame.y - target().y};
  if (answer && newFrame && std::abs(off.x) <= kNotWorthAMove &&
      std::abs(off.y) <= kNotWorthAMove) {
    // Framed otherwise than the window showed by (metacity tells a dialog the frame of a main
    // window), all but where it belongs.
    heldAt_ = frame;
    onItsWay_.reset();
    return std::nullopt;
  }
  if (!newFrame && !answer && !arrival && !still && !settlingOnNewScreen_) {
    // Moved, in the same frame, to no place asked for: the player's move.
    claimed_ = false;
    onItsWay_.reset();
    return std::nullopt;
  }
  return ask();
}

std::optional<ScreenPoint> FramedPlacement::ask() {
  const ScreenPoint to = askPlace(moveOffset());
  if (onItsWay_ == to || asks_ >= kMaxAsks) return std::nullopt;
  ++asks_;
  looks_ = 0;
  asked_.push_back(Asked{to, true});
  onItsWay_ = to;
  return to;
}

std::optional<FramedPlacement::Arrival> FramedPlacement::arrivalAt(ScreenPoint frame,
                                                                   bool answer) const {
  if (onItsWay_) {
    const Asked onItsWay{*onItsWay_, true};
    if (const std::optional<ScreenPoint> corner = cornerOf(onItsWay, frame)) {
      return Arrival{onItsWay, *corner, true, true};
    }
  }
  if (answer) {
    // The place the window showed at last.
    const auto showing = std::find_if(asked_.rbegin(), asked_.rend(),
                                      [](const Asked& asked) { return !asked.whileShown; });
    if (showing != asked_.rend()) {
      if (const std::optional<ScreenPoint> corner = cornerOf(*showing, frame)) {
        return Arrival{*showing, *corner, !showing->frameKnown, false};
      }
    }
  }
  // The others, carried out late, as the window manager carries them out.
  for (auto it = asked_.rbegin(); it != asked_.rend(); ++it) {
    const ScreenPoint offset =
        it->frameKnown ? ScreenPoint{} : (it->whileShown ? moveOffset() : showOffset());
    if (frame == ScreenPoint{it->at.x - offset.x, it->at.y - offset.y}) {
      return Arrival{*it, offset, false, false};
    }
  }
  return std::nullopt;
}

std::optional<ScreenPoint> FramedPlacement::cornerOf(const Asked& asked, ScreenPoint frame) const {
  const ScreenPoint corner{asked.at.x - frame.x, asked.at.y - frame.y};
  if (asked.frameKnown) {
    // Shown by its client area in the frame told: only the frame's own place is it.
    return corner == ScreenPoint{} ? std::optional<ScreenPoint>(corner) : std::nullopt;
  }
  const FrameMargins frameNow = margins_.value_or(FrameMargins{});
  if (corner.x < 0 || corner.x > frameNow.left || corner.y < 0 || corner.y > frameNow.top) {
    return std::nullopt;
  }
  return corner;
}

void FramedPlacement::takeIn(const Arrival& arrival, ScreenPoint frame) {
  std::optional<ScreenPoint>& corner =
      arrival.asked.whileShown ? habits_->moveCorner : habits_->showCorner;
  // A frame the window manager keeps where the screen does not allow it, or one it put by rules
  // of its own after the habit was learnt, tells nothing of how it carries out a place asked for.
  if (arrival.learns && !corner && PulledInside(frame, outerSize(), screen_.available) == frame) {
    corner = arrival.corner;
  }
  if (arrival.onItsWay) onItsWay_.reset();
}

}  // namespace moza
