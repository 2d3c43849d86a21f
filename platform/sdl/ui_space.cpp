/*
 * Builds the 2D affine maps that carry a node's local units up to the ui root, and the upright
 * boxes they produce. node_to_ui climbs from a node to its top-most ancestor, then multiplies the
 * local transforms from the root down, letting child_transform slip in a scroll view's offset
 * between parent and child.
 */
#include "platform/sdl/ui_space.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/scroll_view.h"

namespace gostop::platform::sdl {

// The argument acts first: the result maps p to this->apply(m.apply(p)). With this a scale by 2
// and m a shift by (3, 0), tx becomes 2 * 3 = 6.
Affine Affine::then(const Affine& m) const {
  return {a * m.a + c * m.b, b * m.a + d * m.b, a * m.c + c * m.d, b * m.c + d * m.d,
          a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
}

std::optional<Affine> Affine::inverse() const {
  const float det = determinant();
  // A zero scale on either axis gives determinant 0, which has no inverse; NaN and infinity are
  // refused too.
  if (std::fabs(det) < 1e-12f || !std::isfinite(det)) return std::nullopt;
  const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return Affine{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine local_transform(const Node& node) {
  const float r = node.rotation() * 3.14159265f / 180.0f;
  const float cs = std::cos(r);
  const float sn = std::sin(r);
  const float sx = node.scale().x;
  const float sy = node.scale().y;
  return {cs * sx, sn * sx, -sn * sy, cs * sy, node.position().x, node.position().y};
}

Affine child_transform(const Node& node, const Affine& node_to_ui) {
  if (const ScrollView* view = node.as<ScrollView>()) {
    return node_to_ui.then(Affine{1, 0, 0, 1, view->offset().x, view->offset().y});
  }
  return node_to_ui;
}

Affine node_to_ui(const Node& node) {
  std::vector<const Node*> chain;
  for (const Node* n = &node; n; n = n->parent()) chain.push_back(n);
  // The top-most ancestor is the ui root: its own transform places everything.
  Affine m;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    m = m.then(local_transform(**it));
    // The node's own scroll offset is left out, since it moves the children and not the node
    // itself.
    if (*it != &node) m = child_transform(**it, m);
  }
  return m;
}

Box bounds_under(const Affine& m, const Box& box) {
  const Point first = m.apply({box.left, box.bottom});
  // Starts from a real corner; a default Box would pull the point (0, 0) into the bounds.
  Box out{first.x, first.y, first.x, first.y};
  for (Point corner : {Point{box.right, box.bottom}, Point{box.left, box.top}, Point{box.right, box.top}}) {
    const Point p = m.apply(corner);
    out = united(out, Box{p.x, p.y, p.x, p.y});
  }
  return out;
}

Box united(const Box& a, const Box& b) {
  return {std::min(a.left, b.left), std::min(a.bottom, b.bottom), std::max(a.right, b.right), std::max(a.top, b.top)};
}

}  // namespace gostop::platform::sdl
