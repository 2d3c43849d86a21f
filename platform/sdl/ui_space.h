// Where ui nodes land: local-to-ui transforms and the logical screen of 1280 x 720 units.
#pragma once

#include <optional>

#include "platform/ui/node.h"

namespace gostop::platform::sdl {

inline constexpr int kLogicalWidth = 1280;
inline constexpr int kLogicalHeight = 720;

struct Point {
  float x = 0;
  float y = 0;
};

// A 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine then(const Affine& local) const;  // this * local
  std::optional<Affine> inverse() const;
  float determinant() const { return a * d - b * c; }
};

// The node's own transform in its parent's space: position, rotation (counter-clockwise degrees)
// and scale.
Affine local_transform(const Node& node);
// The transform a parent gives its children: its own, plus a scroll view's content offset.
Affine child_transform(const Node& node, const Affine& node_to_ui);
// From the node's local units to the ui root's units (origin at the screen centre, y up).
Affine node_to_ui(const Node& node);

// Ui units (centre origin, y up) to the logical screen (top-left origin, y down) and back.
inline Point ui_to_screen(Point p) { return {p.x + kLogicalWidth / 2.0f, kLogicalHeight / 2.0f - p.y}; }
inline Point screen_to_ui(Point p) { return {p.x - kLogicalWidth / 2.0f, kLogicalHeight / 2.0f - p.y}; }

// The box of a sprite-like node in its own units: centred on its origin.
struct Box {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool contains(Point p) const { return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top; }
  bool empty() const { return right <= left || top <= bottom; }
};

// The upright bounds of `box` carried by `m` (its four corners moved, turned or mirrored).
Box bounds_under(const Affine& m, const Box& box);
// The smallest box holding both.
Box united(const Box& a, const Box& b);

}  // namespace gostop::platform::sdl
