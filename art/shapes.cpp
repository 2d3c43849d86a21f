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
  const float r = std::min(c.height() * 0.3f, 18.0f);
  c.fill_round_rect(0, 2, c.width(), c.height() - 2, r, rgb(0x000000, 0.35f));
  c.fill_round_rect_gradient(0, 0, c.width(), c.height() - 3, r, top, bottom);
  c.fill_round_rect(3, 2, c.width() - 6, (c.height() - 3) * 0.42f, r * 0.8f, rgb(0xFFFFFF, 0.18f));
  c.stroke_round_rect(0, 0, c.width(), c.height() - 3, r, 1.5f, rgb(0x000000, 0.35f));
  if (!caption.empty()) {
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
  const std::size_t n = static_cast<std::size_t>(number);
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
    const float a = static_cast<float>(i) * kPi / 3 + kPi / 6;
    hexagon.emplace_back(cx + std::cos(a) * r, cy + std::sin(a) * r);
  }
  const Colour tier = grade <= 3 ? rgb(0x8D6E63) : (grade <= 6 ? rgb(0x90A4AE) : (grade <= 9 ? kGold : rgb(0x4FC3F7)));
  c.fill_polygon(hexagon, tier);
  c.stroke_circle(cx, cy, r * 0.8f, r * 0.08f, rgb(0xFFFFFF, 0.6f));
  c.text(std::to_string(grade), cx, cy, {.size = r * 0.95f, .colour = kWhite, .bold = true,
                                         .outline = r * 0.08f, .outline_colour = rgb(0x000000, 0.6f)});
}

void check_box(Canvas& c, bool on) {
  // A wide picture is a check button with its caption beside the box: the box sits at the left.
  const bool wide = c.width() > c.height() * 1.5f;
  const float s = std::min(c.width(), c.height()) * (wide ? 0.6f : 1.0f);
  const float x = (wide ? 0.0f : (c.width() - s) / 2) + s * 0.08f;
  const float y = (c.height() - s) / 2 + s * 0.08f;
  c.fill_round_rect(x, y, s * 0.84f, s * 0.84f, s * 0.15f, on ? rgb(0x43A047) : rgb(0xECEFF1));
  c.stroke_round_rect(x, y, s * 0.84f, s * 0.84f, s * 0.15f, s * 0.06f, rgb(0x455A64));
  if (on) {
    c.line(x + s * 0.18f, y + s * 0.45f, x + s * 0.36f, y + s * 0.64f, s * 0.1f, kWhite);
    c.line(x + s * 0.36f, y + s * 0.64f, x + s * 0.68f, y + s * 0.22f, s * 0.1f, kWhite);
  }
}

void panel_face(Canvas& c, Colour top, Colour bottom, Colour rim) {
  const float r = std::min({22.0f, c.width() * 0.2f, c.height() * 0.2f});
  c.fill_round_rect(3, 6, c.width() - 6, c.height() - 6, r, rgb(0x000000, 0.3f));
  c.fill_round_rect_gradient(0, 0, c.width(), c.height() - 4, r, top, bottom);
  c.stroke_round_rect(0, 0, c.width(), c.height() - 4, r, std::max(1.5f, std::min(c.width(), c.height()) * 0.012f),
                      rim);
}

void star(Canvas& c, float cx, float cy, float r, int points, Colour colour) {
  std::vector<std::pair<float, float>> shape;
  for (int i = 0; i < points * 2; ++i) {
    const float a = static_cast<float>(i) * kPi / static_cast<float>(points) - kPi / 2;
    const float rr = (i % 2 == 0) ? r : r * 0.45f;
    shape.emplace_back(cx + std::cos(a) * rr, cy + std::sin(a) * rr);
  }
  c.fill_polygon(shape, colour);
}

void burst_word(Canvas& c, std::string_view word, Colour fill, Colour outline, Colour rays, int frame) {
  const float cx = c.width() / 2;
  const float cy = c.height() / 2;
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
