/*
 * Paints anti-aliased shapes and text in software into an RGBA image whose alpha is not
 * premultiplied. Shapes come in ui units and the scale turns them into pixels. A shape hands
 * shade() a function for how much of a pixel it covers, usually worked out from the distance to
 * its edge, and blend() applies the clip and lays the colour over what is there. Text is
 * rasterised apart and comes in through composite(), which also ends in blend(). clear() and
 * mirror_horizontally() write the pixels directly and ignore the clip.
 */
#include "platform/sdl/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/font_set.h"
#include "platform/sdl/text_raster.h"

namespace gostop::platform::sdl {
namespace {

constexpr int kMaxPixels = 4096;

int pixels_for(float units, float scale) {
  // The 0.01 taken off absorbs float error: 30 units at scale 1.1f come to 33.0000007, which
  // ceil() alone would make 34.
  const double pixels = std::ceil(static_cast<double>(units) * static_cast<double>(scale) - 0.01);
  if (!(pixels >= 1)) return 1;  // also NaN
  if (!(pixels <= kMaxPixels)) return kMaxPixels;
  return static_cast<int>(pixels);
}

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Signed distance from (px, py) to a rounded box centred at (cx, cy).
float round_box_distance(float px, float py, float cx, float cy, float hw, float hh, float r) {
  // Symmetry folds the point into one quadrant and the box shrinks by r, so that a corner becomes
  // a plain distance. For a 10 by 10 box with r = 2, the centre gives -3 - 2 = -5, five units
  // inside, and a point 7 to the right of it gives 4 - 2 = 2, outside.
  const float qx = std::fabs(px - cx) - (hw - r);
  const float qy = std::fabs(py - cy) - (hh - r);
  const float ox = std::max(qx, 0.0f);
  const float oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

Colour mix(Colour a, Colour b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

// A size or scale that is zero, negative, infinite or NaN becomes 1, so later divisions by scale_
// are defined. The 4096 pixel cap cuts the image but leaves the scale: at scale 1 a canvas 5000
// wide shows only its first 4096 units. The clip is set last because it is taken from the image
// size.
Canvas::Canvas(float width, float height, float scale, FontSet* fonts)
    : width_(width > 0 && std::isfinite(width) ? width : 1),
      height_(height > 0 && std::isfinite(height) ? height : 1),
      scale_(scale > 0 && std::isfinite(scale) ? scale : 1),
      fonts_(fonts) {
  image_.width = pixels_for(width_, scale_);
  image_.height = pixels_for(height_, scale_);
  image_.pixels.assign(static_cast<std::size_t>(image_.width) * static_cast<std::size_t>(image_.height) * 4, 0);
  clear_clip();
}

// The clip is kept in pixels with both ends included, hence the -1. At scale 2, x = 10 and w = 5
// give columns 20 to 29. A new clip replaces the old one.
void Canvas::set_clip(float x, float y, float w, float h) {
  clip_x0_ = std::max(0, static_cast<int>(std::floor(x * scale_)));
  clip_y0_ = std::max(0, static_cast<int>(std::floor(y * scale_)));
  clip_x1_ = std::min(image_.width - 1, static_cast<int>(std::ceil((x + w) * scale_)) - 1);
  clip_y1_ = std::min(image_.height - 1, static_cast<int>(std::ceil((y + h) * scale_)) - 1);
}

void Canvas::clear_clip() {
  clip_x0_ = 0;
  clip_y0_ = 0;
  clip_x1_ = image_.width - 1;
  clip_y1_ = image_.height - 1;
}

void Canvas::clear(Colour colour) {
  for (int y = 0; y < image_.height; ++y) {
    for (int x = 0; x < image_.width; ++x) {
      std::uint8_t* p = &image_.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image_.width) +
                                        static_cast<std::size_t>(x)) * 4];
      p[0] = static_cast<std::uint8_t>(clamp01(colour.r) * 255 + 0.5f);
      p[1] = static_cast<std::uint8_t>(clamp01(colour.g) * 255 + 0.5f);
      p[2] = static_cast<std::uint8_t>(clamp01(colour.b) * 255 + 0.5f);
      p[3] = static_cast<std::uint8_t>(clamp01(colour.a) * 255 + 0.5f);
    }
  }
}

void Canvas::blend(int px, int py, Colour colour, float coverage) {
  // The clip lies within the image, so this test is also what keeps the pixel index in range.
  if (px < clip_x0_ || py < clip_y0_ || px > clip_x1_ || py > clip_y1_) return;
  const float sa = clamp01(colour.a) * clamp01(coverage);
  if (sa <= 0) return;
  std::uint8_t* p = &image_.pixels[(static_cast<std::size_t>(py) * static_cast<std::size_t>(image_.width) +
                                    static_cast<std::size_t>(px)) * 4];
  const float da = p[3] / 255.0f;
  const float oa = sa + da * (1 - sa);
  if (oa <= 0) return;
  const float src[3] = {clamp01(colour.r), clamp01(colour.g), clamp01(colour.b)};
  for (int i = 0; i < 3; ++i) {
    const float d = p[i] / 255.0f;
    // Dividing by the resulting alpha keeps the stored colour unpremultiplied: half-transparent
    // white on an empty pixel stays white with alpha 0.5, where without the division it would turn
    // grey.
    const float o = (src[i] * sa + d * da * (1 - sa)) / oa;
    p[i] = static_cast<std::uint8_t>(clamp01(o) * 255 + 0.5f);
  }
  p[3] = static_cast<std::uint8_t>(clamp01(oa) * 255 + 0.5f);
}

// Coverage is asked at the centre of each pixel, in units. The box grows by a pixel on each side,
// since the soft edge of a shape reaches half a pixel past its outline.
template <class Coverage>
void Canvas::shade(float x0, float y0, float x1, float y1, Colour colour, Coverage coverage) {
  const int px0 = std::max(0, static_cast<int>(std::floor(x0 * scale_)) - 1);
  const int py0 = std::max(0, static_cast<int>(std::floor(y0 * scale_)) - 1);
  const int px1 = std::min(image_.width - 1, static_cast<int>(std::ceil(x1 * scale_)) + 1);
  const int py1 = std::min(image_.height - 1, static_cast<int>(std::ceil(y1 * scale_)) + 1);
  for (int py = py0; py <= py1; ++py) {
    for (int px = px0; px <= px1; ++px) {
      const float ux = (static_cast<float>(px) + 0.5f) / scale_;
      const float uy = (static_cast<float>(py) + 0.5f) / scale_;
      const float c = coverage(ux, uy, px, py);
      if (c > 0) blend(px, py, colour, c);
    }
  }
}

void Canvas::fill_rect(float x, float y, float w, float h, Colour colour) {
  fill_round_rect(x, y, w, h, 0, colour);
}

void Canvas::fill_round_rect(float x, float y, float w, float h, float radius, Colour colour) {
  if (!(w > 0) || !(h > 0)) return;
  const float r = std::clamp(radius, 0.0f, std::min(w, h) / 2);
  const float cx = x + w / 2;
  const float cy = y + h / 2;
  shade(x, y, x + w, y + h, colour, [&](float ux, float uy, int, int) {
    // Turns the distance in pixels into coverage: 0.5 on the edge, 1 from half a pixel inside, 0
    // from half a pixel outside. At scale 2, a quarter unit is that half pixel.
    return clamp01(0.5f - round_box_distance(ux, uy, cx, cy, w / 2, h / 2, r) * scale_);
  });
}

void Canvas::fill_round_rect_gradient(float x, float y, float w, float h, float radius, Colour top, Colour bottom) {
  if (!(w > 0) || !(h > 0)) return;
  const float r = std::clamp(radius, 0.0f, std::min(w, h) / 2);
  const float cx = x + w / 2;
  const float cy = y + h / 2;
  const int py0 = std::max(0, static_cast<int>(std::floor(y * scale_)) - 1);
  const int py1 = std::min(image_.height - 1, static_cast<int>(std::ceil((y + h) * scale_)) + 1);
  for (int py = py0; py <= py1; ++py) {
    const float uy = (static_cast<float>(py) + 0.5f) / scale_;
    // Each row has one colour, taken at its centre, which is why shade() with its single colour is
    // not used. Rows just above or below the box are clamped to the end colours.
    const Colour row = mix(top, bottom, clamp01((uy - y) / h));
    const int px0 = std::max(0, static_cast<int>(std::floor(x * scale_)) - 1);
    const int px1 = std::min(image_.width - 1, static_cast<int>(std::ceil((x + w) * scale_)) + 1);
    for (int px = px0; px <= px1; ++px) {
      const float ux = (static_cast<float>(px) + 0.5f) / scale_;
      const float c = clamp01(0.5f - round_box_distance(ux, uy, cx, cy, w / 2, h / 2, r) * scale_);
      if (c > 0) blend(px, py, row, c);
    }
  }
}

void Canvas::stroke_round_rect(float x, float y, float w, float h, float radius, float thickness, Colour colour) {
  if (!(w > 0) || !(h > 0) || !(thickness > 0)) return;
  const float r = std::clamp(radius, 0.0f, std::min(w, h) / 2);
  const float cx = x + w / 2;
  const float cy = y + h / 2;
  shade(x, y, x + w, y + h, colour, [&](float ux, float uy, int, int) {
    const float d = round_box_distance(ux, uy, cx, cy, w / 2, h / 2, r);
    // Inside the box and within `thickness` of its edge.
    const float outer = clamp01(0.5f - d * scale_);
    // -d is the depth below the edge. With thickness 3 at scale 1, a depth of 1 gives full
    // coverage and a depth of 4 none.
    const float inner = clamp01(0.5f - (-d - thickness) * scale_);
    return std::min(outer, inner);
  });
}

void Canvas::fill_circle(float cx, float cy, float r, Colour colour) {
  if (!(r > 0)) return;
  shade(cx - r, cy - r, cx + r, cy + r, colour, [&](float ux, float uy, int, int) {
    return clamp01(0.5f - (std::hypot(ux - cx, uy - cy) - r) * scale_);
  });
}

void Canvas::stroke_circle(float cx, float cy, float r, float thickness, Colour colour) {
  if (!(r > 0) || !(thickness > 0)) return;
  shade(cx - r, cy - r, cx + r, cy + r, colour, [&](float ux, float uy, int, int) {
    const float d = std::fabs(std::hypot(ux - cx, uy - cy) - (r - thickness / 2)) - thickness / 2;
    return clamp01(0.5f - d * scale_);
  });
}

void Canvas::fill_ellipse(float cx, float cy, float rx, float ry, float degrees, Colour colour) {
  if (!(rx > 0) || !(ry > 0)) return;
  const float a = degrees * 3.14159265f / 180.0f;
  const float ca = std::cos(a);
  const float sa = std::sin(a);
  const float reach = std::max(rx, ry);
  shade(cx - reach, cy - reach, cx + reach, cy + reach, colour, [&](float ux, float uy, int, int) {
    const float dx = ux - cx;
    const float dy = uy - cy;
    const float lx = dx * ca + dy * sa;
    const float ly = -dx * sa + dy * ca;
    // Distance estimate: the normalised radius, scaled back by the smaller axis near the edge.
    const float k = std::sqrt((lx * lx) / (rx * rx) + (ly * ly) / (ry * ry));
    // Exact for a circle; on a long ellipse it falls short at the far ends. With radii 40 and 10,
    // a point 4 units past the tip counts as 1 away, so the edge there is softer.
    const float d = (k - 1) * std::min(rx, ry);
    return clamp01(0.5f - d * scale_);
  });
}

void Canvas::line(float x0, float y0, float x1, float y1, float thickness, Colour colour) {
  if (!(thickness > 0)) return;
  const float half = thickness / 2;
  const float vx = x1 - x0;
  const float vy = y1 - y0;
  const float len2 = vx * vx + vy * vy;
  shade(std::min(x0, x1) - half, std::min(y0, y1) - half, std::max(x0, x1) + half, std::max(y0, y1) + half,
        colour, [&](float ux, float uy, int, int) {
          // Nearest point of the segment as a fraction of its length; the clamp gives round ends.
          // Equal end points would divide by zero, so t stays 0 and a dot remains.
          float t = len2 > 0 ? ((ux - x0) * vx + (uy - y0) * vy) / len2 : 0;
          t = clamp01(t);
          const float d = std::hypot(ux - (x0 + vx * t), uy - (y0 + vy * t)) - half;
          return clamp01(0.5f - d * scale_);
        });
}

void Canvas::fill_polygon(const std::vector<std::pair<float, float>>& points, Colour colour) {
  if (points.size() < 3) return;
  float x0 = points[0].first, x1 = x0, y0 = points[0].second, y1 = y0;
  for (const auto& [x, y] : points) {
    x0 = std::min(x0, x);
    x1 = std::max(x1, x);
    y0 = std::min(y0, y);
    y1 = std::max(y1, y);
  }
  auto inside = [&](float ux, float uy) {
    bool in = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const auto [xi, yi] = points[i];
      const auto [xj, yj] = points[j];
      // Even-odd rule: each edge crossed to the right flips the answer. Comparing both ends with
      // the same > counts a shared corner once and skips level edges, so yj - yi is not zero here.
      if ((yi > uy) != (yj > uy) && ux < (xj - xi) * (uy - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
  };
  // Four samples a pixel smooth the edges.
  const float step = 0.25f / scale_;
  shade(x0, y0, x1, y1, colour, [&](float ux, float uy, int, int) {
    int hits = 0;
    for (float oy : {-step, step}) {
      for (float ox : {-step, step}) hits += inside(ux + ox, uy + oy) ? 1 : 0;
    }
    return static_cast<float>(hits) / 4.0f;
  });
}

void Canvas::text(std::string_view utf8, float cx, float cy, const TextStyle& style) {
  if (!fonts_ || utf8.empty() || !(style.size > 0)) return;
  int px = std::max(4, static_cast<int>(std::lround(style.size * scale_)));
  const bool outlined = style.outline > 0;
  const int outline_px = outlined ? std::max(1, static_cast<int>(std::lround(style.outline * scale_))) : 0;
  if (style.max_width > 0) {
    const int limit = static_cast<int>(style.max_width * scale_) - 2 * outline_px;
    const int w = text_width(fonts_->font(px, style.bold), utf8);
    // Width grows about in step with the font size: 40 px letters 200 wide with a limit of 150
    // become 30 px. The size does not go below 4 px, so a very long text can still pass the limit.
    if (w > limit && limit > 0) px = std::max(4, px * limit / w);
  }
  RgbaImage body = rasterise_text(fonts_->font(px, style.bold), utf8, style.colour);
  if (body.width == 0) return;
  const int left = static_cast<int>(std::lround(cx * scale_)) - body.width / 2;
  const int top = static_cast<int>(std::lround(cy * scale_)) - body.height / 2;
  if (outlined) {
    RgbaImage edge = rasterise_text(fonts_->font(px, style.bold, outline_px), utf8, style.outline_colour);
    // The outline goes under the letters, and its picture starts outline_px further left and up to
    // allow for the rim around them.
    composite(edge, left - outline_px, top - outline_px);
  }
  composite(body, left, top);
}

void Canvas::mirror_horizontally(float x, float y, float w, float h) {
  const int px0 = std::max(0, static_cast<int>(std::floor(x * scale_)));
  const int py0 = std::max(0, static_cast<int>(std::floor(y * scale_)));
  const int px1 = std::min(image_.width, static_cast<int>(std::ceil((x + w) * scale_)));
  const int py1 = std::min(image_.height, static_cast<int>(std::ceil((y + h) * scale_)));
  const auto at = [this](int px, int py) {
    return (static_cast<std::size_t>(py) * static_cast<std::size_t>(image_.width) + static_cast<std::size_t>(px)) * 4;
  };
  for (int py = py0; py < py1; ++py) {
    // Here the right bound is exclusive: columns 10 to 14 swap as 10 with 14 and 11 with 13, and
    // 12 stays.
    for (int l = px0, r = px1 - 1; l < r; ++l, --r) {
      for (std::size_t k = 0; k < 4; ++k) std::swap(image_.pixels[at(l, py) + k], image_.pixels[at(r, py) + k]);
    }
  }
}

void Canvas::composite(const RgbaImage& picture, int px, int py, float alpha) {
  if (!picture.valid()) return;
  for (int y = 0; y < picture.height; ++y) {
    const int ty = py + y;
    if (ty < 0 || ty >= image_.height) continue;
    for (int x = 0; x < picture.width; ++x) {
      const int tx = px + x;
      if (tx < 0 || tx >= image_.width) continue;
      const std::uint8_t* s = &picture.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                                               static_cast<std::size_t>(x)) * 4];
      if (s[3] == 0) continue;
      blend(tx, ty, {s[0] / 255.0f, s[1] / 255.0f, s[2] / 255.0f, s[3] / 255.0f}, alpha);
    }
  }
}

}  // namespace gostop::platform::sdl
