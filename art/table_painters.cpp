// Pictures of the game table: felt, player panels, signs, score and count labels, the mission strip.
#include <cmath>
#include <string>

#include "art/family_painters.h"
#include "art/palette.h"
#include "art/shapes.h"
#include "art/name_numbers.h"

namespace gostop::art {
namespace {

constexpr float kPi = 3.14159265f;

// The turn timer's dial: a white face in a red ring with a sweeping tick mark; the seconds are drawn
// over its middle by the digit sprites, so the middle stays plain. Frames 1 to 4 move the tick.
void timer_dial(Canvas& c, int frame) {
  const float cx = c.width() / 2;
  const float cy = c.height() / 2;
  const float r = std::min(cx, cy) * 0.94f;
  c.fill_circle(cx + r * 0.04f, cy + r * 0.06f, r, rgb(0x000000, 0.35f));
  c.fill_circle(cx, cy, r, rgb(0xC62828));
  c.fill_circle(cx, cy, r * 0.80f, rgb(0xFFFDF5));
  for (int i = 0; i < 12; ++i) {
    const float a = static_cast<float>(i) * kPi / 6;
    c.line(cx + std::sin(a) * r * 0.68f, cy - std::cos(a) * r * 0.68f, cx + std::sin(a) * r * 0.76f,
           cy - std::cos(a) * r * 0.76f, std::max(1.0f, r * 0.05f), rgb(0x5D4037, 0.8f));
  }
  const float a = static_cast<float>((frame - 1) % 4) * kPi / 2;
  c.fill_circle(cx + std::sin(a) * r * 0.9f, cy - std::cos(a) * r * 0.9f, r * 0.09f, kGold);
  // The crown knob on top, as on a kitchen timer.
  c.fill_round_rect(cx - r * 0.16f, cy - r * 1.02f, r * 0.32f, r * 0.16f, r * 0.05f, rgb(0x8E0000));
}

// An arrow in a round badge, pointing down (green) or up (red).
void arrow_badge(Canvas& c, bool down) {
  const float cx = c.width() / 2;
  const float cy = c.height() / 2;
  const float r = std::min(cx, cy) * 0.95f;
  c.fill_circle(cx, cy, r, down ? rgb(0x2E7D32) : rgb(0xC62828));
  c.stroke_circle(cx, cy, r * 0.92f, std::max(1.0f, r * 0.1f), kWhite);
  const float s = down ? 1.0f : -1.0f;
  c.fill_polygon({{cx - r * 0.5f, cy - s * r * 0.05f}, {cx + r * 0.5f, cy - s * r * 0.05f}, {cx, cy + s * r * 0.55f}},
                 kWhite);
  c.fill_rect(cx - r * 0.17f, down ? cy - r * 0.5f : cy + r * 0.05f, r * 0.34f, r * 0.45f, kWhite);
}

}  // namespace

void add_table_painters(RuleSheet& rules) {
  for (int frame = 1; frame <= 4; ++frame) {
    rules.exact("img_timer_clock_" + std::to_string(frame),
                       fixed_painter({110, 110}, [frame](Canvas& c, std::string_view) { timer_dial(c, frame); }, false));
  }

  // Whose turn it is: a warm glow around the player's panel.
  rules.exact("img_sign_turn", fixed_painter({226, 144}, [](Canvas& c, std::string_view) {
    for (int i = 0; i < 6; ++i) {
      const float inset = static_cast<float>(i) * 1.2f;
      c.stroke_round_rect(inset, inset, c.width() - 2 * inset, c.height() - 2 * inset, 20 - inset, 2,
                          rgb(0xFFD54F, 0.75f - 0.11f * static_cast<float>(i)));
    }
  }, true));

  rules.exact("img_arrow_down", fixed_painter({28, 28}, [](Canvas& c, std::string_view) { arrow_badge(c, true); }, false));
  rules.exact("img_arrow_up", fixed_painter({28, 28}, [](Canvas& c, std::string_view) { arrow_badge(c, false); }, false));

  // The reward mission's ribbon across the top of the board.
  rules.exact("img_mission_zelt", fixed_painter({600, 44}, [](Canvas& c, std::string_view) {
    const float h = c.height();
    c.fill_polygon({{0, 0}, {c.width(), 0}, {c.width() - h * 0.4f, h / 2}, {c.width(), h}, {0, h}, {h * 0.4f, h / 2}},
                   rgb(0x4A148C, 0.85f));
    c.line(h * 0.3f, 3, c.width() - h * 0.3f, 3, 2, rgb(0xFFD54F, 0.9f));
    c.line(h * 0.3f, h - 3, c.width() - h * 0.3f, h - 3, 2, rgb(0xFFD54F, 0.9f));
  }, true));

  // Alone in a room: a plaque over the board while nobody has joined, with the practice button on it.
  rules.exact("img_practice_deco", fixed_painter({360, 120}, [](Canvas& c, std::string_view) {
    c.fill_round_rect(0, 0, c.width(), c.height(), 18, rgb(0x000000, 0.45f));
    c.stroke_round_rect(1, 1, c.width() - 2, c.height() - 2, 17, 2, rgb(0xF2C14E, 0.8f));
    c.text("상대를 기다리는 중입니다", c.width() / 2, c.height() * 0.3f,
           {.size = c.height() * 0.2f, .colour = kWhite, .bold = true, .max_width = c.width() * 0.9f});
  }, true));
  rules.exact("img_button_practice", fixed_painter({160, 60}, [](Canvas& c, std::string_view) {
    button_face(c, rgb(0x43A047), rgb(0x1B5E20), "연습 게임");
  }, true));

  // The pick's winner: a red seal with "선" in gold.
  rules.exact("img_sun_emblem", fixed_painter({70, 70}, [](Canvas& c, std::string_view) {
    const float cx = c.width() / 2;
    const float cy = c.height() / 2;
    const float r = std::min(cx, cy) * 0.95f;
    c.fill_circle(cx, cy, r, rgb(0xFFD54F, 0.35f));
    c.fill_circle(cx, cy, r * 0.82f, rgb(0xB71C1C, 0.92f));
    c.stroke_circle(cx, cy, r * 0.70f, std::max(1.0f, r * 0.06f), kGold);
    c.text("선", cx, cy, {.size = r * 1.0f, .colour = kGold, .bold = true, .outline = r * 0.05f,
                          .outline_colour = rgb(0x4E0000)});
  }, false));

  // The stake under the opponent's panel: a dark pill the label is written on.
  rules.exact("img_stake_bg", fixed_painter({150, 40}, [](Canvas& c, std::string_view) {
    const float r = c.height() / 2;
    c.fill_round_rect(0, 0, c.width(), c.height(), r, rgb(0x000000, 0.45f));
    c.stroke_round_rect(1, 1, c.width() - 2, c.height() - 2, r - 1, 1.5f, rgb(0xF2C14E, 0.7f));
  }, true));

  // The score pill: the digits sit in its left part, "점" at its right end.
  rules.exact("img_label_score", fixed_painter({110, 44}, [](Canvas& c, std::string_view) {
    const float r = c.height() / 2;
    c.fill_round_rect(0, 2, c.width(), c.height() - 2, r, rgb(0x000000, 0.3f));
    c.fill_round_rect_gradient(0, 0, c.width(), c.height() - 3, r, rgb(0x2E7D32), rgb(0x1B4D1E));
    c.stroke_round_rect(1, 1, c.width() - 2, c.height() - 5, r - 1, 2, rgb(0xFFFFFF, 0.55f));
    c.text("점", c.width() * 0.80f, c.height() / 2 - 1,
           {.size = c.height() * 0.52f, .colour = kWhite, .bold = true, .outline = 1,
            .outline_colour = rgb(0x000000, 0.5f)});
  }, true));
}

}  // namespace gostop::art
