// Rectangles on the logical 1280 x 720 screen (top-left origin, y down).
#pragma once

#include <algorithm>

#include "platform/sdl/ui_space.h"

namespace gostop::platform::sdl {

// An axis-aligned rectangle of the logical screen.
struct ScreenRect {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;

  float width() const { return right - left; }
  float height() const { return bottom - top; }
  bool empty() const { return !(right > left) || !(bottom > top); }
  // The common part (empty when they do not meet).
  ScreenRect intersect(const ScreenRect& o) const {
    return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
  }
  // Whether they share more than an edge, allowing `slack` units of contact.
  bool overlaps(const ScreenRect& o, float slack = 0) const {
    const ScreenRect i = intersect(o);
    return i.width() > slack && i.height() > slack;
  }
  bool contains(const ScreenRect& o, float slack = 0) const {
    return o.left >= left - slack && o.right <= right + slack && o.top >= top - slack && o.bottom <= bottom + slack;
  }
};

// The whole logical screen.
inline constexpr ScreenRect kScreenRect{0, 0, static_cast<float>(kLogicalWidth), static_cast<float>(kLogicalHeight)};

// The screen rectangle around a box of a node's units under the node's transform (the bounding
// rectangle of its four corners when the node is turned).
ScreenRect screen_rect_of(const Affine& node_to_ui, const Box& box);

}  // namespace gostop::platform::sdl
