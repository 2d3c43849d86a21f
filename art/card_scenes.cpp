#include "art/card_scenes.h"

#include <cmath>
#include <tuple>

#include "art/month_motifs.h"
#include "art/palette.h"
#include "art/shapes.h"

namespace gostop::art {
namespace {

constexpr float kX0 = 3, kY0 = 27, kX1 = 82, kY1 = 107;

void sky(Canvas& c, Colour top, Colour bottom) {
  c.fill_round_rect_gradient(kX0, kY0, kX1 - kX0, kY1 - kY0, 0, top, bottom);
}

// January: a red sun, a crane standing among the pines.
void crane_and_sun(Canvas& c) {
  sky(c, rgb(0xFFF8E1), rgb(0xFFE0B2));
  c.fill_circle(62, 45, 14, rgb(0xE53935));
  c.fill_circle(62, 45, 14, rgb(0xFF8A65, 0.25f));
  draw_month_motif(c, 1, 4, 78, 40, 30);
  const Colour white = rgb(0xFFFFFF);
  const Colour black = rgb(0x212121);
  // legs
  c.line(50, 88, 47, 105, 1.4f, rgb(0x5D4037));
  c.line(56, 88, 60, 105, 1.4f, rgb(0x5D4037));
  // black tail feathers behind the body
  c.fill_polygon({{58, 78}, {76, 80}, {73, 88}, {62, 90}}, black);
  // body and wing
  c.fill_ellipse(55, 81, 14, 8.5f, -12, white);
  for (int i = 0; i < 3; ++i) {
    const float fx = 52 + 5 * static_cast<float>(i);
    c.line(fx, 77, fx + 8, 84, 0.8f, rgb(0x9E9E9E));
  }
  // neck: white, black at its top
  tapered_stroke(c, curve(47, 80, 36, 70, 40, 58), 5, 3.2f, white);
  tapered_stroke(c, curve(40.5f, 66, 38.8f, 62, 40, 58), 3.6f, 3.2f, black);
  c.fill_circle(40, 57, 3.4f, white);
  c.fill_circle(40.5f, 54.6f, 1.8f, rgb(0xD32F2F));  // red crown
  c.fill_polygon({{37.5f, 56.5f}, {29, 59.5f}, {37.5f, 58.5f}}, rgb(0x8D6E63));
  c.fill_circle(39, 56.6f, 0.7f, kInk);
}

// March: cherry blossoms over a curtain.
void cherry_curtain(Canvas& c) {
  draw_month_motif(c, 3, 8, 26, 69, 44);
  const float top = 68;
  c.line(5, top, 80, top, 2.4f, rgb(0x6D4C41));
  Points drape{{6, top}, {79, top}};
  for (int i = 0; i <= 6; ++i) {
    const float x = 79 - 73 * static_cast<float>(i) / 6;
    drape.emplace_back(x, i % 2 ? 101.0f : 104.0f);
  }
  c.fill_polygon(drape, rgb(0xC62828));
  for (int i = 1; i < 6; ++i) {
    const float x = 6 + 73 * static_cast<float>(i) / 6;
    c.line(x, top + 2, x, 101, 1.1f, rgb(0x7F0000, 0.55f));
  }
  c.fill_rect(6, top + 1, 73, 5, rgb(0xFFFFFF));
  for (int i = 0; i < 5; ++i) c.fill_circle(13 + 15 * static_cast<float>(i), top + 3.5f, 1.4f, rgb(0xC62828));
  // the crest in the middle of the curtain
  c.fill_circle(43, 86, 8, rgb(0xFFFFFF));
  c.stroke_circle(43, 86, 8, 1.2f, kGold);
  for (int i = 0; i < 5; ++i) {
    const float a = static_cast<float>(i) * 1.2566f - 1.5708f;
    c.fill_circle(43 + std::cos(a) * 3.4f, 86 + std::sin(a) * 3.4f, 2.6f, rgb(0xEC6F9A));
  }
  c.fill_circle(43, 86, 1.4f, kGold);
}

// August's hill with pampas grass, under any sky.
void pampas_hill(Canvas& c, float top) {
  Points hill{{kX0, kY1}, {kX0, top + 10}};
  for (const auto& p : curve(kX0, top + 10, 43, top - 12, kX1, top + 8)) hill.push_back(p);
  hill.emplace_back(kX1, kY1);
  c.fill_polygon(hill, rgb(0x212121));
  for (int i = 0; i < 9; ++i) {
    const float x = 8 + 8.5f * static_cast<float>(i);
    const float base = top + 14 + (i % 2) * 4;
    tapered_stroke(c, curve(x, base, x + 1, base - 9, x + 5, base - 15), 1.4f, 0.3f, rgb(0xEEEEEE));
    tapered_stroke(c, curve(x, base, x - 2, base - 7, x - 5, base - 11), 1.2f, 0.3f, rgb(0xBDBDBD));
  }
}

// August's bright: the full moon over the hill.
void full_moon(Canvas& c) {
  sky(c, rgb(0xD84315), rgb(0xFFAB91));
  c.fill_circle(50, 56, 21, rgb(0xFFFDE7));
  c.stroke_circle(50, 56, 21, 1.2f, rgb(0xFFE082));
  pampas_hill(c, 80);
}

// August's animal: three geese flying over the hill.
void geese(Canvas& c) {
  sky(c, rgb(0xFFF3E0), rgb(0xFFCC80));
  pampas_hill(c, 84);
  const Colour body = rgb(0x5D4037);
  const Colour wing = rgb(0x3E2723);
  flying_bird(c, 30, 46, 22, -1, body, wing, kGold);
  flying_bird(c, 52, 58, 22, -1, body, wing, kGold);
  flying_bird(c, 66, 40, 20, -1, body, wing, kGold);
}

// November: the phoenix with its long tail over the paulownia.
void phoenix(Canvas& c) {
  sky(c, rgb(0xFFF8E1), rgb(0xFFE0B2));
  // broad paulownia leaves below; its flower stalk is left out so the bird stays clear
  for (const auto& [lx, ly, deg] : {std::tuple{22.0f, 98.0f, -20.0f}, std::tuple{44.0f, 94.0f, 0.0f},
                                    std::tuple{66.0f, 99.0f, 20.0f}}) {
    c.fill_ellipse(lx, ly, 14, 9, deg, rgb(0x263238));
    c.line(lx, ly - 7, lx, ly + 8, 0.8f, rgb(0x546E7A));
  }
  // tail plumes sweeping down to the left
  const Colour plumes[] = {rgb(0xD32F2F), rgb(0x1E88E5), rgb(0x43A047), rgb(0xFFB300)};
  for (int i = 0; i < 4; ++i) {
    const float f = static_cast<float>(i);
    tapered_stroke(c, curve(50, 66, 32 - f * 3, 66 + f * 4, 14 + f * 4, 98 - f * 5), 5, 1.2f, plumes[i]);
    c.fill_circle(14 + f * 4, 98 - f * 5, 2.2f, kGold);
  }
  // wings raised behind
  c.fill_polygon({{52, 60}, {44, 36}, {56, 44}, {62, 40}, {60, 58}}, rgb(0xF4511E));
  c.fill_polygon({{54, 58}, {48, 42}, {56, 48}}, rgb(0xFFCA28));
  // body, neck and head
  c.fill_ellipse(56, 66, 11, 7, -25, rgb(0xE53935));
  c.fill_ellipse(56, 69, 8, 3.5f, -25, rgb(0xFFCA28));
  tapered_stroke(c, curve(60, 62, 66, 56, 66, 48), 5, 3.4f, rgb(0x2E7D32));
  c.fill_circle(66, 46, 4, rgb(0xE53935));
  c.fill_polygon({{69, 45}, {75, 47}, {69, 48}}, kGold);
  c.fill_circle(67, 45, 0.9f, kInk);
  // crest
  for (int i = 0; i < 3; ++i) {
    const float f = static_cast<float>(i);
    tapered_stroke(c, curve(65, 43, 62 - f, 38, 60 - f * 3, 36 + f * 2), 1.2f, 0.4f, rgb(0x1E88E5));
  }
  // the wing over the body
  c.fill_polygon({{50, 64}, {60, 60}, {66, 66}, {54, 70}}, rgb(0x1565C0));
  c.line(53, 66, 62, 63, 0.8f, rgb(0xFFFFFF, 0.6f));
}

// December: willow branches in the rain.
void willow(Canvas& c, float x, float top, float length, int count) {
  const Colour green = rgb(0x558B2F);
  for (int i = 0; i < count; ++i) {
    const float bx = x + 6 * static_cast<float>(i);
    const Points twig = curve(bx, top, bx - 2, top + length * 0.5f, bx - 6, top + length);
    tapered_stroke(c, twig, 1.4f, 0.6f, rgb(0x33691E));
    for (std::size_t k = 2; k < twig.size(); k += 3) {
      leaf(c, twig[k].first, twig[k].second, twig[k].first - 3, twig[k].second + 6, 1.3f, green);
    }
  }
}

void rain_lines(Canvas& c, int count) {
  for (int i = 0; i < count; ++i) {
    const float x = 8 + static_cast<float>((i * 37) % 74);
    const float y = 30 + static_cast<float>((i * 23) % 66);
    c.line(x, y, x - 2.5f, y + 7, 0.8f, rgb(0x90A4AE, 0.9f));
  }
}

// December's bright: the man with the umbrella, a frog at the stream, willow twigs.
void rain_man(Canvas& c) {
  sky(c, rgb(0x37474F), rgb(0x607D8B));
  rain_lines(c, 14);
  willow(c, 64, 27, 40, 3);
  // the stream and the frog on its bank
  c.fill_polygon({{kX0, 96}, {30, 92}, {46, 100}, {kX1, 97}, {kX1, kY1}, {kX0, kY1}}, rgb(0x212121));
  c.line(kX0, 97, 30, 93, 1, rgb(0x90CAF9, 0.7f));
  c.fill_ellipse(16, 92, 6, 4, 0, rgb(0x7CB342));
  c.fill_circle(12, 89, 2.6f, rgb(0x7CB342));
  c.fill_circle(11.5f, 87.5f, 1, kInk);
  c.line(18, 94, 22, 97, 1.4f, rgb(0x558B2F));
  c.line(12, 94, 9, 97, 1.4f, rgb(0x558B2F));
  // the man: a robe, a face, a hat
  c.fill_polygon({{47, 62}, {58, 62}, {64, 96}, {41, 96}}, rgb(0xC62828));
  c.fill_polygon({{49, 64}, {56, 64}, {54, 96}, {50, 96}}, rgb(0xFFB300));
  c.line(44, 96, 44, 100, 2, kInk);
  c.line(60, 96, 60, 100, 2, kInk);
  c.fill_circle(52.5f, 58, 4.2f, rgb(0xFFCC80));
  c.fill_round_rect(48.5f, 51, 8, 4, 1.5f, kInk);
  c.fill_circle(51, 58, 0.6f, kInk);
  // the umbrella held over him
  c.line(58, 72, 58, 40, 1.3f, rgb(0x5D4037));
  Points canopy = curve(34, 46, 58, 22, 82, 46, 16);
  c.fill_polygon(canopy, rgb(0xA1662F));
  for (int i = 0; i < 5; ++i) {
    const float x = 38 + 10 * static_cast<float>(i);
    c.line(58, 34, x, 45, 0.8f, rgb(0x4E342E));
  }
  c.fill_ellipse(60, 73, 3, 2.4f, 0, rgb(0xFFCC80));  // the hand on the handle
}

// December's double junk: the thunder drum in dark clouds.
void thunder_drum(Canvas& c) {
  sky(c, rgb(0x212121), rgb(0x424242));
  c.fill_rect(kX0, 27, kX1 - kX0, 10, rgb(0xC62828));
  for (int i = 0; i < 4; ++i) {
    const float x = 10 + 20 * static_cast<float>(i);
    c.fill_polygon({{x, 37}, {x + 6, 37}, {x + 1, 50}, {x + 6, 50}, {x - 3, 66}, {x + 1, 53}, {x - 4, 53}}, rgb(0xFFD54F));
  }
  c.fill_circle(42, 78, 17, rgb(0xC62828));
  c.stroke_circle(42, 78, 17, 2, kGold);
  for (int i = 0; i < 3; ++i) {
    const float a = static_cast<float>(i) * 2.0944f;
    const float hx = 42 + std::cos(a) * 6;
    const float hy = 78 + std::sin(a) * 6;
    c.fill_circle(hx, hy, 4.2f, rgb(0x212121));
    tapered_stroke(c, curve(hx, hy, 42 + std::cos(a + 1) * 11, 78 + std::sin(a + 1) * 11, 42 + std::cos(a + 2) * 8,
                            78 + std::sin(a + 2) * 8),
                   4, 0.5f, rgb(0x212121));
  }
  c.line(8, 104, 77, 104, 2, rgb(0xC62828));
}

// February: the bush warbler on the plum branch.
void warbler(Canvas& c) {
  draw_month_motif(c, 2, 8, 28, 69, 78);
  c.line(20, 84, 74, 72, 2.6f, rgb(0x4E342E));
  const Colour body = rgb(0x9E9D24);
  c.fill_polygon({{54, 72}, {66, 66}, {64, 74}}, rgb(0x827717));  // tail
  c.fill_ellipse(46, 72, 11, 6.5f, -12, body);
  c.fill_ellipse(44, 75, 7, 3.5f, -12, rgb(0xE6EE9C));
  c.fill_polygon({{44, 69}, {56, 67}, {52, 74}}, rgb(0x827717));  // wing
  c.fill_circle(36, 67, 5, body);
  c.fill_polygon({{32, 66}, {27, 68}, {32, 69}}, rgb(0x5D4037));
  c.fill_circle(35, 66, 1.1f, kInk);
  c.line(44, 78, 44, 81, 1, rgb(0x5D4037));
  c.line(48, 78, 49, 80, 1, rgb(0x5D4037));
}

// April: the cuckoo flying across the crescent moon, the black bush clover hanging.
void cuckoo(Canvas& c) {
  draw_month_motif(c, 4, 6, 26, 73, 80);
  c.fill_ellipse(44, 64, 34, 22, 0, rgb(0xFFF8E1, 0.85f));
  crescent(c, 60, 44, 11, rgb(0xFFB300));
  flying_bird(c, 44, 74, 42, -1, rgb(0x8D6E63), rgb(0x4E342E), rgb(0xFFB300));
  c.fill_ellipse(42, 76.5f, 7, 2.2f, 6, rgb(0xFFF3E0));  // the barred pale belly
}

// May: the eight-plank bridge through the irises.
void iris_bridge(Canvas& c) {
  draw_month_motif(c, 5, 8, 26, 69, 62);
  const Colour plank = rgb(0x8D6E63);
  const Colour edge = rgb(0x4E342E);
  // the planks zig-zag across the water: each a long board with its thickness showing below it
  const Points planks[] = {
      {{kX0, 84}, {44, 72}, {50, 78}, {kX0, 92}},
      {{44, 72}, {50, 78}, {kX1, 96}, {kX1, 86}},
  };
  c.fill_rect(kX0, 72, kX1 - kX0, kY1 - 72, rgb(0x90CAF9, 0.35f));
  for (const Points& p : planks) {
    Points side = p;
    for (auto& pt : side) pt.second += 3;
    c.fill_polygon(side, edge);
    c.fill_polygon(p, plank);
    for (int k = 1; k < 4; ++k) {
      const float t = static_cast<float>(k) / 4;
      c.line(p[0].first + (p[1].first - p[0].first) * t, p[0].second + (p[1].second - p[0].second) * t,
             p[3].first + (p[2].first - p[3].first) * t, p[3].second + (p[2].second - p[3].second) * t, 0.6f,
             rgb(0x5D4037, 0.7f));
    }
  }
  for (const auto& [px, py] : {std::pair{12.0f, 92.0f}, std::pair{40.0f, 81.0f}, std::pair{62.0f, 92.0f},
                               std::pair{78.0f, 99.0f}}) {
    c.line(px, py, px, py + 9, 2, edge);
  }
  // iris flowers in front
  for (const auto& [x, y] : {std::pair{16.0f, 96.0f}, std::pair{72.0f, 82.0f}}) {
    c.line(x, y + 2, x, kY1, 1.2f, rgb(0x33691E));
    iris_flower(c, x, y, 14, rgb(0x7E57C2), rgb(0x5E35B1));
  }
}

// June: two butterflies over the peony.
void butterflies(Canvas& c) {
  draw_month_motif(c, 6, 8, 46, 69, 62);
  butterfly(c, 30, 46, 26, rgb(0xFFB300), rgb(0x212121));
  butterfly(c, 60, 40, 22, rgb(0x42A5F5), rgb(0xFFFFFF));
}

// July: the boar running through the red bush clover.
void boar(Canvas& c) {
  draw_month_motif(c, 7, 6, 26, 73, 80);
  const Colour hide = rgb(0x4E342E);
  const Colour dark = rgb(0x2B1B17);
  for (const auto& [x0, x1] : {std::pair{28.0f, 24.0f}, std::pair{36.0f, 40.0f}, std::pair{56.0f, 52.0f},
                               std::pair{64.0f, 68.0f}}) {
    c.line(x0, 84, x1, 97, 3, dark);
  }
  c.fill_ellipse(46, 76, 22, 11, -4, hide);
  // bristles along the back
  for (int i = 0; i < 8; ++i) {
    const float x = 32 + 4.5f * static_cast<float>(i);
    c.fill_polygon({{x, 68 - static_cast<float>(i % 3)}, {x + 3, 62 + static_cast<float>(i % 2)}, {x + 5, 68}}, dark);
  }
  // head, snout, tusk, ear, eye
  c.fill_polygon({{30, 68}, {18, 74}, {14, 81}, {22, 86}, {32, 84}}, hide);
  c.fill_ellipse(14, 81, 3, 4, 0, rgb(0x6D4C41));
  c.fill_polygon({{18, 83}, {14, 86}, {20, 85}}, rgb(0xFAFAFA));
  c.fill_polygon({{26, 68}, {30, 62}, {31, 70}}, dark);
  c.fill_circle(22, 75, 1.2f, rgb(0xFFEB3B));
  c.line(68, 72, 73, 68, 1.4f, dark);  // tail
}

// October: the deer among the maple leaves, looking back.
void deer(Canvas& c) {
  draw_month_motif(c, 10, 6, 26, 73, 46);
  const Colour coat = rgb(0xA1662F);
  const Colour dark = rgb(0x5D3A1A);
  for (const auto& [x0, x1] : {std::pair{32.0f, 30.0f}, std::pair{37.0f, 39.0f}, std::pair{56.0f, 55.0f},
                               std::pair{61.0f, 64.0f}}) {
    c.line(x0, 84, x1, 104, 2, dark);
  }
  c.fill_ellipse(46, 80, 18, 8, 0, coat);
  for (int i = 0; i < 5; ++i) c.fill_circle(38 + 5 * static_cast<float>(i), 78 + static_cast<float>(i % 2) * 3, 1.3f, rgb(0xFFF3E0));
  c.fill_polygon({{62, 76}, {67, 73}, {66, 78}}, rgb(0xFFF3E0));  // tail
  // neck up to the head turned back
  tapered_stroke(c, curve(32, 78, 28, 70, 30, 62), 7, 5, coat);
  c.fill_ellipse(34, 60, 6, 4, 20, coat);
  c.fill_circle(38.5f, 62, 1.6f, dark);
  c.fill_circle(32.5f, 59, 1, kInk);
  leaf(c, 28, 58, 23, 55, 1.6f, coat);
  // antlers
  c.line(30, 57, 24, 44, 1.3f, dark);
  c.line(27, 50, 20, 47, 1.1f, dark);
  c.line(25.5f, 46.5f, 28, 41, 1.1f, dark);
  c.line(32, 56, 36, 43, 1.3f, dark);
  c.line(34.5f, 48, 40, 45, 1.1f, dark);
}

// September: the sake cup among the chrysanthemums.
void sake_cup(Canvas& c) {
  draw_month_motif(c, 9, 8, 26, 69, 50);
  Points bowl = curve(20, 62, 43, 100, 66, 62, 16);
  c.fill_polygon(bowl, rgb(0xC62828));
  c.fill_ellipse(43, 62, 23, 4.5f, 0, rgb(0xE53935));
  c.fill_ellipse(43, 62, 20, 3, 0, rgb(0x8E0000));
  c.fill_polygon({{36, 79}, {50, 79}, {54, 88}, {32, 88}}, rgb(0xB71C1C));
  c.fill_ellipse(43, 88, 13, 2.5f, 0, rgb(0x8E0000));
  c.text("壽", 43, 71, {.size = 11, .colour = kGold, .bold = true});
}

// December's animal: the swallow darting between the willow twigs.
void swallow(Canvas& c) {
  sky(c, rgb(0xECEFF1), rgb(0xCFD8DC));
  willow(c, 8, 27, 60, 4);
  rain_lines(c, 8);
  const Colour back = rgb(0x1A237E);
  // forked tail, wings swept back, white belly, red throat
  c.fill_polygon({{60, 66}, {80, 58}, {66, 68}, {80, 76}, {60, 72}}, back);
  c.fill_polygon({{44, 66}, {60, 46}, {66, 44}, {54, 66}}, back);
  c.fill_ellipse(48, 70, 14, 5, -8, back);
  c.fill_ellipse(47, 73, 11, 2.6f, -8, rgb(0xFFFFFF));
  c.fill_polygon({{46, 70}, {58, 88}, {64, 90}, {54, 70}}, rgb(0x283593));
  c.fill_circle(35, 67, 4.4f, back);
  c.fill_circle(33.5f, 70, 2.4f, rgb(0xC62828));
  c.fill_polygon({{31.5f, 66}, {26, 67.5f}, {31.5f, 68.5f}}, kInk);
  c.fill_circle(34, 65.8f, 0.8f, kWhite);
}

}  // namespace

bool draw_card_scene(Canvas& c, match::Serial serial) {
  switch (serial) {
    case 0: crane_and_sun(c); return true;
    case 4: warbler(c); return true;
    case 8: cherry_curtain(c); return true;
    case 12: cuckoo(c); return true;
    case 16: iris_bridge(c); return true;
    case 20: butterflies(c); return true;
    case 24: boar(c); return true;
    case 28: full_moon(c); return true;
    case 29: geese(c); return true;
    case 32: sake_cup(c); return true;
    case 36: deer(c); return true;
    case 40: phoenix(c); return true;
    case 44: rain_man(c); return true;
    case 45: swallow(c); return true;
    case 47: thunder_drum(c); return true;
    default: return false;
  }
}

}  // namespace gostop::art
