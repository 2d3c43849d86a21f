/*
 * Draws the reusable shapes that picture painters are put together from, straight onto the canvas
 * they are handed, keeping nothing between calls. Faces, badges and the burst word measure
 * themselves from the canvas size, while the motifs take a centre or end points and a size, so
 * they can be placed anywhere. Curved outlines are sampled into points by curve, joined into one
 * closed loop and filled as a polygon; leaf works this way, and the bird and the iris are built
 * from leaves. Later strokes cover earlier ones, so the order of calls within a shape is part of
 * the picture.
 */
#include "art/shapes.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/palette.h"

namespace gostop::art {
namespace {

constexpr float kPi = 3.14159265f;

}  // namespace

// A glossy rounded button; `caption` is written on it when not empty.
void button_face(Canvas& c, Colour top, Colour bottom, std::string_view caption) {
  // The corner follows the height up to a limit: a height of 64 would give 19.2 and is held at 18.
  // The face stops 3 units above the bottom edge, which leaves the shadow showing below it.
  const float r = std::min(c.height() * 0.3f, 18.0f);
  c.fill_round_rect(0, 2, c.width(), c.height() - 2, r, rgb(0x000000, 0.35f));
  c.fill_round_rect_gradient(0, 0, c.width(), c.height() - 3, r, top, bottom);
  c.fill_round_rect(3, 2, c.width() - 6, (c.height() - 3) * 0.42f, r * 0.8f, rgb(0xFFFFFF, 0.18f));
  c.stroke_round_rect(0, 0, c.width(), c.height() - 3, r, 1.5f, rgb(0x000000, 0.35f));
  if (!caption.empty()) {
    // Centred on the face, not on the whole canvas, hence the height less 3.
    c.text(caption, c.width() / 2, (c.height() - 3) / 2,
           {.size = std::min(c.height() * 0.45f, 30.0f), .colour = kWhite, .bold = true,
            .outline = 1.2f, .outline_colour = rgb(0x000000, 0.5f), .max_width = c.width() * 0.9f});
  }
}

// A round portrait: a face whose colours follow the avatar number.
void avatar(Canvas& c, int number) {
  const float cx = c.width() / 2;
  const float cy = c.height() / 2;
  const float r = std::min(c.width(), c.height()) / 2 - 1;
  if (number == 0) {  // played by this client while the opponent is away
    c.fill_circle(cx, cy, r, rgb(0x607D8B));
    c.fill_circle(cx, cy - r * 0.2f, r * 0.35f, rgb(0xB0BEC5));
    c.fill_ellipse(cx, cy + r * 0.55f, r * 0.6f, r * 0.35f, 0, rgb(0xB0BEC5));
    c.fill_round_rect(cx - r * 0.6f, cy + r * 0.25f, r * 1.2f, r * 0.42f, r * 0.15f, rgb(0x263238, 0.85f));
    c.text("자동", cx, cy + r * 0.46f, {.size = r * 0.32f, .colour = kWhite, .bold = true});
    return;
  }
  static constexpr std::uint32_t kBacks[] = {0x1976D2, 0x388E3C, 0xF57C00, 0x7B1FA2, 0xC2185B, 0x00897B};
  static constexpr std::uint32_t kHair[] = {0x3E2723, 0x212121, 0x5D4037, 0xFFB300};
  // The cast to an unsigned type keeps both remainders below inside their tables, even for a
  // negative number.
  const std::size_t n = static_cast<std::size_t>(number);
  // The backdrop changes with each number and the hair after every six, giving 24 pairs: number 8
  // takes backdrop 2 and hair 1. The divisors 6 and 4 are the table lengths and must change with
  // them.
  c.fill_circle(cx, cy, r, rgb(kBacks[n % 6]));
  c.fill_ellipse(cx, cy + r * 0.75f, r * 0.7f, r * 0.45f, 0, rgb(0xECEFF1));
  c.fill_circle(cx, cy - r * 0.1f, r * 0.42f, rgb(0xFFCC80));
  c.fill_ellipse(cx, cy - r * 0.42f, r * 0.44f, r * 0.2f, 0, rgb(kHair[(n / 6) % 4]));
  c.fill_circle(cx - r * 0.15f, cy - r * 0.12f, r * 0.05f, kInk);
  c.fill_circle(cx + r * 0.15f, cy - r * 0.12f, r * 0.05f, kInk);
  c.line(cx - r * 0.12f, cy + r * 0.1f, cx + r * 0.12f, cy + r * 0.1f, r * 0.04f, rgb(0xB71C1C));
  c.stroke_circle(cx, cy, r, std::max(1.5f, r * 0.06f), kWhite);
}

void grade_badge(Canvas& c, int grade) {
  const float cx = c.width() / 2;
  const float cy = c.height() / 2;
  if (grade >= 100) {  // ranks 1 to 3 of the ranking wear a crown
    // Whole division turns the hundreds into a rank: 300 gives 1, 200 gives 2 and 100 gives 3.
    const int rank = 4 - grade / 100;
    const Colour metal = rank == 1 ? kGold : (rank == 2 ? rgb(0xCFD8DC) : rgb(0xD7A86E));
    const float w = c.width();
    const float h = c.height();
    c.fill_polygon({{w * 0.08f, h * 0.45f}, {w * 0.28f, h * 0.62f}, {w * 0.5f, h * 0.2f}, {w * 0.72f, h * 0.62f},
                    {w * 0.92f, h * 0.45f}, {w * 0.85f, h * 0.92f}, {w * 0.15f, h * 0.92f}},
                   metal);
    c.text(std::to_string(rank) + "위", cx, h * 0.74f, {.size = h * 0.26f, .colour = kInk, .bold = true});
    return;
  }
  const float r = std::min(c.width(), c.height()) / 2 - 1;
  std::vector<std::pair<float, float>> hexagon;
  for (int i = 0; i < 6; ++i) {
    // The extra 30 degrees put a corner at the very top and bottom, so the left and right sides
    // stand upright.
    const float a = static_cast<float>(i) * kPi / 3 + kPi / 6;
    hexagon.emplace_back(cx + std::cos(a) * r, cy + std::sin(a) * r);
  }
  // Grades up to 3 are brown, 4 to 6 grey, 7 to 9 gold and 10 to 99 blue.
  const Colour tier = grade <= 3 ? rgb(0x8D6E63) : (grade <= 6 ? rgb(0x90A4AE) : (grade <= 9 ? kGold : rgb(0x4FC3F7)));
  c.fill_polygon(hexagon, tier);
  // The hexagon's sides come as near as 0.87 r to the centre, so a ring of 0.8 r lies within them.
  c.stroke_circle(cx, cy, r * 0.8f, r * 0.08f, rgb(0xFFFFFF, 0.6f));
  c.text(std::to_string(grade), cx, cy, {.size = r * 0.95f, .colour = kWhite, .bold = true,
                                         .outline = r * 0.08f, .outline_colour = rgb(0x000000, 0.6f)});
}

void check_box(Canvas& c, bool on) {
  // A wide picture is a check button with its caption beside the box: the box sits at the left.
  const bool wide = c.width() > c.height() * 1.5f;
  // `s` is the box with its margin: 0.08 on each side of a 0.84 box. A 160 x 40 picture is wide,
  // so s = 24 and the box starts at x = 1.92, y = 9.92; a 40 x 40 one has s = 40 and starts at 3.2
  // both ways.
  const float s = std::min(c.width(), c.height()) * (wide ? 0.6f : 1.0f);
  const float x = (wide ? 0.0f : (c.width() - s) / 2) + s * 0.08f;
  const float y = (c.height() - s) / 2 + s * 0.08f;
  c.fill_round_rect(x, y, s * 0.84f, s * 0.84f, s * 0.15f, on ? rgb(0x43A047) : rgb(0xECEFF1));
  c.stroke_round_rect(x, y, s * 0.84f, s * 0.84f, s * 0.15f, s * 0.06f, rgb(0x455A64));
  if (on) {
    // The tick is two strokes sharing the point (0.36, 0.64), measured in `s` from the box corner,
    // so it scales and moves with the box.
    c.line(x + s * 0.18f, y + s * 0.45f, x + s * 0.36f, y + s * 0.64f, s * 0.1f, kWhite);
    c.line(x + s * 0.36f, y + s * 0.64f, x + s * 0.68f, y + s * 0.22f, s * 0.1f, kWhite);
  }
}

void panel_face(Canvas& c, Colour top, Colour bottom, Colour rim) {
  // The corner is at most 22 units and at most a fifth of either side, so low rows stay
  // rectangular: 516 x 64 gives 12.8.
  const float r = std::min({22.0f, c.width() * 0.2f, c.height() * 0.2f});
  c.fill_round_rect(3, 6, c.width() - 6, c.height() - 6, r, rgb(0x000000, 0.3f));
  c.fill_round_rect_gradient(0, 0, c.width(), c.height() - 4, r, top, bottom);
  // The rim grows with the shorter side but never gets thinner than 1.5: a side of 420 gives 5.04,
  // while 64 would give 0.77 and is raised.
  c.stroke_round_rect(0, 0, c.width(), c.height() - 4, r, std::max(1.5f, std::min(c.width(), c.height()) * 0.012f),
                      rim);
}

void star(Canvas& c, float cx, float cy, float r, int points, Colour colour) {
  std::vector<std::pair<float, float>> shape;
  for (int i = 0; i < points * 2; ++i) {
    // Corners alternate between the tips at r and the notches at 0.45 r, starting from a tip
    // straight up because y grows downwards. Four points make eight corners, 45 degrees apart.
    const float a = static_cast<float>(i) * kPi / static_cast<float>(points) - kPi / 2;
    const float rr = (i % 2 == 0) ? r : r * 0.45f;
    shape.emplace_back(cx + std::cos(a) * rr, cy + std::sin(a) * rr);
  }
  c.fill_polygon(shape, colour);
}

// A quadratic Bezier curve sampled at steps + 1 points, both ends included; `steps` must be at
// least 1, as it divides. The control point (cx, cy) only pulls the line: from (0, 0) to (20, 0)
// with control (10, 20), the middle is (10, 10).
Points curve(float x0, float y0, float cx, float cy, float x1, float y1, int steps) {
  Points out;
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    const float u = 1 - t;
    out.emplace_back(u * u * x0 + 2 * u * t * cx + t * t * x1, u * u * y0 + 2 * u * t * cy + t * t * y1);
  }
  return out;
}

