#include "platform/qt/frame_placement.h"

#include <algorithm>

namespace moza {

ScreenPoint FramedPlacement::place(ScreenPoint place, int assumedWidth, int assumedHeight) {
  place_ = place;
  assumedWidth_ = assumedWidth;
  assumedHeight_ = assumedHeight;
  claimed_ = true;
  placed_ = false;
  asks_ = 0;
  const ScreenPoint to = target();
  remember(to);
  return to;
}

ScreenPoint FramedPlacement::target() const {
  if (!margins_) return place_;
  // The frame grows round the middle of the place the program worked out.
  const int extraWidth = margins_->left + margins_->right - assumedWidth_;
  const int extraHeight = margins_->top + margins_->bottom - assumedHeight_;
  return ScreenPoint{place_.x - extraWidth / 2, place_.y - extraHeight / 2};
}

void FramedPlacement::shown(ScreenPoint frame, FrameMargins margins) {
  if (!claimed_) return;
  // Before any frame was seen, the one the window shows with counts: a window manager that
  // frames nothing reports no other.
  if (!margins_) margins_ = margins;
  placed_ = margins == *margins_ && frame == target();
}

std::optional<ScreenPoint> FramedPlacement::moved(ScreenPoint frame, FrameMargins margins) {
  if (!claimed_) return std::nullopt;
  if (margins == FrameMargins{} && margins_ && *margins_ != FrameMargins{}) {
    // Shown but not framed yet: the frame seen before stands for the one to come.
    return std::nullopt;
  }
  const bool asked = carriesOut(frame);
  if (!margins_ || margins != *margins_) {
    // Framed, or framed anew: the window manager's doing, never the player's.
    margins_ = margins;
    placed_ = false;
    return askUnlessThere(frame);
  }
  if (placed_ && !asked && frame != target()) {
    // Moved from where it belonged, in the same frame, by no request: the player's move.
    claimed_ = false;
    pending_.clear();
    return std::nullopt;
  }
  // On its way, or a request carried out late.
  return askUnlessThere(frame);
}

std::optional<ScreenPoint> FramedPlacement::askUnlessThere(ScreenPoint frame) {
  const ScreenPoint to = target();
  if (frame == to) {
    placed_ = true;
    return std::nullopt;
  }
  // While the request for the target is on its way, whatever else shows is passing.
  if (stillAsked(to) || asks_ >= kMaxAsks) return std::nullopt;
  ++asks_;
  remember(to);
  return to;
}

void FramedPlacement::remember(ScreenPoint asked) {
  pending_.push_back(asked);
  if (pending_.size() > kMaxPending) pending_.erase(pending_.begin());
}

bool FramedPlacement::carriesOut(ScreenPoint frame) {
  const auto found = std::find(pending_.begin(), pending_.end(), frame);
  if (found == pending_.end()) return false;
  pending_.erase(found);
  return true;
}

bool FramedPlacement::stillAsked(ScreenPoint frame) const {
  return std::find(pending_.begin(), pending_.end(), frame) != pending_.end();
}

}  // namespace moza
