#include "platform/sdl/clip_rects.h"

#include "platform/ui/panel.h"

namespace gostop::platform::sdl {

ScreenRect screen_rect_of(const Affine& node_to_ui, const Box& box) {
  // The screen is the ui space shifted with y turned down, so the bounds carry over corner for corner.
  const Box ui = bounds_under(node_to_ui, box);
  const Point top_left = ui_to_screen({ui.left, ui.top});
  const Point bottom_right = ui_to_screen({ui.right, ui.bottom});
  return {top_left.x, top_left.y, bottom_right.x, bottom_right.y};
}

std::optional<ScreenRect> ClipRects::clip_of(const Node& node) {
  if (auto it = cache_.find(&node); it != cache_.end()) return it->second;
  std::optional<ScreenRect> clip;
  if (node.parent()) clip = clip_of(*node.parent());
  if (const Panel* panel = node.as<Panel>(); panel && panel->clips()) {
    const float w = panel->clip_width() / 2;
    const float h = panel->clip_height() / 2;
    const ScreenRect own = screen_rect_of(node_to_ui(node), Box{-w, -h, w, h});
    clip = clip ? clip->intersect(own) : own;
  }
  cache_.emplace(&node, clip);
  return clip;
}

}  // namespace gostop::platform::sdl
