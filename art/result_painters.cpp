// Pictures of the result dialog: its frame, title band, the burst behind the title, the character
// frames and the marks. Exact names, so they win over the keyword and text families.
//
// None of these pictures carries a word except the Go mark ("표시_<n>고"): the dialog writes its
// captions with labels, and the character is mirrored for a win, so its frames must stay
// readable either way round.
#include <cmath>
#include <string>
#include <tuple>

#include "art/family_painters.h"
#include "art/palette.h"
#include "art/shapes.h"

namespace gostop::art {
namespace {

constexpr float kPi = 3.14159265f;

// The dialog's frame: deep navy, lighter towards the top, a gold rim and a thin inner rim.
void result_frame(Canvas& c) {
  const float w = c.width();
  const float h = c.height();
  const float r = std::min({26.0f, w * 0.1f, h * 0.1f});
  c.fill_round_rect(4, 8, w - 8, h - 8, r, rgb(0x000000, 0.45f));
  c.fill_round_rect_gradient(0, 0, w, h - 6, r, rgb(0x2C3E57), rgb(0x121A26));
  c.stroke_round_rect(1.5f, 1.5f, w - 3, h - 9, r, 3, rgb(0xF2C14E));
  c.stroke_round_rect(9, 9, w - 18, h - 24, r * 0.7f, 1, rgb(0xF2C14E, 0.35f));
}

// The band behind the title: a dark strip with gold edges and a diamond at each end.
void title_band(Canvas& c) {
  const float w = c.width();
  const float h = c.height();
  const float inset = h * 0.5f;
  c.fill_polygon({{0, h / 2}, {inset, 0}, {w - inset, 0}, {w, h / 2}, {w - inset, h}, {inset, h}},
                 rgb(0x0A0F16, 0.6f));
  c.line(inset, 1.5f, w - inset, 1.5f, 2, rgb(0xF2C14E, 0.9f));
  c.line(inset, h - 1.5f, w - inset, h - 1.5f, 2, rgb(0xF2C14E, 0.9f));
  c.line(0.5f, h / 2, inset, 1.5f, 2, rgb(0xF2C14E, 0.9f));
  c.line(0.5f, h / 2, inset, h - 1.5f, 2, rgb(0xF2C14E, 0.9f));
  c.line(w - 0.5f, h / 2, w - inset, 1.5f, 2, rgb(0xF2C14E, 0.9f));
  c.line(w - 0.5f, h / 2, w - inset, h - 1.5f, 2, rgb(0xF2C14E, 0.9f));
  for (float x : {inset * 0.75f, w - inset * 0.75f}) {
    const float d = h * 0.14f;
    c.fill_polygon({{x - d, h / 2}, {x, h / 2 - d}, {x + d, h / 2}, {x, h / 2 + d}}, kGold);
  }
}

// Gold rays and confetti behind the win title.
void win_burst(Canvas& c) {
  const float cx = c.width() / 2;
  const float cy = c.height() / 2;
  for (int i = 0; i < 16; ++i) {
    const float a = static_cast<float>(i) * kPi / 8 + kPi / 32;
    const float b = a + kPi / 18;
    c.fill_polygon({{cx, cy},
                    {cx + std::cos(a) * cx, cy + std::sin(a) * cy},
                    {cx + std::cos(b) * cx, cy + std::sin(b) * cy}},
                   rgb(0xFFD54F, 0.32f));
  }
  static constexpr std::uint32_t kConfetti[] = {0xFF5252, 0x40C4FF, 0xFFEB3B, 0x69F0AE, 0xFF80AB, 0xFFFFFF};
  for (int i = 0; i < 22; ++i) {
    const float a = static_cast<float>(i) * 2.39996f;
    const float d = 0.45f + 0.5f * static_cast<float>((i * 7) % 11) / 10.0f;
    const float x = cx + std::cos(a) * cx * d;
    const float y = cy + std::sin(a) * cy * d;
    const float s = c.height() * (0.018f + 0.006f * static_cast<float>(i % 3));
    c.fill_ellipse(x, y, s * 1.6f, s * 0.8f, static_cast<float>(i * 37 % 180), rgb(kConfetti[i % 6], 0.9f));
  }
}

// A grey cloud and rain behind the loss title.
void lose_gloom(Canvas& c) {
  const float w = c.width();
  const float h = c.height();
  for (int i = 0; i < 14; ++i) {
    const float x = w * (0.08f + 0.065f * static_cast<float>(i));
    const float y = h * (0.35f + 0.1f * static_cast<float>((i * 5) % 4));
    c.line(x, y, x - w * 0.015f, y + h * 0.22f, std::max(1.0f, h * 0.012f), rgb(0x90A4AE, 0.45f));
  }
  for (auto [x, y, r] : {std::tuple{0.2f, 0.28f, 0.16f}, std::tuple{0.8f, 0.28f, 0.16f}, std::tuple{0.12f, 0.36f, 0.11f},
                         std::tuple{0.88f, 0.36f, 0.11f}}) {
    c.fill_ellipse(w * x, h * y, h * r * 1.6f, h * r, 0, rgb(0x546E7A, 0.55f));
  }
}

// The character: a player in a red jacket cheering with both arms up (win), or a grey one hanging
// the head with a tear (loss). The frames move the arms, the sparkles and the tear a little.
void character(Canvas& c, bool win, int frame) {
  const float w = c.width();
  const float h = c.height();
  const float u = std::min(w / 180, h / 200);
  const float cx = w / 2;
  const float bob = win ? (frame % 2 ? -4.0f : 0.0f) * u : 0.0f;
  const float head_y = h * 0.34f + bob + (win ? 0 : 8 * u);
  const float head_r = 40 * u;
  const Colour skin = rgb(0xFFD3A1);
  const Colour jacket = win ? rgb(0xD32F2F) : rgb(0x546E7A);
  const Colour jacket_dark = win ? rgb(0x9A0007) : rgb(0x37474F);
  const Colour ink = rgb(0x2B1B12);

  // Shadow on the floor.
  c.fill_ellipse(cx, h * 0.95f, 58 * u, 8 * u, 0, rgb(0x000000, 0.35f));
  // Arms behind the body.
  const float shoulder_y = h * 0.6f + bob;
  if (win) {
    const float lift = static_cast<float>(frame % 4) * 4 * u;
    for (float side : {-1.0f, 1.0f}) {
      const float hx = cx + side * (62 * u + (side < 0 ? lift * 0.5f : 0));
      const float hy = h * 0.18f + bob - (side > 0 ? lift : 0);
      c.line(cx + side * 30 * u, shoulder_y, hx, hy, 16 * u, jacket_dark);
      c.fill_circle(hx, hy, 10 * u, skin);
    }
  } else {
    for (float side : {-1.0f, 1.0f}) {
      c.line(cx + side * 30 * u, shoulder_y, cx + side * 40 * u, h * 0.86f, 15 * u, jacket_dark);
      c.fill_circle(cx + side * 41 * u, h * 0.88f, 9 * u, skin);
    }
  }
  // Body: a jacket with a white collar and a sash.
  c.fill_round_rect(cx - 38 * u, shoulder_y - 10 * u, 76 * u, h * 0.93f - shoulder_y + 10 * u, 18 * u, jacket);
  c.fill_polygon({{cx - 20 * u, shoulder_y - 8 * u}, {cx, shoulder_y + 22 * u}, {cx + 20 * u, shoulder_y - 8 * u}},
                 rgb(0xFAFAFA));
  c.fill_polygon({{cx - 4 * u, shoulder_y + 18 * u}, {cx + 26 * u, shoulder_y + 44 * u},
                  {cx + 18 * u, shoulder_y + 50 * u}, {cx - 8 * u, shoulder_y + 26 * u}},
                 win ? rgb(0xFFC107) : rgb(0x78909C));
  // Head, hair and face.
  c.fill_circle(cx, head_y, head_r, skin);
  c.fill_ellipse(cx, head_y - head_r * 0.62f, head_r * 0.98f, head_r * 0.5f, 0, ink);
  c.fill_circle(cx + head_r * 0.1f, head_y - head_r * 1.05f, head_r * 0.28f, ink);
  const float eye_y = head_y + head_r * 0.05f;
  if (win) {
    for (float side : {-1.0f, 1.0f}) {  // laughing eyes: upturned arcs
      const float ex = cx + side * head_r * 0.38f;
      c.line(ex - head_r * 0.16f, eye_y + head_r * 0.04f, ex, eye_y - head_r * 0.1f, 3.2f * u, ink);
      c.line(ex, eye_y - head_r * 0.1f, ex + head_r * 0.16f, eye_y + head_r * 0.04f, 3.2f * u, ink);
      c.fill_ellipse(ex + side * head_r * 0.1f, eye_y + head_r * 0.3f, head_r * 0.14f, head_r * 0.08f, 0,
                     rgb(0xFF8A80, 0.8f));
    }
    c.fill_ellipse(cx, head_y + head_r * 0.42f, head_r * 0.3f, head_r * 0.22f, 0, rgb(0x8E0000));
    c.fill_rect(cx - head_r * 0.32f, head_y + head_r * 0.2f, head_r * 0.64f, head_r * 0.2f, skin);
    c.fill_ellipse(cx, head_y + head_r * 0.54f, head_r * 0.14f, head_r * 0.07f, 0, rgb(0xFF5252));
  } else {
    for (float side : {-1.0f, 1.0f}) {  // sad eyes under slanting brows
      const float ex = cx + side * head_r * 0.36f;
      c.fill_circle(ex, eye_y + head_r * 0.06f, head_r * 0.08f, ink);
      c.line(ex - side * head_r * 0.18f, eye_y - head_r * 0.22f, ex + side * head_r * 0.14f, eye_y - head_r * 0.12f,
             2.6f * u, ink);
    }
    c.line(cx - head_r * 0.22f, head_y + head_r * 0.52f, cx, head_y + head_r * 0.42f, 3 * u, ink);
    c.line(cx, head_y + head_r * 0.42f, cx + head_r * 0.22f, head_y + head_r * 0.52f, 3 * u, ink);
    // A tear running down one cheek and a drop of sweat on the other side of the brow.
    const float tear = static_cast<float>((frame - 1) % 4) * head_r * 0.12f;
    c.fill_ellipse(cx - head_r * 0.4f, eye_y + head_r * 0.3f + tear, head_r * 0.07f, head_r * 0.11f, 0,
                   rgb(0x81D4FA));
    c.fill_circle(cx + head_r * 0.78f, head_y - head_r * 0.35f, head_r * 0.1f, rgb(0x81D4FA, 0.9f));
    c.fill_polygon({{cx + head_r * 0.7f, head_y - head_r * 0.38f}, {cx + head_r * 0.78f, head_y - head_r * 0.6f},
                    {cx + head_r * 0.86f, head_y - head_r * 0.38f}},
                   rgb(0x81D4FA, 0.9f));
  }
  if (win) {  // sparkles around the raised hands, turning with the frames
    for (int i = 0; i < 3; ++i) {
      const float a = static_cast<float>(frame + i * 2) * kPi / 4;
      const float sx = cx + (i == 1 ? 0 : (i == 0 ? -1 : 1) * 72 * u) + std::cos(a) * 6 * u;
      const float sy = h * (i == 1 ? 0.07f : 0.08f) + std::sin(a) * 5 * u;
      star(c, sx, sy, (i == 1 ? 11 : 9) * u, 4, rgb(0xFFF59D));
    }
  }
}

// A mark's chip: a rounded, lightly glossy box. White, so the node's colour tints it.
void mark_chip(Canvas& c, Colour top, Colour bottom) {
  const float w = c.width();
  const float h = c.height();
  const float r = h * 0.34f;
  c.fill_round_rect(0.5f, 1.5f, w - 1, h - 1.5f, r, rgb(0x000000, 0.35f));
  c.fill_round_rect_gradient(0.5f, 0.5f, w - 1, h - 2, r, top, bottom);
  c.fill_round_rect(2.5f, 2, w - 5, (h - 2) * 0.42f, r * 0.8f, rgb(0xFFFFFF, 0.16f));
  c.stroke_round_rect(0.75f, 0.75f, w - 1.5f, h - 2.5f, r, 1.2f, rgb(0xFFFFFF, 0.55f));
}

void go_mark(Canvas& c, int go) {
  mark_chip(c, rgb(0xE53935), rgb(0xB71C1C));
  const std::string word = go > 0 ? std::to_string(go) + "고" : "고";
  c.text(word, c.width() / 2, (c.height() - 2) / 2,
         {.size = c.height() * 0.56f, .colour = kWhite, .bold = true, .outline = 1.2f,
          .outline_colour = rgb(0x000000, 0.45f), .max_width = c.width() * 0.86f});
}

}  // namespace

void add_result_painters(RuleSheet& rules) {
  rules.exact("img_result_bg", fixed_painter({760, 560}, [](Canvas& c, std::string_view) { result_frame(c); }, true));
  rules.exact("img_result_bg2", fixed_painter({460, 92}, [](Canvas& c, std::string_view) { title_band(c); }, true));
  rules.exact("img_win_animation", fixed_painter({560, 200}, [](Canvas& c, std::string_view) { win_burst(c); }, true));
  rules.exact("img_lose_animation",
                     fixed_painter({560, 200}, [](Canvas& c, std::string_view) { lose_gloom(c); }, true));
  for (int frame = 1; frame <= 4; ++frame) {
    rules.exact("img_char_win_" + std::to_string(frame),
                       fixed_painter({180, 200}, [frame](Canvas& c, std::string_view) { character(c, true, frame); }, false));
    rules.exact("img_char_lose" + std::to_string(frame),
                       fixed_painter({180, 200}, [frame](Canvas& c, std::string_view) { character(c, false, frame); }, false));
  }
  // The marks other than Go: a white chip that each mark's colour tints; the caption is a label.
  rules.exact("img_mark_result", fixed_painter({100, 36}, [](Canvas& c, std::string_view) {
    mark_chip(c, rgb(0xFFFFFF), rgb(0xC9CED6));
  }, true));
  // The Go mark names the count in its picture: "고" for none, "3고" for three.
  for (int go = 0; go <= 99; ++go) {
    rules.exact("표시_" + std::to_string(go) + "고",
                       fixed_painter({100, 36}, [go](Canvas& c, std::string_view) { go_mark(c, go); }, true));
  }
}

}  // namespace gostop::art
