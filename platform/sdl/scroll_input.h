// Mouse-wheel scrolling of scroll views.
#pragma once

#include "platform/sdl/ui_space.h"
#include "platform/ui/node.h"
#include "platform/ui/scroll_view.h"

namespace gostop::platform::sdl {

// The box of a scroll view's content in the view's own units, before its offset: the union of its
// children's sprite boxes and of its labels' boxes (labels with a size). Empty when it has none.
Box scroll_content_box(const ScrollView& view);

// The scroll view whose content lies under `ui_point`: the last one in draw order, active, whose
// content box (moved by its offset) holds the point. Null when there is none.
ScrollView* scroll_target(Node& root, Point ui_point);

// Scrolls by `notches` of the wheel (positive = away from the reader, towards the start), 40 units a
// notch, along the view's direction, and keeps some of the content in view: the offset stays
// between the start and the content's own length.
void scroll_by_wheel(ScrollView& view, float notches);

// Moves the content with a dragging finger or mouse by `ui_delta` (ui units), along the view's
// direction, within the same limits.
void scroll_by_drag(ScrollView& view, Point ui_delta);

}  // namespace gostop::platform::sdl
