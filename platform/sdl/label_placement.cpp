/*
 * Turns a label's settings, given in ui units, into whole pixels for rasterising, and turns the
 * size of the finished text back into a rectangle around the label's origin.
 */
#include "platform/sdl/label_placement.h"

#include <algorithm>
#include <cmath>

namespace gostop::platform::sdl {

LabelPicture label_picture(const Label& label, float density) {
  const float size = static_cast<float>(std::clamp(label.font_size(), 1, 400));
  const int font_pixels = std::max(4, static_cast<int>(std::lround(size * density)));
  const bool bold = label.outline() || size >= 36;
  // Size 24 at density 2 gives max(1.5, 24 / 14) * 2 = 3.43, so an outline of 3 pixels.
  const int outline =
      label.outline() ? std::max(1, static_cast<int>(std::lround(density * std::max(1.5f, size / 14)))) : 0;
  const float width = std::isfinite(label.width()) ? std::clamp(label.width(), 0.0f, 10000.0f) : 0.0f;
  const int wrap = static_cast<int>(width * density);
  LabelPicture out;
  out.layout = LabelLayout{font_pixels, bold, outline, label.outline_colour(), wrap, label.align()};
  // The key covers the layout only; the text and its run colours are not in it.
  out.key = "L|" + std::to_string(font_pixels) + (bold ? "b" : "r") + std::to_string(outline) +
            label.outline_colour().to_hex() + "|" + std::to_string(wrap) + "|" +
            std::to_string(static_cast<int>(label.align()));
  return out;
}

Box label_text_box(const Label& label, float text_width, float text_height) {
  const auto given = [](float v) { return v > 0 && std::isfinite(v); };
  const float box_w = given(label.width()) ? label.width() : text_width;
  const float box_h = given(label.height()) ? label.height() : text_height;
  const PivotOffset pivot = pivot_offset(label.pivot());
  float cx = pivot.x * box_w;
  const float cy = pivot.y * box_h;
  // With a box 200 wide, a text 80 wide and pivot.x 0, cx is -100 + 40 = -60, so the text runs
  // from -100 to -20.
  if (label.align() == TextAlign::left) cx += -box_w / 2 + text_width / 2;
  if (label.align() == TextAlign::right) cx += box_w / 2 - text_width / 2;
  return {cx - text_width / 2, cy - text_height / 2, cx + text_width / 2, cy + text_height / 2};
}

}  // namespace gostop::platform::sdl
