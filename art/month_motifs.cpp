/*
 * Draws the plant motif for each of the twelve months into a given rectangle, and supplies the
 * month's plant name and colour. draw_month_motif takes its main colour from month_colour and
 * switches on the month, with blossom and bush_clover for shapes used more than once. Months count
 * from 1; a value outside 1 to 12 gives an empty name, grey and no drawing. Later calls paint over
 * earlier ones, so the order inside a case decides what lies in front. Many sizes are in pixels,
 * not shares of the rectangle, so motifs do not scale fully with it.
 */
#include "art/month_motifs.h"

#include <array>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "art/palette.h"
#include "art/shapes.h"

namespace gostop::art {
namespace {

// Index 0 is month 1, and the order has to agree with kMonthColours and with the cases of
// draw_month_motif. The views refer to string literals, so month_plant_name can hand them out with
// no lifetime limit.
constexpr std::array<std::string_view, 12> kPlants{"솔", "매화", "벚꽃", "흑싸리", "난초", "모란",
                                                   "홍싸리", "억새", "국화", "단풍", "오동", "비"};
constexpr std::array<std::uint32_t, 12> kMonthColours{0x2E7D32, 0xC2185B, 0xEC6F9A, 0x37474F, 0x5E35B1, 0xC62828,
                                                     0xAD1457, 0x795548, 0xE0A100, 0xE65100, 0x6A1B9A, 0x1565C0};

constexpr float kPi = 3.14159265f;

// A five-petal blossom.
void blossom(Canvas& c, float cx, float cy, float r, Colour petal, Colour heart) {
  for (int i = 0; i < 5; ++i) {
    // The quarter turn puts the first petal on top. Petals sit 0.6 r out with radius 0.5 r, so
    // neighbours overlap and the flower reaches 1.1 r from its centre, 9.9 pixels for an r of 9.
    const float a = static_cast<float>(i) * 2 * kPi / 5 - kPi / 2;
    c.fill_circle(cx + std::cos(a) * r * 0.6f, cy + std::sin(a) * r * 0.6f, r * 0.5f, petal);
  }
  c.fill_circle(cx, cy, r * 0.3f, heart);
}

// Stems of bush clover with paired leaves along them: hanging from the top in arcs (`hanging`, the
// black bush clover of month 4) or arching up from the ground (the red bush clover of month 7).
void bush_clover(Canvas& c, float x, float y, float w, float h, bool hanging, Colour leaf_colour, Colour flower) {
  const Colour stem = rgb(0x4E342E);
  for (int i = 0; i < 3; ++i) {
    const float f = static_cast<float>(i);
    // The paths run from root to tip, so hanging stems start at y and the others at y + h. The
    // leaf loop below relies on this direction.
    const Points path = hanging
        ? curve(x + w * (0.2f + 0.3f * f), y, x + w * (0.45f + 0.3f * f), y + h * 0.45f, x + w * (0.1f + 0.3f * f),
                y + h * (0.85f + 0.05f * f), 14)
        : curve(x + w * (0.1f + 0.25f * f), y + h, x + w * (0.2f + 0.25f * f), y + h * 0.15f,
                x + w * (0.6f + 0.2f * f), y + h * (0.15f + 0.1f * f), 14);
    tapered_stroke(c, path, 1.6f, 0.6f, stem);
    // Starting at 2 leaves the root bare and guarantees that path[k - 1] exists. Every second
    // point gets a pair of leaves.
    for (std::size_t k = 2; k < path.size(); k += 2) {
      const float t = static_cast<float>(k) / static_cast<float>(path.size());
      // Hanging stems carry smaller leaves towards the tip: t stays below 1, so the size falls
      // from under 7.5 to no less than 4.5.
      const float size = hanging ? 7.5f - 3 * t : 6.5f;
      const auto& [px, py] = path[k];
      const auto& [qx, qy] = path[k - 1];
      const float dx = px - qx;
      const float dy = py - qy;
      // The lower bound prevents a division by zero when two neighbouring path points coincide.
      const float len = std::max(1e-3f, std::sqrt(dx * dx + dy * dy));
      // (nx, ny) is the stem's direction turned by 90 degrees and scaled to the leaf size. For a
      // stem going straight down it is (-size, 0), so the pair points left and right, and the
      // extra 2.5 pixels along the stem tilt both tips forward.
      const float nx = -dy / len * size;
      const float ny = dx / len * size;
      leaf(c, px, py, px + nx + dx / len * 2.5f, py + ny + dy / len * 2.5f, size * 0.5f, leaf_colour);
      leaf(c, px, py, px - nx + dx / len * 2.5f, py - ny + dy / len * 2.5f, size * 0.5f, leaf_colour);
      if (k % 4 == 0) c.fill_circle(px, py, 1.6f, flower);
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
  // Read before the switch for each month, even an invalid one, which works because month_colour
  // answers those with grey.
  const Colour own = month_colour(month);
  const Colour branch = rgb(0x5D4037);
  switch (month) {
    case 1: {  // pine: a crooked trunk under flat layers of needles
      tapered_stroke(c, curve(cx - w * 0.05f, y + h, cx + w * 0.18f, y + h * 0.55f, cx - w * 0.08f, y + h * 0.12f),
                     w * 0.09f, w * 0.04f, rgb(0x4E342E));
      // Each row holds the centre x, centre y and half width of one layer, as shares of the
      // rectangle. The trunk is drawn before them so that the layers cover it.
      const float tiers[][3] = {{0.28f, 0.22f, 0.26f}, {0.62f, 0.42f, 0.3f}, {0.4f, 0.62f, 0.34f},
                                {0.58f, 0.84f, 0.3f}};
      for (const auto& t : tiers) {
        const float tx = x + w * t[0];
        const float ty = y + h * t[1];
        const float half = w * t[2];
        c.fill_ellipse(tx, ty, half, h * 0.09f, 0, rgb(0x1B5E20));
        c.fill_ellipse(tx, ty - h * 0.03f, half * 0.8f, h * 0.05f, 0, own);
        // Seven needle strokes, 0.26 of the half width apart, reach 0.78 of it on either side and
        // so start within the layer.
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
    case 3: {  // cherry: a branch under clusters of pale pink blossoms
      tapered_stroke(c, curve(x + w * 0.05f, y + h * 0.95f, x + w * 0.35f, y + h * 0.45f, x + w * 0.95f, y + h * 0.3f),
                     3.2f, 1.2f, branch);
      c.line(x + w * 0.42f, y + h * 0.5f, x + w * 0.5f, y + h * 0.12f, 1.4f, branch);
      // Each row holds x and y as shares of the rectangle, but the radius in pixels.
      const float spots[][3] = {{0.18f, 0.7f, 8},  {0.32f, 0.52f, 9}, {0.52f, 0.4f, 9}, {0.5f, 0.15f, 8},
                                {0.75f, 0.3f, 9},  {0.9f, 0.22f, 7},  {0.22f, 0.3f, 8}, {0.7f, 0.62f, 8},
                                {0.36f, 0.85f, 7}, {0.88f, 0.55f, 7}};
      for (const auto& spot : spots) {
        const float bx = x + w * spot[0];
        const float by = y + h * spot[1];
        blossom(c, bx, by, spot[2], own, rgb(0xFFF0F5));
        c.fill_circle(bx, by, spot[2] * 0.1f, rgb(0xC2185B));
      }
      break;
    }
    case 4:  // black bush clover
      bush_clover(c, x, y, w, h, true, rgb(0x212121), rgb(0xC62828));
      break;
    case 5:  // iris: sword leaves and purple flowers
      for (int i = 0; i < 6; ++i) {
        const float f = static_cast<float>(i);
        const float tx = x + w * (0.12f + 0.15f * f);
        // The blades start close together and fan out: the roots span 5 pixels either side of the
        // middle, the bends 12.5, and the tips run from 12% to 87% of the width.
        tapered_stroke(c, curve(cx + (f - 2.5f) * 2, y + h, cx + (f - 2.5f) * 5, y + h * 0.5f, tx, y + h * 0.12f), 3,
                       0.4f, i % 2 ? rgb(0x33691E) : rgb(0x558B2F));
      }
      c.line(x + w * 0.3f, y + h * 0.9f, x + w * 0.3f, y + h * 0.36f, 1.2f, rgb(0x33691E));
      c.line(x + w * 0.7f, y + h * 0.9f, x + w * 0.7f, y + h * 0.3f, 1.2f, rgb(0x33691E));
      // The flowers come after their stems so that they cover the stem ends.
      iris_flower(c, x + w * 0.3f, y + h * 0.34f, 20, rgb(0x7E57C2), own);
      iris_flower(c, x + w * 0.7f, y + h * 0.28f, 20, rgb(0x7E57C2), own);
      break;
    case 6: {  // peony: a full red flower of two rings of petals among pointed leaves
      const float r = std::min(w, h) * 0.3f;
      for (const auto& [dx, dy] : {std::pair{-1.3f, 0.9f}, std::pair{1.3f, 0.9f}, std::pair{-1.2f, -0.4f},
                                   std::pair{1.2f, -0.4f}}) {
        leaf(c, cx + dx * r * 0.4f, cy + dy * r * 0.4f, cx + dx * r * 1.35f, cy + dy * r, r * 0.28f, rgb(0x1B5E20));
      }
      for (int i = 0; i < 9; ++i) {
        const float a = static_cast<float>(i) * 2 * kPi / 9;
        c.fill_circle(cx + std::cos(a) * r * 0.62f, cy + std::sin(a) * r * 0.62f, r * 0.42f, own);
        c.stroke_circle(cx + std::cos(a) * r * 0.62f, cy + std::sin(a) * r * 0.62f, r * 0.42f, 0.5f,
                        rgb(0x7F0000, 0.6f));
      }
      for (int i = 0; i < 7; ++i) {
        // The extra 0.3 radians turn the inner ring against the outer one, so that the first
        // petals of both do not line up.
        const float a = static_cast<float>(i) * 2 * kPi / 7 + 0.3f;
        c.fill_circle(cx + std::cos(a) * r * 0.32f, cy + std::sin(a) * r * 0.32f, r * 0.3f, rgb(0xE53935));
      }
      c.fill_circle(cx, cy, r * 0.2f, rgb(0xFFD54F));
      break;
    }
    case 7:  // red bush clover
      bush_clover(c, x, y, w, h, false, own, rgb(0xF48FB1));
      break;
    case 8: {  // pampas grass on a black hill
      // The outline begins and ends at the bottom corners so that the area under the curve is
      // filled. It reaches 12 pixels past the rectangle on both sides, so this motif paints
      // outside the width it was given.
      Points hill{{x - 12, y + h}};
      for (const auto& p : curve(x - 12, y + h * 0.9f, cx, y + h * 0.3f, x + w + 12, y + h * 0.88f)) hill.push_back(p);
      hill.emplace_back(x + w + 12, y + h);
      c.fill_polygon(hill, rgb(0x212121));
      for (int i = 0; i < 7; ++i) {
        const float bx = x + w * (0.08f + 0.14f * static_cast<float>(i));
        // Neighbouring tufts alternate between 62% and 68% of the height, which breaks up the row.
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
        // cos and sin take radians, while the ellipse's rotation is given in degrees, hence the
        // conversion. Turning each petal by its own angle makes its long axis point away from the
        // centre.
        c.fill_ellipse(cx + std::cos(a) * 11, cy + std::sin(a) * 11, 8, 3.5f, a * 180 / kPi, own);
      }
      c.fill_circle(cx, cy, 7, rgb(0xFF8F00));
      c.line(cx, cy + 12, cx - 6, y + h, 2, rgb(0x33691E));
      // lobed leaves on the stem and a second, smaller bloom
      leaf(c, cx - 2, cy + 20, cx - 16, cy + 16, 4, rgb(0x2E7D32));
      leaf(c, cx - 4, cy + 28, cx + 10, cy + 26, 4, rgb(0x388E3C));
      for (int i = 0; i < 10; ++i) {
        const float a = static_cast<float>(i) * kPi / 5;
        c.fill_ellipse(x + w * 0.18f + std::cos(a) * 5, y + h * 0.2f + std::sin(a) * 5, 4, 2, a * 180 / kPi,
                       rgb(0xFFF8E1));
      }
      c.fill_circle(x + w * 0.18f, y + h * 0.2f, 3, rgb(0xFFB300));
      break;
    case 10:  // maple: red and orange leaves on a twig
      c.line(x + w * 0.1f, y + h * 0.1f, x + w * 0.8f, y + h * 0.95f, 1.6f, branch);
      maple_leaf(c, x + w * 0.3f, y + h * 0.28f, 13, -20, own);
      maple_leaf(c, x + w * 0.7f, y + h * 0.45f, 14, 25, rgb(0xC62828));
      maple_leaf(c, x + w * 0.38f, y + h * 0.72f, 12, -5, rgb(0xFF7043));
      maple_leaf(c, x + w * 0.8f, y + h * 0.85f, 11, 40, rgb(0xD84315));
      maple_leaf(c, x + w * 0.15f, y + h * 0.55f, 10, -50, rgb(0xE53935));
      maple_leaf(c, x + w * 0.6f, y + h * 0.15f, 9, 10, rgb(0xFF8A65));
      break;
    case 11:  // paulownia: broad dark leaves under a stalk of flowers
      c.line(cx, y + h * 0.12f, cx, y + h * 0.62f, 1.6f, rgb(0x6D4C41));
      for (int i = 0; i < 4; ++i) {
        const float fy = y + h * (0.14f + 0.12f * static_cast<float>(i));
        // The side flowers move out by one pixel per level, from 3.5 at the top to 6.5 at the
        // fourth, so the stalk widens downwards.
        for (float side : {-1.0f, 1.0f}) c.fill_circle(cx + side * (3.5f + static_cast<float>(i)), fy, 3.6f, own);
        c.fill_circle(cx, fy - 2, 3, rgb(0xFFD54F));
      }
      for (const auto& [lx, deg] : {std::pair{0.24f, -25.0f}, std::pair{0.5f, 0.0f}, std::pair{0.76f, 25.0f}}) {
        const float px = x + w * lx;
        // The middle leaf sits 8% higher than its neighbours. Comparing floats with == works here
        // because lx is the same literal 0.5f, passed on without arithmetic.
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
        // The start height repeats after four drops, at 20%, 28%, 36% and 44%, so the drops fall
        // in two staggered rows of four.
        const float ry = y + h * (0.2f + 0.08f * static_cast<float>(i % 4));
        c.line(rx, ry, rx - 3, ry + 9, 1.2f, own);
      }
      break;
    default:
      break;
  }
}

}  // namespace gostop::art
