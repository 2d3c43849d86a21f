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
    case 1: {  // pine: a crooked trunk under flat layers of needles
      tapered_stroke(c, curve(cx - w * 0.05f, y + h, cx + w * 0.18f, y + h * 0.55f, cx - w * 0.08f, y + h * 0.12f),
                     w * 0.09f, w * 0.04f, rgb(0x4E342E));
      const float tiers[][3] = {{0.28f, 0.22f, 0.26f}, {0.62f, 0.42f, 0.3f}, {0.4f, 0.62f, 0.34f},
                                {0.58f, 0.84f, 0.3f}};
      for (const auto& t : tiers) {
        const float tx = x + w * t[0];
        const float ty = y + h * t[1];
        const float half = w * t[2];
        c.fill_ellipse(tx, ty, half, h * 0.09f, 0, rgb(0x1B5E20));
        c.fill_ellipse(tx, ty - h * 0.03f, half * 0.8f, h * 0.05f, 0, own);
        for (int k = -3; k <= 3; ++k) {
          const float nx = tx + half * 0.26f * static_cast<float>(k);
          c.line(nx, ty - h * 0.06f, nx + half * 0.08f, ty + h * 0.06f, 0.6f, rgb(0x0D3311, 0.7f));
        }
      }
      break;
    }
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
    case 8: {  // pampas grass on a black hill
      Points hill{{x - 12, y + h}};
      for (const auto& p : curve(x - 12, y + h * 0.9f, cx, y + h * 0.3f, x + w + 12, y + h * 0.88f)) hill.push_back(p);
      hill.emplace_back(x + w + 12, y + h);
      c.fill_polygon(hill, rgb(0x212121));
      for (int i = 0; i < 7; ++i) {
        const float bx = x + w * (0.08f + 0.14f * static_cast<float>(i));
        const float base = y + h * (0.62f + 0.06f * static_cast<float>(i % 2));
        tapered_stroke(c, curve(bx, base, bx + 1, base - h * 0.2f, bx + 6, base - h * 0.32f), 1.6f, 0.3f,
                       rgb(0xEEEEEE));
        tapered_stroke(c, curve(bx, base, bx - 2, base - h * 0.15f, bx - 6, base - h * 0.24f), 1.3f, 0.3f,
                       rgb(0xBDBDBD));
      }
      break;
    }
    case 9:  // chrysanthemum: a yellow flower of many petals
      for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * kPi / 6;
        c.fill_ellipse(cx + std::cos(a) * 11, cy + std::sin(a) * 11, 8, 3.5f, a * 180 / kPi, own);
      }
      c.fill_circle(cx, cy, 7, rgb(0xFF8F00));
      c.line(cx, cy + 12, cx - 6, y + h, 2, rgb(0x33691E));
      break;
    case 10:  // maple: red and orange leaves on a twig
      c.line(x + w * 0.1f, y + h * 0.1f, x + w * 0.8f, y + h * 0.95f, 1.6f, branch);
      maple_leaf(c, x + w * 0.3f, y + h * 0.28f, 13, -20, own);
      maple_leaf(c, x + w * 0.7f, y + h * 0.45f, 14, 25, rgb(0xC62828));
      maple_leaf(c, x + w * 0.38f, y + h * 0.72f, 12, -5, rgb(0xFF7043));
      break;
    case 11:  // paulownia: broad dark leaves under a stalk of flowers
      c.line(cx, y + h * 0.12f, cx, y + h * 0.62f, 1.6f, rgb(0x6D4C41));
      for (int i = 0; i < 4; ++i) {
        const float fy = y + h * (0.14f + 0.12f * static_cast<float>(i));
        for (float side : {-1.0f, 1.0f}) c.fill_circle(cx + side * (3.5f + static_cast<float>(i)), fy, 3.6f, own);
        c.fill_circle(cx, fy - 2, 3, rgb(0xFFD54F));
      }
      for (const auto& [lx, deg] : {std::pair{0.24f, -25.0f}, std::pair{0.5f, 0.0f}, std::pair{0.76f, 25.0f}}) {
        const float px = x + w * lx;
        const float py = y + h * (0.78f - (lx == 0.5f ? 0.08f : 0.0f));
        c.fill_ellipse(px, py, w * 0.2f, h * 0.14f, deg, rgb(0x263238));
        c.line(px, py - h * 0.1f, px, py + h * 0.12f, 0.8f, rgb(0x546E7A));
      }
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
