// Where the buttons and texts of a ui tree land on the screen, measured with the painters' sizes and
// the text rasteriser as the renderer draws them, and the layout faults a player would notice.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/sdl/font_set.h"
#include "platform/sdl/painter_registry.h"
#include "platform/sdl/screen_rect.h"
#include "platform/ui/node.h"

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

ScreenLayout measure_layout(const Node& root, FontSet& fonts, const PainterRegistry& painters);

// What is wrong with a layout, one line each (empty when nothing is): two buttons overlapping, two
// texts overlapping, a text reaching past the screen's edge, a button's caption reaching past its
// button. An overlap that lies wholly under a dialog layer drawn between the two things is hidden
// by it and not counted.
std::vector<std::string> layout_problems(const ScreenLayout& layout);

}  // namespace gostop::platform::sdl
