/*
 * Registers the painters of numbered emoticon faces, coin stacks, a badge, check boxes and two
 * exit buttons. For a numbered family, size_of parses the sprite name and refuses one without a
 * usable number; paint then parses the same name again to pick the face or the coin count. The
 * painters keep no state between calls: what they need is captured by value, because the lambdas
 * outlive the function that registers them. Shapes are placed from the canvas size, not from the
 * size that size_of reports.
 */
#include <cmath>
#include <string>

#include "art/family_painters.h"
#include "art/palette.h"
#include "art/shapes.h"
#include "art/name_numbers.h"

namespace gostop::art {
namespace {

constexpr float kPi = 3.14159265f;

// A round face; `mood` picks the eyes and mouth, `tint` the skin, `frame` a little bounce.
void face(Canvas& c, int mood, Colour tint, int frame) {
  // On a 120 x 120 canvas the radius is 54, which leaves a margin of 6. An odd frame lifts the
  // face by 3.6, so it still fits; a larger bounce or radius could push the outline over the top
  // edge.
  const float cx = c.width() / 2;
  const float cy = c.height() / 2 + (frame % 2 ? -c.height() * 0.03f : 0);
  const float r = std::min(c.width(), c.height()) * 0.45f;
  c.fill_circle(cx, cy, r, tint);
  c.stroke_circle(cx, cy, r, r * 0.06f, rgb(0x5D4037));
  // ex is an offset to be added to or taken from cx, while ey is a finished y coordinate that
  // already includes the bounce.
  const float ex = r * 0.35f;
  const float ey = cy - r * 0.2f;
  // Wraps any number onto the six faces: mood 7 gives 7 % 6 = 1, the laughing one. The default
  // branch takes remainder 5.
  switch (mood % 6) {
    case 0:  // smile
      c.fill_circle(cx - ex, ey, r * 0.09f, kInk);
      c.fill_circle(cx + ex, ey, r * 0.09f, kInk);
      // The mouth is an arc of eight short lines from 0.15 pi to 0.85 pi. As y grows downwards,
      // positive sines put it below the centre. Each piece ends at the angle where the next
      // begins, so no gaps show.
      for (int i = 0; i < 8; ++i) {
        const float a0 = kPi * (0.15f + 0.7f * static_cast<float>(i) / 8);
        const float a1 = kPi * (0.15f + 0.7f * static_cast<float>(i + 1) / 8);
        c.line(cx + std::cos(a0) * r * 0.5f, cy + std::sin(a0) * r * 0.5f, cx + std::cos(a1) * r * 0.5f,
               cy + std::sin(a1) * r * 0.5f, r * 0.08f, kInk);
      }
      break;
    case 1:  // laughing
      c.line(cx - ex - r * 0.12f, ey, cx - ex + r * 0.12f, ey - r * 0.1f, r * 0.07f, kInk);
      c.line(cx + ex - r * 0.12f, ey - r * 0.1f, cx + ex + r * 0.12f, ey, r * 0.07f, kInk);
      c.fill_ellipse(cx, cy + r * 0.3f, r * 0.35f, r * 0.22f, 0, rgb(0xB71C1C));
      break;
    case 2:  // sad
      c.fill_circle(cx - ex, ey, r * 0.08f, kInk);
      c.fill_circle(cx + ex, ey, r * 0.08f, kInk);
      // The two strokes meet at the middle, higher than their outer ends, which turns the mouth
      // down.
      c.line(cx - r * 0.3f, cy + r * 0.45f, cx, cy + r * 0.3f, r * 0.07f, kInk);
      c.line(cx, cy + r * 0.3f, cx + r * 0.3f, cy + r * 0.45f, r * 0.07f, kInk);
      c.fill_ellipse(cx + ex, ey + r * 0.25f, r * 0.06f, r * 0.12f, 0, rgb(0x4FC3F7));
      break;
    case 3:  // surprised
      c.fill_circle(cx - ex, ey, r * 0.12f, kInk);
      c.fill_circle(cx + ex, ey, r * 0.12f, kInk);
      c.fill_circle(cx, cy + r * 0.35f, r * 0.15f, kInk);
      break;
    case 4:  // angry
      // The brows drop towards the nose: the outer ends sit 0.2 r above the eye line, the inner
      // ones 0.05 r.
      c.line(cx - ex - r * 0.15f, ey - r * 0.2f, cx - ex + r * 0.12f, ey - r * 0.05f, r * 0.07f, kInk);
      c.line(cx + ex + r * 0.15f, ey - r * 0.2f, cx + ex - r * 0.12f, ey - r * 0.05f, r * 0.07f, kInk);
      c.fill_circle(cx - ex, ey + r * 0.05f, r * 0.07f, kInk);
      c.fill_circle(cx + ex, ey + r * 0.05f, r * 0.07f, kInk);
      c.line(cx - r * 0.25f, cy + r * 0.4f, cx + r * 0.25f, cy + r * 0.4f, r * 0.08f, kInk);
      break;
    default:  // wink
      c.fill_circle(cx - ex, ey, r * 0.09f, kInk);
      c.line(cx + ex - r * 0.12f, ey, cx + ex + r * 0.12f, ey, r * 0.07f, kInk);
      c.line(cx - r * 0.25f, cy + r * 0.35f, cx + r * 0.25f, cy + r * 0.3f, r * 0.08f, kInk);
      break;
  }
}

// A trailing number of at most three digits (the emoticon pictures are numbered 000 to 999), or
// nullopt.
std::optional<int> emoticon_number(std::string_view sprite, std::string_view prefix) {
  auto rest = after_prefix(sprite, prefix);
  // The size is counted in bytes and tested before parsing, so a name with four digits is refused,
  // not cut short.
  if (!rest || rest->empty() || rest->size() > 3) return std::nullopt;
  return parse_number(*rest);
}

// The number serves twice: added to mood_offset it selects the face, and its parity sets the
// bounce. With offset 3, number 4 gives mood 7, the laughing face, without a lift.
void add_emoticon_family(RuleSheet& rules, std::string prefix, Colour tint, int mood_offset) {
  rules.prefix(prefix, {
      .size_of = [prefix](std::string_view sprite) -> std::optional<PictureSize> {
        if (!emoticon_number(sprite, prefix)) return std::nullopt;
        return PictureSize{120, 120};
      },
      .paint = [prefix, tint, mood_offset](Canvas& c, std::string_view sprite) {
        // size_of has already refused names without a number, so the fallback to 0 only covers a
        // paint call made without that check.
        const int n = emoticon_number(sprite, prefix).value_or(0);
        face(c, n + mood_offset, tint, n);
      },
      .fits_any_size = false,
  });
}

// A coin stack whose height grows with the pack number.
void money(Canvas& c, int pack) {
  // Pack 0 shows one coin, pack 2 three, and packs from 6 up seven. The cap keeps the stack inside
  // the picture: at 120 x 120 the seventh coin is centred at 90 - 6 * 11.52 = 20.88 and reaches up
  // to about 6.5, while an eighth would cross the top edge.
  const int coins = 1 + std::min(pack, 6);
  const float r = std::min(c.width(), c.height()) * 0.3f;
  // Drawn from the bottom up, so each coin overlaps the one below it; the darker ellipse, set
  // slightly lower, shows as its edge.
  for (int i = 0; i < coins; ++i) {
    const float cy = c.height() * 0.75f - static_cast<float>(i) * r * 0.32f;
    c.fill_ellipse(c.width() / 2, cy + r * 0.08f, r, r * 0.4f, 0, kGoldDark);
    c.fill_ellipse(c.width() / 2, cy, r, r * 0.4f, 0, kGold);
  }
  c.text("냥", c.width() / 2, c.height() * 0.75f - static_cast<float>(coins - 1) * r * 0.32f,
         {.size = r * 0.5f, .colour = rgb(0x6D4C41), .bold = true});
}

// Builds a Painter of one fixed size. It ignores the sprite name, since the exact rule it is
// registered under has already matched it.
Painter exact(PictureSize size, std::function<void(Canvas&, std::string_view)> paint) {
  return {.size_of = [size](std::string_view) -> std::optional<PictureSize> { return size; },
          .paint = std::move(paint), .fits_any_size = false};
}

}  // namespace

void add_icon_painters(RuleSheet& rules) {
  add_emoticon_family(rules, "기본이모티콘_", rgb(0xFFD54F), 0);
  add_emoticon_family(rules, "이모티콘_", rgb(0xFFB74D), 3);
  // The animated emoticons: frames "리트리_권투01", "리트리_권투02", ...
  const std::pair<const char*, int> animated[] = {{"리트리_권투", 4}, {"리트리_대박", 1}, {"리트리_신난다", 5}};
  // Successive frames change the expression as well as the bounce, because the frame number is
  // part of the mood: with offset 4, frame 01 winks and frame 02 smiles.
  for (const auto& [prefix, mood] : animated) {
    add_emoticon_family(rules, prefix, rgb(0xF8BBD0), mood);
  }
  rules.prefix("Money_", {
      .size_of = [](std::string_view sprite) -> std::optional<PictureSize> {
        if (!number_after(sprite, "Money_")) return std::nullopt;
        return PictureSize{120, 120};
      },
      .paint = [](Canvas& c, std::string_view sprite) { money(c, number_after(sprite, "Money_").value_or(0)); },
      .fits_any_size = false,
  });
  rules.exact("Icon_Zelt", exact({60, 60}, [](Canvas& c, std::string_view) {
    const float r = std::min(c.width(), c.height()) / 2 - 1;
    c.fill_circle(c.width() / 2, c.height() / 2, r, rgb(0x7E57C2));
    c.stroke_circle(c.width() / 2, c.height() / 2, r, r * 0.1f, rgb(0xD1C4E9));
    c.text("P", c.width() / 2, c.height() / 2, {.size = r * 1.1f, .colour = kWhite, .bold = true});
  }));
  // The number in a name does not tell the state: Adult_btn05 is ticked and Adult_btn06 clear, but
  // Limit_check02 is ticked and Limit_check01 clear.
  for (const auto& [name, on] : {std::pair{"checkon", true}, std::pair{"checkoff", false},
                                 std::pair{"Adult_btn05", true}, std::pair{"Adult_btn06", false},
                                 std::pair{"Limit_check02", true}, std::pair{"Limit_check01", false}}) {
    // A plain copy for the lambda to capture; before C++20 a structured binding could not be
    // captured.
    const bool ticked = on;
    rules.exact(name, {.size_of = [](std::string_view) -> std::optional<PictureSize> { return PictureSize{44, 44}; },
                              .paint = [ticked](Canvas& c, std::string_view) { check_box(c, ticked); },
                              .fits_any_size = true});
  }
  rules.exact("나가기버튼", exact({120, 56}, [](Canvas& c, std::string_view) {
    c.fill_round_rect(0, 0, c.width(), c.height(), c.height() * 0.3f, rgb(0x455A64));
    c.stroke_round_rect(0, 0, c.width(), c.height(), c.height() * 0.3f, 2, rgb(0xCFD8DC));
    c.text("나가기", c.width() / 2, c.height() / 2,
           {.size = c.height() * 0.42f, .colour = kWhite, .bold = true, .max_width = c.width() * 0.9f});
  }));
  // Same shape as the plain exit button, with a smaller font for its longer caption: about 20
  // units instead of 23.5 at a height of 56.
  rules.exact("나가기예약버튼", exact({120, 56}, [](Canvas& c, std::string_view) {
    c.fill_round_rect(0, 0, c.width(), c.height(), c.height() * 0.3f, rgb(0xC62828));
    c.stroke_round_rect(0, 0, c.width(), c.height(), c.height() * 0.3f, 2, kGold);
    c.text("나가기 예약", c.width() / 2, c.height() / 2,
           {.size = c.height() * 0.36f, .colour = kWhite, .bold = true, .max_width = c.width() * 0.9f});
  }));
}

}  // namespace gostop::art