void tapered_stroke(Canvas& c, const Points& path, float from, float to, Colour colour) {
  if (path.size() < 2) return;
  Points left;
  Points right;
  const std::size_t n = path.size();
  for (std::size_t i = 0; i < n; ++i) {
    // The direction at a point runs from its previous to its next neighbour, which smooths the
    // bends; the two ends use their single neighbour.
    const auto& a = path[i == 0 ? 0 : i - 1];
    const auto& b = path[i + 1 < n ? i + 1 : n - 1];
    float dx = b.first - a.first;
    float dy = b.second - a.second;
    // The lower bound prevents a division by zero when the neighbours coincide.
    const float len = std::max(1e-4f, std::sqrt(dx * dx + dy * dy));
    dx /= len;
    dy /= len;
    // The taper goes by point index, not by distance, so unevenly spaced points narrow the stroke
    // unevenly. The early return for short paths keeps n - 1 above zero.
    const float t = static_cast<float>(i) / static_cast<float>(n - 1);
    const float half = (from + (to - from) * t) / 2;
    left.emplace_back(path[i].first - dy * half, path[i].second + dx * half);
    right.emplace_back(path[i].first + dy * half, path[i].second - dx * half);
  }
  // One side runs forwards and the other back, so the outline closes around the stroke instead of
  // crossing it.
  Points outline = left;
  outline.insert(outline.end(), right.rbegin(), right.rend());
  c.fill_polygon(outline, colour);
  c.fill_circle(path.front().first, path.front().second, from / 2, colour);
  // The starting end gets a round cap in any case; a tip of 0.6 units or less is left without one.
  if (to > 0.6f) c.fill_circle(path.back().first, path.back().second, to / 2, colour);
}

