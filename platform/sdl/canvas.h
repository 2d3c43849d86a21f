// A software drawing surface for the painted art: anti-aliased shapes and text on RGBA pixels.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "platform/sdl/png_writer.h"
#include "platform/ui/geometry.h"

namespace gostop::platform::sdl {

class FontSet;

// How a text is drawn on a canvas.
struct TextStyle {
  float size = 24;                  // glyph height in units
  Colour colour{1, 1, 1, 1};
  bool bold = true;
  float outline = 0;                // outline width in units (0 = none)
  Colour outline_colour{0, 0, 0, 1};
  float max_width = 0;              // shrink the text to fit this width (0 = no limit)
};

// A canvas of `width` x `height` units whose pixels are `scale` times finer. Coordinates are in
// units from the top-left corner, y growing downwards. Colours use straight alpha; each shape is
// blended over what is there. Drawing outside the canvas is clipped.
class Canvas {
 public:
  Canvas(float width, float height, float scale, FontSet* fonts);

  float width() const { return width_; }
  float height() const { return height_; }
  float scale() const { return scale_; }
  const RgbaImage& image() const { return image_; }
  RgbaImage take_image() { return std::move(image_); }

  void clear(Colour colour);
  // Limits later drawing to a box (in units) until clear_clip().
  void set_clip(float x, float y, float w, float h);
  void clear_clip();
  void fill_rect(float x, float y, float w, float h, Colour colour);
  void fill_round_rect(float x, float y, float w, float h, float radius, Colour colour);
  // The same with colours running from `top` to `bottom`.
  void fill_round_rect_gradient(float x, float y, float w, float h, float radius, Colour top, Colour bottom);
  void stroke_round_rect(float x, float y, float w, float h, float radius, float thickness, Colour colour);
  void fill_circle(float cx, float cy, float r, Colour colour);
  void stroke_circle(float cx, float cy, float r, float thickness, Colour colour);
  // An ellipse turned by `degrees` (clockwise on screen).
  void fill_ellipse(float cx, float cy, float rx, float ry, float degrees, Colour colour);
  // A stroke with round ends.
  void line(float x0, float y0, float x1, float y1, float thickness, Colour colour);
  // A filled polygon (even-odd rule).
  void fill_polygon(const std::vector<std::pair<float, float>>& points, Colour colour);
  // Text centred on (cx, cy). Does nothing without fonts.
  void text(std::string_view utf8, float cx, float cy, const TextStyle& style);
  // Turns the pixels of a box (in units) left to right.
  void mirror_horizontally(float x, float y, float w, float h);
  // Blends a picture whose top-left pixel lands at pixel (px, py), its alpha times `alpha`.
  void composite(const RgbaImage& picture, int px, int py, float alpha = 1);

 private:
  // Runs `coverage(px, py)` (0..1, pixel centres in units) over the pixels of a unit box.
  template <class Coverage>
  void shade(float x0, float y0, float x1, float y1, Colour colour, Coverage coverage);
  void blend(int px, int py, Colour colour, float coverage);

  float width_;
  float height_;
  float scale_;
  FontSet* fonts_;
  RgbaImage image_;
  int clip_x0_ = 0, clip_y0_ = 0, clip_x1_ = 0, clip_y1_ = 0;  // pixels, inclusive
};

}  // namespace gostop::platform::sdl
