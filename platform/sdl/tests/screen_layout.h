// For the tests: where the buttons and texts of a ui tree land on the screen, measured with the painters' sizes and
// the text rasteriser as the renderer draws them, and the layout faults a player would notice.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/sdl/clip_rects.h"
#include "platform/sdl/font_set.h"
#include "platform/sdl/hit_test.h"
#include "platform/sdl/label_placement.h"
#include "platform/sdl/label_raster.h"
#include "platform/sdl/painter_registry.h"
#include "platform/sdl/screen_rect.h"
#include "platform/sdl/ui_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/draw_order.h"
#include "platform/ui/label.h"
#include "platform/ui/node.h"
#include "platform/ui/sprite.h"

namespace gostop::platform::sdl {

// One visible thing: the node, its path, where it shows (clipped by its panels) and its place in the
// draw order (later ones are drawn over earlier ones).
struct ShownNode {
  const Node* node = nullptr;
  std::string path;
  ScreenRect rect;
  std::size_t order = 0;
};

// The visible buttons (their pictures' boxes), labels (the boxes of their drawn texts) and dialog
// layers (backgrounds that hide what lies under them, by the touch rules' names) of a tree. A node is
// visible when it is active in the hierarchy, not fully transparent, has something to draw and some
// of it lies on the screen.
struct ScreenLayout {
  std::vector<ShownNode> buttons;
  std::vector<ShownNode> labels;
  std::vector<ShownNode> layers;
};

namespace screen_layout_detail {

inline constexpr float kSlack = 0.5f;

inline bool shows(const Node& node) {
  if (!node.active_in_hierarchy()) return false;
  return node.effective_alpha() * node.colour().a > 0.002f;
}

// The sprite's drawn box: its size, or its painter's natural size where it asks for none.
inline Box drawn_box(const Sprite& sprite, const PainterRegistry& painters) {
  PictureSize natural{100, 100};
  painters.find(sprite.sprite_name(), &natural);
  const float w = sprite.width() > 0 ? sprite.width() : natural.width;
  const float h = sprite.height() > 0 ? sprite.height() : natural.height;
  if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h)) return {};
  return {-w / 2, -h / 2, w / 2, h / 2};
}

// The text's box in the label's units, from the picture the rasteriser makes of it.
inline Box text_box(const Label& label, const Affine& m, FontSet& fonts) {
  const float density = density_step(std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d)));
  const LabelPicture picture = label_picture(label, density);
  const RgbaImage image = rasterise_label(fonts, label.runs(), picture.layout);
  if (image.width <= 0 || image.height <= 0) return {};
  return label_text_box(label, static_cast<float>(image.width) / density, static_cast<float>(image.height) / density);
}

inline std::string describe(const ShownNode& n) {
  char where[96];
  std::snprintf(where, sizeof where, " (%.0f,%.0f)-(%.0f,%.0f)", n.rect.left, n.rect.top, n.rect.right, n.rect.bottom);
  std::string text = n.path + where;
  if (const Label* label = n.node->as<Label>()) {
    std::string shown = label->plain_text();
    for (char& ch : shown) {
      if (ch == '\n') ch = ' ';
    }
    text += " \"" + shown + "\"";
  }
  return text;
}

inline bool is_inside(const Node& node, const Node& ancestor) {
  for (const Node* n = node.parent(); n; n = n->parent()) {
    if (n == &ancestor) return true;
  }
  return false;
}

// Whether a dialog layer drawn after the earlier and not after the later of two things covers the
// part where they meet.
inline bool hidden_by_layer(const ShownNode& a, const ShownNode& b, const std::vector<ShownNode>& layers) {
  const std::size_t first = std::min(a.order, b.order);
  const std::size_t last = std::max(a.order, b.order);
  const ScreenRect meet = a.rect.intersect(b.rect);
  for (const ShownNode& layer : layers) {
    if (layer.order > first && layer.order <= last && layer.rect.contains(meet, kSlack)) return true;
  }
  return false;
}

inline void overlaps(const std::vector<ShownNode>& nodes, const std::vector<ShownNode>& layers, const char* what,
                     std::vector<std::string>& out) {
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    for (std::size_t j = i + 1; j < nodes.size(); ++j) {
      const ShownNode& a = nodes[i];
      const ShownNode& b = nodes[j];
      if (!a.rect.overlaps(b.rect, kSlack) || hidden_by_layer(a, b, layers)) continue;
      out.push_back(std::string(what) + " overlap: " + describe(a) + " and " + describe(b));
    }
  }
}

}  // namespace screen_layout_detail

inline ScreenLayout measure_layout(const Node& root, FontSet& fonts, const PainterRegistry& painters) {
  using namespace screen_layout_detail;
  ScreenLayout out;
  ClipRects clips;
  const TouchRules rules;
  std::size_t order = 0;
  for (const Node* node : draw_order(root)) {
    ++order;
    if (!shows(*node)) continue;
    const Affine m = node_to_ui(*node);
    Box box;
    std::vector<ShownNode>* into = nullptr;
    if (const Label* label = node->as<Label>()) {
      if (label->text().empty()) continue;
      box = text_box(*label, m, fonts);
      into = &out.labels;
    } else if (const Sprite* sprite = node->as<Sprite>()) {
      if (sprite->sprite_name().empty() || sprite->fill_amount() <= 0) continue;
      if (node->as<Button>()) {
        into = &out.buttons;
      } else if (rules.blocks && rules.blocks(sprite->sprite_name())) {
        into = &out.layers;
      } else {
        continue;
      }
      box = drawn_box(*sprite, painters);
    } else {
      continue;
    }
    if (box.empty()) continue;
    ScreenRect rect = screen_rect_of(m, box);
    if (const std::optional<ScreenRect> clip = clips.clip_of(*node)) rect = rect.intersect(*clip);
    if (rect.empty() || rect.intersect(kScreenRect).empty()) continue;
    into->push_back({node, node->path(), rect, order});
  }
  return out;
}

// What is wrong with a layout, one line each (empty when nothing is): two buttons overlapping, two
// texts overlapping, a text reaching past the screen's edge, a button's caption reaching past its
// button. An overlap that lies wholly under a dialog layer drawn between the two things is hidden
// by it and not counted.
inline std::vector<std::string> layout_problems(const ScreenLayout& layout) {
  using namespace screen_layout_detail;
  std::vector<std::string> out;
  overlaps(layout.buttons, layout.layers, "buttons", out);
  overlaps(layout.labels, layout.layers, "texts", out);
  for (const ShownNode& label : layout.labels) {
    if (!kScreenRect.contains(label.rect, kSlack)) out.push_back("text off the screen: " + describe(label));
    for (const ShownNode& button : layout.buttons) {
      if (is_inside(*label.node, *button.node) && !button.rect.contains(label.rect, kSlack)) {
        out.push_back("caption past its button: " + describe(label) + " on " + describe(button));
      }
    }
  }
  return out;
}

}  // namespace gostop::platform::sdl