void leaf(Canvas& c, float x0, float y0, float x1, float y1, float width, Colour colour) {
  const float mx = (x0 + x1) / 2;
  const float my = (y0 + y1) / 2;
  // The axis turned by a right angle and scaled to `width` moves the control points. A curve
  // reaches half way to its control, so `width` is the full breadth: from (0, 0) to (10, 0) with
  // width 4, the edges pass through y = 2 and y = -2.
  float nx = -(y1 - y0);
  float ny = x1 - x0;
  const float len = std::max(1e-4f, std::sqrt(nx * nx + ny * ny));
  nx = nx / len * width;
  ny = ny / len * width;
  Points shape = curve(x0, y0, mx + nx, my + ny, x1, y1);
  const Points back = curve(x1, y1, mx - nx, my - ny, x0, y0);
  // The first point of the way back is the tip that `shape` already ends with, so it is skipped.
  shape.insert(shape.end(), back.begin() + 1, back.end());
  c.fill_polygon(shape, colour);
}

void flying_bird(Canvas& c, float cx, float cy, float size, float facing, Colour body, Colour wing, Colour beak) {
  // Offsets are written for a bird of size 30. `facing` mirrors x alone and is meant as 1 for
  // right or -1 for left; another magnitude would stretch the positions but not the radii.
  const float s = size / 30;
  const auto x = [&](float dx) { return cx + dx * s * facing; };
  const auto y = [&](float dy) { return cy + dy * s; };
  // The far wing, the tail, the body and head, then the near wing over them: each wing a long
  // pointed feather swept back from the shoulder.
  leaf(c, x(2), y(-1), x(-4), y(-19), 4.5f * s, wing);
  c.fill_polygon({{x(-10), y(0)}, {x(-19), y(-4)}, {x(-16), y(1.5f)}, {x(-19), y(6)}}, body);
  // A mirrored ellipse must tilt the other way too, so the angle also carries `facing`.
  c.fill_ellipse(cx, cy, 12 * s, 5 * s, facing * -6, body);
  c.fill_circle(x(11), y(-2), 4.2f * s, body);
  c.fill_polygon({{x(14), y(-3.5f)}, {x(19.5f), y(-1.5f)}, {x(14), y(-0.5f)}}, beak);
  c.fill_circle(x(12), y(-3), 0.9f * s, kInk);
  leaf(c, x(4), y(0), x(-10), y(-21), 5.5f * s, wing);
  c.line(x(2), y(-2), x(-8), y(-17), 0.7f * s, rgb(0xFFFFFF, 0.4f));
}

