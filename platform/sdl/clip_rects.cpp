#include "platform/sdl/clip_rects.h"

#include "platform/ui/panel.h"

namespace gostop::platform::sdl {

ScreenRect screen_rect_of(const Affine& node_to_ui, const Box& box) {
  ScreenRect out;
  bool first = true;
  for (Point corner : {Point{box.left, box.bottom}, Point{box.right, box.bottom}, Point{box.left, box.top},
                       Point{box.right, box.top}}) {
    const Point s = ui_to_screen(node_to_ui.apply(corner));
    if (first) {
      out = {s.x, s.y, s.x, s.y};
      first = false;
    }
    out.left = std::min(out.left, s.x);
    out.right = std::max(out.right, s.x);
    out.top = std::min(out.top, s.y);
    out.bottom = std::max(out.bottom, s.y);
  }
  return out;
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
