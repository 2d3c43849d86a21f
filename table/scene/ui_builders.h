// Small builders for the game scene's ui tree: a named node, sprite, label, button or panel under a
// parent, placed and sized in one call. The scene's parts (table, effects, dialogs, result) use them.
#pragma once

#include <string>

#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/node.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite.h"

namespace gostop::table::ui {

using platform::Button;
using platform::Label;
using platform::Node;
using platform::Panel;
using platform::Sprite;

inline Node& node(Node& parent, const std::string& name, float x = 0, float y = 0, bool active = true) {
  auto& n = parent.add<Node>(name);
  n.set_position(x, y);
  n.set_active(active);
  return n;
}

inline Sprite& spr(Node& parent, const std::string& name, const std::string& sprite, float x, float y, float w, float h,
            bool active = true) {
  auto& s = parent.add<Sprite>(name);
  s.set_sprite_name(sprite);
  s.set_position(x, y);
  s.set_size(w, h);
  s.set_active(active);
  return s;
}

inline Label& lbl(Node& parent, const std::string& name, const std::string& text, float x, float y, int size = 24) {
  auto& l = parent.add<Label>(name, text);
  l.set_position(x, y);
  l.set_font_size(size);
  l.set_outline(true);
  return l;
}

inline Button& btn(Node& parent, const std::string& name, const std::string& sprite, float x, float y, float w, float h) {
  auto& b = parent.add<Button>(name);
  b.set_sprite_name(sprite);
  b.set_position(x, y);
  b.set_size(w, h);
  return b;
}

inline Panel& panel(Node& parent, const std::string& name, int depth) {
  auto& p = parent.add<Panel>(name);
  p.set_depth(depth);
  return p;
}

}  // namespace gostop::table::ui