void butterfly(Canvas& c, float cx, float cy, float size, Colour wing, Colour spot) {
  const float s = size / 30;
  // Both halves come from the same numbers with `side` flipping x and the tilt. The body is drawn
  // after the loop to cover the inner ends of the wings.
  for (float side : {-1.0f, 1.0f}) {
    c.fill_ellipse(cx + side * 7 * s, cy - 5 * s, 8 * s, 6.5f * s, side * 35, wing);
    c.fill_ellipse(cx + side * 6 * s, cy + 6 * s, 5.5f * s, 4.5f * s, side * -30, wing);
    c.fill_circle(cx + side * 9 * s, cy - 6 * s, 2.4f * s, spot);
    c.fill_circle(cx + side * 6.5f * s, cy + 7 * s, 1.5f * s, spot);
    c.line(cx, cy - 8 * s, cx + side * 5 * s, cy - 14 * s, 0.7f * s, kInk);
  }
  c.fill_ellipse(cx, cy + 1 * s, 1.6f * s, 9 * s, 0, kInk);
}

void iris_flower(Canvas& c, float cx, float cy, float size, Colour petal, Colour fall) {
  // Offsets are written for a flower of size 20. Three petals stand up first, then three falls
  // hang over their bases, and the yellow marks go on top of the two side falls.
  const float s = size / 20;
  leaf(c, cx, cy, cx - 2 * s, cy - 10 * s, 2.6f * s, petal);
  leaf(c, cx, cy, cx + 2 * s, cy - 10 * s, 2.6f * s, petal);
  leaf(c, cx, cy, cx, cy - 11 * s, 2.4f * s, petal);
  leaf(c, cx, cy - 1 * s, cx - 9 * s, cy + 5 * s, 3 * s, fall);
  leaf(c, cx, cy - 1 * s, cx + 9 * s, cy + 5 * s, 3 * s, fall);
  leaf(c, cx, cy - 1 * s, cx, cy + 8 * s, 2.6f * s, fall);
  c.fill_ellipse(cx - 4 * s, cy + 1.6f * s, 1.6f * s, 0.9f * s, 30, rgb(0xFFD54F));
  c.fill_ellipse(cx + 4 * s, cy + 1.6f * s, 1.6f * s, 0.9f * s, -30, rgb(0xFFD54F));
}

