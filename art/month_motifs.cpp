#include "art/month_motifs.h"

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "art/palette.h"
#include "art/shapes.h"

namespace gostop::art {
namespace {

constexpr std::array<std::string_view, 12> kPlants{"솔", "매화", "벚꽃", "흑싸리", "난초", "모란",
                                                   "홍싸리", "억새", "국화", "단풍", "오동", "비"};
constexpr std::array<std::uint32_t, 12> kMonthColours{0x2E7D32, 0xC2185B, 0xEC6F9A, 0x37474F, 0x5E35B1, 0xC62828,
                                                     0xAD1457, 0x795548, 0xE0A100, 0xE65100, 0x6A1B9A, 0x1565C0};

constexpr float kPi = 3.14159265f;

// A five-petal blossom.
void blossom(Canvas& c, float cx, float cy, float r, Colour petal, Colour heart) {
  for (int i = 0; i < 5; ++i) {
    const float a = static_cast<float>(i) * 2 * kPi / 5 - kPi / 2;
    c.fill_circle(cx + std::cos(a) * r * 0.6f, cy + std::sin(a) * r * 0.6f, r * 0.5f, petal);
  }
  c.fill_circle(cx, cy, r * 0.3f, heart);
}

// Hanging stems with small round leaves (the bush clovers of months 4 and 7).
void drooping_clover(Canvas& c, float x, float y, float w, float h, Colour leaf) {
  const Colour stem = rgb(0x5D4037);
  for (int i = 0; i < 3; ++i) {
    const float sx = x + w * (0.25f + 0.25f * static_cast<float>(i));
    c.line(sx, y + h * 0.05f, sx + w * 0.08f, y + h * 0.9f, 1.6f, stem);
    for (int k = 0; k < 5; ++k) {
      const float t = 0.2f + 0.16f * static_cast<float>(k);
      const float lx = sx + w * 0.08f * t;
      const float ly = y + h * (0.05f + 0.85f * t);
      c.fill_ellipse(lx - 4, ly, 4, 2.4f, -30, leaf);
      c.fill_ellipse(lx + 4, ly, 4, 2.4f, 30, leaf);
    }
  }
}

}  // namespace

std::string_view month_plant_name(int month) {
  if (month < 1 || month > 12) return {};
  return kPlants[static_cast<std::size_t>(month - 1)];
}

Colour month_colour(int month) {
  if (month < 1 || month > 12) return rgb(0x9E9E9E);
  return rgb(kMonthColours[static_cast<std::size_t>(month - 1)]);
}

void draw_month_motif(Canvas& c, int month, float x, float y, float w, float h) {
  const float cx = x + w / 2;
  const float cy = y + h / 2;
  const Colour own = month_colour(month);
  const Colour branch = rgb(0x5D4037);
  switch (month) {
    case 1:  // pine: a trunk and three tiers of needles
      c.line(cx, y + h * 0.2f, cx, y + h * 0.98f, 3, branch);
      for (int i = 0; i < 3; ++i) {
        const float ty = y + h * (0.08f + 0.27f * static_cast<float>(i));
        const float half = w * (0.22f + 0.1f * static_cast<float>(i));
        c.fill_polygon({{cx, ty}, {cx + half, ty + h * 0.3f}, {cx - half, ty + h * 0.3f}}, own);
      }
      break;
    case 2:  // plum: a crooked branch with blossoms
      c.line(x + w * 0.1f, y + h * 0.9f, cx, cy, 2.5f, branch);
      c.line(cx, cy, x + w * 0.9f, y + h * 0.15f, 2.5f, branch);
      blossom(c, x + w * 0.3f, y + h * 0.62f, 9, own, kGold);
      blossom(c, cx + 4, cy - 6, 10, own, kGold);
      blossom(c, x + w * 0.78f, y + h * 0.25f, 8, own, kGold);
      break;
    case 3:  // cherry: clusters of light blossoms
      for (int i = 0; i < 6; ++i) {
        const float bx = x + w * (0.2f + 0.3f * static_cast<float>(i % 3));
        const float by = y + h * (0.25f + 0.4f * static_cast<float>(i / 3));
        blossom(c, bx, by, 9, own, kWhite);
      }
      break;
    case 4:  // black bush clover
      drooping_clover(c, x, y, w, h, rgb(0x263238));
      break;
    case 5:  // orchid: long leaves and small purple flowers
      for (int i = 0; i < 5; ++i) {
        const float bx = x + w * (0.15f + 0.17f * static_cast<float>(i));
        c.line(cx, y + h * 0.95f, bx, y + h * 0.1f, 2, rgb(0x33691E));
      }
      blossom(c, x + w * 0.3f, y + h * 0.35f, 7, own, kWhite);
      blossom(c, x + w * 0.7f, y + h * 0.3f, 7, own, kWhite);
      break;
    case 6:  // peony: one big red flower with leaves
      c.fill_ellipse(cx - 16, cy + 16, 12, 6, -30, rgb(0x2E7D32));
      c.fill_ellipse(cx + 16, cy + 16, 12, 6, 30, rgb(0x2E7D32));
      c.fill_circle(cx, cy, 20, own);
      c.fill_circle(cx, cy, 13, rgb(0xE53935));
      c.fill_circle(cx, cy, 6, rgb(0xFFCDD2));
      break;
    case 7:  // red bush clover
      drooping_clover(c, x, y, w, h, own);
      break;
    case 8:  // pampas grass on a hill
      c.fill_ellipse(cx, y + h * 1.0f, w * 0.65f, h * 0.35f, 0, rgb(0x424242));
      for (int i = 0; i < 6; ++i) {
        const float bx = x + w * (0.12f + 0.15f * static_cast<float>(i));
        c.line(bx, y + h * 0.75f, bx + 5, y + h * 0.35f, 1.5f, rgb(0xBCAAA4));
      }
      break;
    case 9:  // chrysanthemum: a yellow flower of many petals
      for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * kPi / 6;
        c.fill_ellipse(cx + std::cos(a) * 11, cy + std::sin(a) * 11, 8, 3.5f, a * 180 / kPi, own);
      }
      c.fill_circle(cx, cy, 7, rgb(0xFF8F00));
      c.line(cx, cy + 12, cx - 6, y + h, 2, rgb(0x33691E));
      break;
    case 10:  // maple: red-orange leaves
      star(c, x + w * 0.3f, y + h * 0.3f, 12, 5, own);
      star(c, x + w * 0.7f, y + h * 0.45f, 13, 5, rgb(0xC62828));
      star(c, x + w * 0.4f, y + h * 0.75f, 11, 5, rgb(0xFF7043));
      break;
    case 11:  // paulownia: broad leaves and a flower stalk
      c.fill_ellipse(x + w * 0.3f, y + h * 0.7f, 16, 10, -20, rgb(0x2E3B2F));
      c.fill_ellipse(x + w * 0.7f, y + h * 0.72f, 16, 10, 20, rgb(0x2E3B2F));
      for (int i = 0; i < 4; ++i) c.fill_circle(cx, y + h * (0.15f + 0.12f * static_cast<float>(i)), 5, own);
      break;
    case 12:  // rain: willow twigs and falling rain
      for (int i = 0; i < 4; ++i) {
        const float bx = x + w * (0.2f + 0.2f * static_cast<float>(i));
        c.line(bx, y, bx - 6, y + h * 0.8f, 1.8f, rgb(0x558B2F));
      }
      for (int i = 0; i < 8; ++i) {
        const float rx = x + w * (0.1f + 0.11f * static_cast<float>(i));
        const float ry = y + h * (0.2f + 0.08f * static_cast<float>(i % 4));
        c.line(rx, ry, rx - 3, ry + 9, 1.2f, own);
      }
      break;
    default:
      break;
  }
}

}  // namespace gostop::art
