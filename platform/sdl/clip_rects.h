// The clip rectangles that panels with a clip size put on their content.
#pragma once

#include <optional>
#include <unordered_map>

#include "platform/sdl/screen_rect.h"
#include "platform/ui/node.h"

namespace gostop::platform::sdl {

// Answers, for any node of one tree, the part of the screen it may be drawn in: the common part of
// the clip boxes of every clipping panel above it (the panel's own box clips the panel's content and
// itself). Panels are looked up once each; make one per frame, as transforms change.
class ClipRects {
 public:
  // Nullopt when nothing above the node clips it; an empty rectangle when it is clipped away.
  std::optional<ScreenRect> clip_of(const Node& node);

 private:
  std::unordered_map<const Node*, std::optional<ScreenRect>> cache_;
};

}  // namespace gostop::platform::sdl