void maple_leaf(Canvas& c, float cx, float cy, float r, float degrees, Colour colour) {
  const float turn = degrees * kPi / 180;
  // Five pointed lobes, the middle one longest, with notches between them.
  static constexpr float kLobes[] = {0.75f, 0.95f, 1.0f, 0.95f, 0.75f};
  Points shape;
  for (int i = 0; i < 5; ++i) {
    // Zero degrees points the middle lobe straight up and larger angles turn it clockwise. Lobes
    // are 0.62 radians apart, so the notch at half of that lies midway to the next one.
    const float a = turn - kPi / 2 + (static_cast<float>(i) - 2) * 0.62f;
    const float b = a + 0.31f;
    shape.emplace_back(cx + std::cos(a) * r * kLobes[i], cy + std::sin(a) * r * kLobes[i]);
    if (i < 4) shape.emplace_back(cx + std::cos(b) * r * 0.4f, cy + std::sin(b) * r * 0.4f);
  }
  shape.emplace_back(cx + std::cos(turn + kPi / 2 + 0.5f) * r * 0.3f, cy + std::sin(turn + kPi / 2 + 0.5f) * r * 0.3f);
  shape.emplace_back(cx + std::cos(turn + kPi / 2 - 0.5f) * r * 0.3f, cy + std::sin(turn + kPi / 2 - 0.5f) * r * 0.3f);
  c.fill_polygon(shape, colour);
  // The stem runs opposite the middle lobe and is drawn last, over the blade.
  c.line(cx, cy, cx + std::cos(turn + kPi / 2) * r * 0.9f, cy + std::sin(turn + kPi / 2) * r * 0.9f, r * 0.1f,
         rgb(0x5D4037));
}

void crescent(Canvas& c, float cx, float cy, float r, Colour colour) {
  // Both arcs join the same top and bottom tips. The outer one reaches r to the right and the
  // inner one 0.45 r, so the moon is 0.55 r thick at its middle and opens to the left.
  Points shape = curve(cx, cy - r, cx + r * 2.0f, cy, cx, cy + r, 16);
  const Points inner = curve(cx, cy + r, cx + r * 0.9f, cy, cx, cy - r, 16);
  shape.insert(shape.end(), inner.begin() + 1, inner.end());
  c.fill_polygon(shape, colour);
}

void burst_word(Canvas& c, std::string_view word, Colour fill, Colour outline, Colour rays, int frame) {
  const float cx = c.width() / 2;
  const float cy = c.height() / 2;
  // Each frame turns the rays by 10 degrees, and they stand 30 degrees apart, so frame 3 shows the
  // same rays as frame 0. The swell below runs through 0.9, 1.0 and 1.1 with the same period, so
  // three frames make a full loop.
  const float turn = static_cast<float>(frame) * kPi / 18;
  const float reach = std::min(c.width(), c.height()) * 0.5f;
  for (int i = 0; i < 12; ++i) {
    const float a = turn + static_cast<float>(i) * kPi / 6;
    const float b = a + kPi / 16;
    c.fill_polygon({{cx, cy},
                    {cx + std::cos(a) * reach * 1.4f, cy + std::sin(a) * reach},
                    {cx + std::cos(b) * reach * 1.4f, cy + std::sin(b) * reach}},
                   rays);
  }
  const float swell = 0.9f + 0.1f * static_cast<float>(frame % 3);
  c.text(word, cx, cy,
         {.size = c.height() * 0.42f * swell, .colour = fill, .bold = true, .outline = c.height() * 0.04f,
          .outline_colour = outline, .max_width = c.width() * 0.95f});
}

}  // namespace gostop::art
