// How a label's text is set and where its picture lands in the label's own units: shared by the
// renderer and by the layout measurements, so both agree to the pixel.
#pragma once

#include <string>
#include <vector>

#include "platform/sdl/label_raster.h"
#include "platform/sdl/ui_space.h"
#include "platform/ui/label.h"

namespace gostop::platform::sdl {

// The layout of a label's text rasterised at `density` pixels per unit (font size, boldness,
// outline, wrap width), and the key that names that picture in a cache.
struct LabelPicture {
  LabelLayout layout;
  std::string key;
};
LabelPicture label_picture(const Label& label, float density);

// The rectangle the text occupies in the label's units, for a text picture of `text_width` x
// `text_height` units: the label's box (its width and height, or the text's own size where they are
// 0) is placed on the position by the pivot, the text sits in the box by the alignment, centred
// vertically.
Box label_text_box(const Label& label, float text_width, float text_height);

}  // namespace gostop::platform::sdl
