/*
 * Finds the scroll view under a point and moves its content by wheel or drag. Hit testing and the
 * scroll limits both use scroll_content_box, measured afresh from the active children on each
 * call, and both ways of scrolling end in move_content, which keeps the offset in range.
 */
#include "platform/sdl/scroll_input.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/hit_test.h"
#include "platform/ui/draw_order.h"
#include "platform/ui/label.h"

namespace gostop::platform::sdl {
namespace {

constexpr float kUnitsPerNotch = 40;

// A label's box is centred on its origin: 100 x 20 spans -50 to 50 and -10 to 10. A label without
// a size gives an empty box, which the caller skips.
Box child_box(const Node& child) {
  if (const Label* label = child.as<Label>()) {
    if (label->width() > 0 && label->height() > 0) {
      return {-label->width() / 2, -label->height() / 2, label->width() / 2, label->height() / 2};
    }
    return {};
  }
  return sprite_box(child);
}

}  // namespace

Box scroll_content_box(const ScrollView& view) {
  Box out;
  bool any = false;
  for (const auto& child : view.children()) {
    if (!child->active_self()) continue;
    const Box b = child_box(*child);
    if (b.empty()) continue;
    const Box moved = bounds_under(local_transform(*child), b);
    // The first box replaces `out`, so the default box never takes part in the union.
    out = any ? united(out, moved) : moved;
    any = true;
  }
  return any ? out : Box{};
}

ScrollView* scroll_target(Node& root, Point ui_point) {
  const std::vector<const Node*> order = draw_order(root);
  // Backwards through the draw order, so the view drawn last, on top, wins.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const ScrollView* view = (*it)->as<ScrollView>();
    if (!view) continue;
    const Box box = scroll_content_box(*view);
    if (box.empty()) continue;
    // The point is brought into the content's units, so a turned or scaled view is tested exactly.
    // A transform without an inverse rules the view out.
    const auto to_view = child_transform(*view, node_to_ui(*view)).inverse();
    if (!to_view || !box.contains(to_view->apply(ui_point))) continue;
    // Only read here; the caller owns the tree.
    return const_cast<ScrollView*>(view);
  }
  return nullptr;
}

namespace {

// Sets the offset along the view's direction, kept between the start and the content's length.
void move_content(ScrollView& view, float along) {
  // A NaN would pass through clamp and stay in the offset for good.
  if (!std::isfinite(along)) return;
  const Box box = scroll_content_box(view);
  Vec3 offset = view.offset();
  if (view.horizontal()) {
    const float length = box.empty() ? 0 : box.right - box.left;
    // With content 300 long the offset runs from -300 to 0: at -20, a move of 50 gives 30 and is
    // held at 0. Vertically the range is 0 to the length.
    offset.x = std::clamp(offset.x + along, -length, 0.0f);
  } else {
    const float length = box.empty() ? 0 : box.top - box.bottom;
    offset.y = std::clamp(offset.y + along, 0.0f, length);
  }
  view.set_offset(offset);
}

}  // namespace

void scroll_by_wheel(ScrollView& view, float notches) {
  // Away from the reader goes back towards the start: content right (horizontal) or down.
  move_content(view, view.horizontal() ? notches * kUnitsPerNotch : -notches * kUnitsPerNotch);
}

void scroll_by_drag(ScrollView& view, Point ui_delta) {
  move_content(view, view.horizontal() ? ui_delta.x : ui_delta.y);
}

}  // namespace gostop::platform::sdl
