#include "platform/qt/frame_placement.h"

namespace moza {

ScreenPoint FramedPlacement::keep(ScreenPoint frame) {
  // Allowing just the frame it has, the frame's corner is the place itself.
  const FrameMargins frameNow = margins_.value_or(FrameMargins{});
  return place(frame, frameNow.left + frameNow.right, frameNow.top + frameNow.bottom);
}

ScreenPoint FramedPlacement::place(ScreenPoint place, int assumedWidth, int assumedHeight) {
  place_ = place;
  assumedWidth_ = assumedWidth;
  assumedHeight_ = assumedHeight;
  claimed_ = true;
  asks_ = 0;
  looks_ = 0;
  asked_.clear();
  onItsWay_.reset();
  const ScreenPoint to = askPlace(showOffset_);
  asked_.push_back(Asked{to, false});
  return to;
}

ScreenPoint FramedPlacement::framed(FrameMargins margins) {
  margins_ = margins;
  // The window shows by its client area's place, worked out from this frame.
  const ScreenPoint to = target();
  if (claimed_) asked_.push_back(Asked{askPlace(showOffset_), false});
  return to;
}

ScreenPoint FramedPlacement::target() const {
  if (!margins_) return place_;
  // The frame grows round the middle of the place the program worked out.
  const int extraWidth = margins_->left + margins_->right - assumedWidth_;
  const int extraHeight = margins_->top + margins_->bottom - assumedHeight_;
  return ScreenPoint{place_.x - extraWidth / 2, place_.y - extraHeight / 2};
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
  if (margins == *margins_) framedSinceShown_ = carriedOut(frame, true);
}

std::optional<ScreenPoint> FramedPlacement::checked(ScreenPoint frame, FrameMargins margins) {
  ++looks_;
  if (onItsWay_ && looks_ >= kLooksPerAsk) onItsWay_.reset();
  return moved(frame, margins);
}

std::optional<ScreenPoint> FramedPlacement::moved(ScreenPoint frame, FrameMargins margins) {
  if (!claimed_) {
    lastFrame_ = frame;
    return std::nullopt;
  }
  if (margins == FrameMargins{} && framedKnown()) {
    // Shown but not framed yet: the frame seen before stands for the one to come.
    return std::nullopt;
  }
  const bool newFrame = !margins_ || margins != *margins_;
  const bool still = !newFrame && lastFrame_ == frame;
  lastFrame_ = frame;
  margins_ = margins;
  // The first frame after showing is the window manager's answer to the window it showed.
  const bool answer = !framedSinceShown_;
  const bool asked = carriedOut(frame, answer);
  framedSinceShown_ = true;
  if (frame == target()) {
    onItsWay_.reset();
    return std::nullopt;
  }
  if (!newFrame && !answer && !asked && !still) {
    // Moved, in the same frame, to no place asked for: the player's move.
    claimed_ = false;
    onItsWay_.reset();
    return std::nullopt;
  }
  return ask();
}

std::optional<ScreenPoint> FramedPlacement::ask() {
  const ScreenPoint to = askPlace(moveOffset_);
  if (onItsWay_ == to || asks_ >= kMaxAsks) return std::nullopt;
  ++asks_;
  looks_ = 0;
  asked_.push_back(Asked{to, true});
  onItsWay_ = to;
  return to;
}

bool FramedPlacement::carriedOut(ScreenPoint frame, bool answer) {
  if (onItsWay_) {
    const Asked onItsWay{*onItsWay_, true};
    if (learnt(onItsWay, frame)) {
      onItsWay_.reset();
      return true;
    }
  }
  if (answer) {
    // The place the window showed at last.
    for (auto it = asked_.rbegin(); it != asked_.rend(); ++it) {
      if (it->whileShown) continue;
      if (learnt(*it, frame)) return true;
      break;
    }
  }
  // The others, carried out late, as the window manager carries them out.
  for (auto it = asked_.rbegin(); it != asked_.rend(); ++it) {
    const ScreenPoint offset = it->whileShown ? moveOffset_ : showOffset_;
    if (frame == ScreenPoint{it->at.x - offset.x, it->at.y - offset.y}) return true;
  }
  return false;
}

bool FramedPlacement::learnt(const Asked& asked, ScreenPoint frame) {
  const FrameMargins frameNow = margins_.value_or(FrameMargins{});
  const ScreenPoint corner{asked.at.x - frame.x, asked.at.y - frame.y};
  if (corner.x < 0 || corner.x > frameNow.left || corner.y < 0 || corner.y > frameNow.top) {
    return false;
  }
  (asked.whileShown ? moveOffset_ : showOffset_) = corner;
  return true;
}

}  // namespace moza
