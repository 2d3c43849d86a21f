/*
 * Draws the pictures that consist mainly of lettering, along with the effect frames, birds and
 * speed lines that go with them. add_text_painters() enters them in a RuleSheet, under an exact
 * name or a prefix, as a pair of functions: size_of gives the natural size for a sprite name, or
 * nullopt for a name the rule does not draw, and paint fills a canvas. Nothing is kept between
 * calls: words, layers and frame numbers are read from the sprite name each time. The tables
 * supply the fixed words and colours, and the lambdas hold copies of what they need.
 */
#include <array>
#include <cmath>
#include <string>

#include "art/family_painters.h"
#include "art/palette.h"
#include "art/shapes.h"
#include "art/name_numbers.h"

namespace gostop::art {
namespace {

constexpr float kPi = 3.14159265f;

// The cast is needed because char may be signed: the bytes of Korean letters would then be
// negative and never reach 0x80.
bool has_non_ascii(std::string_view text) {
  for (char ch : text) {
    if (static_cast<unsigned char>(ch) >= 0x80) return true;
  }
  return false;
}

// A word in big outlined letters across the canvas.
void big_word(Canvas& c, std::string_view word, Colour fill, Colour outline) {
  // Size and outline follow the canvas height, while max_width keeps long words inside: on a 300 x
  // 64 canvas the letters are about 40 high and the word gets at most 288.
  c.text(word, c.width() / 2, c.height() / 2,
         {.size = c.height() * 0.62f, .colour = fill, .bold = true, .outline = c.height() * 0.05f,
          .outline_colour = outline, .max_width = c.width() * 0.96f});
}

// The titles the screens show as pictures.
struct TextPicture {
  // The full sprite name, registered as an exact rule. A new row in the table below is all that a
  // further title needs.
  const char* sprite;
  const char* word;
  PictureSize size;
  Colour fill;
  Colour outline;
};

constexpr std::array<TextPicture, 7> kTextPictures{{
    {"img_text_win", "승리", {240, 110}, rgb(0xFFD54F), rgb(0xB71C1C)},
    {"img_text_lose", "패배", {240, 110}, rgb(0xB0BEC5), rgb(0x263238)},
    {"img_text_mission", "미션", {120, 48}, rgb(0xFFF176), rgb(0x4A148C)},
    {"img_text_Presentmission", "이번 판 미션", {260, 64}, rgb(0xFFF176), rgb(0x4A148C)},
    {"img_text_DUWgo", "고 하시겠습니까?", {360, 64}, kWhite, rgb(0xB71C1C)},
    {"img_text_상대올인", "상대 올인", {300, 64}, rgb(0xFF8A65), rgb(0x3E2723)},
    {"img_text_획득가능초과", "획득 가능 초과", {300, 64}, rgb(0xFFD54F), rgb(0x3E2723)},
}};

// An effect frame: a burst of rays behind a word; the frame number turns the rays and swells the
// word a little, so a sequence of frames looks alive.
struct EffectFamily {
  // What comes before the frame number, including the underscore where the names have one;
  // "img_char_lose" has none, so its digits follow directly.
  const char* prefix;
  const char* word;
  Colour fill;
  Colour outline;
  // Carries an alpha below 1 in each row of the table, so the rays stay fainter than the word.
  Colour rays;
};

constexpr std::array<EffectFamily, 12> kEffects{{
    {"img_aniHongdan_", "홍단", rgb(0xFFEBEE), rgb(0xC62828), rgb(0xEF5350, 0.55f)},
    {"img_aniChungdan_", "청단", rgb(0xE3F2FD), rgb(0x1565C0), rgb(0x42A5F5, 0.55f)},
    {"img_aniChodan_", "초단", rgb(0xF1F8E9), rgb(0x2E7D32), rgb(0x66BB6A, 0.55f)},
    {"img_anigodori_char_", "고도리", rgb(0xFFFDE7), rgb(0x6D4C41), rgb(0xFFCA28, 0.5f)},
    {"img_aniClean_", "싹쓸이", kWhite, rgb(0x00695C), rgb(0x26A69A, 0.5f)},
    {"img_ani_ddadak_", "따닥", kWhite, rgb(0xD84315), rgb(0xFF7043, 0.5f)},
    {"img_ani_newbbuck_", "첫뻑", rgb(0xFFF59D), rgb(0x4E342E), rgb(0xFFB300, 0.5f)},
    {"img_anibbuck_", "뻑", rgb(0xFFF59D), rgb(0x4E342E), rgb(0x8D6E63, 0.5f)},
    {"img_aniGet_assa_", "아싸!", rgb(0xFFEB3B), rgb(0xAD1457), rgb(0xF06292, 0.5f)},
    {"img_anizzok_char_", "쪽", kWhite, rgb(0xC2185B), rgb(0xF48FB1, 0.55f)},
    {"img_char_win_", "이겼다!", rgb(0xFFD54F), rgb(0xB71C1C), rgb(0xFFCA28, 0.45f)},
    {"img_char_lose", "아이고", rgb(0xCFD8DC), rgb(0x37474F), rgb(0x78909C, 0.45f)},
}};

// A flying bird of the godori effect.
void paint_bird(Canvas& c, Colour body, int frame) {
  const float cx = c.width() / 2;
  const float cy = c.height() / 2;
  // One unit is a sixtieth of the height, so on the natural 100 x 60 canvas the numbers below are
  // pixels.
  const float s = c.height() / 60;
  // Odd and even frames alternate the wing. With y downwards, frame 1 puts its tip 22 units below
  // the middle and frame 2 puts it 22 above.
  const float flap = frame % 2 ? -1.0f : 1.0f;
  c.fill_ellipse(cx, cy, 18 * s, 9 * s, -8, body);
  c.fill_polygon({{cx - 4 * s, cy - 2 * s}, {cx + 6 * s, cy - 22 * s * flap}, {cx + 9 * s, cy}}, body);
  c.fill_circle(cx - 17 * s, cy - 6 * s, 6 * s, body);
  // The beak points left, beside the head, so the bird faces that way.
  c.fill_polygon({{cx - 22 * s, cy - 7 * s}, {cx - 30 * s, cy - 4 * s}, {cx - 22 * s, cy - 3 * s}}, kGold);
  c.fill_circle(cx - 18 * s, cy - 7 * s, 1.5f * s, kInk);
}

// prefix + optional frame digits: the frame number (1 when there are none), or nullopt.
std::optional<int> frame_of(std::string_view sprite, std::string_view prefix) {
  auto rest = after_prefix(sprite, prefix);
  if (!rest) return std::nullopt;
  // A bare prefix counts as the first frame: "img_char_lose" gives 1 and "img_char_lose4" gives 4.
  // Anything else after the prefix is left to parse_number().
  if (rest->empty()) return 1;
  return parse_number(*rest);
}

// The sign of a warning banner: orange rays and a yellow triangle with "!" in the upper half, the
// lower half left to the banner's words (the set it warns of, "홍단 주의").
void warning_sign(Canvas& c) {
  const float cx = c.width() / 2;
  const float cy = c.height() * 0.3f;
  // On the natural 260 x 160 canvas the middle of the sign is at y 48 and r is about 45.
  const float r = c.height() * 0.28f;
  for (int i = 0; i < 12; ++i) {
    const float a = static_cast<float>(i) * kPi / 6;
    // Twelve rays start 30 degrees apart and each is about 13 degrees wide, which leaves gaps
    // between them. They reach further sideways (2.2 r) than up and down (1.6 r), as the canvas is
    // wider than high.
    const float b = a + kPi / 14;
    c.fill_polygon({{cx, cy},
                    {cx + std::cos(a) * r * 2.2f, cy + std::sin(a) * r * 1.6f},
                    {cx + std::cos(b) * r * 2.2f, cy + std::sin(b) * r * 1.6f}},
                   rgb(0xFF7043, 0.45f));
  }
  // The dark triangle has to come first: the smaller yellow one covers its inside and leaves a rim
  // as the border.
  c.fill_polygon({{cx, cy - r}, {cx + r * 1.1f, cy + r * 0.85f}, {cx - r * 1.1f, cy + r * 0.85f}}, rgb(0x3E2723));
  c.fill_polygon({{cx, cy - r * 0.72f}, {cx + r * 0.85f, cy + r * 0.7f}, {cx - r * 0.85f, cy + r * 0.7f}},
                 rgb(0xFFD54F));
  // Set a little below the middle, where the triangle is wide enough for it, and in the colour of
  // the border.
  c.text("!", cx, cy + r * 0.12f, {.size = r * 1.05f, .colour = rgb(0x3E2723), .bold = true});
}

}  // namespace

// Fills the sheet once; the rules then answer for any sprite name given to them. Each rule sets
// fits_any_size to false, since its layout is made for the natural proportions.
void add_text_painters(RuleSheet& rules) {
  rules.exact("img_ani_warning", {
      .size_of = [](std::string_view) -> std::optional<PictureSize> { return PictureSize{260, 160}; },
      .paint = [](Canvas& c, std::string_view) { warning_sign(c); },
      .fits_any_size = false,
  });
  for (const TextPicture& picture : kTextPictures) {
    rules.exact(picture.sprite, {
        .size_of = [picture](std::string_view) -> std::optional<PictureSize> { return picture.size; },
        .paint = [picture](Canvas& c, std::string_view) { big_word(c, picture.word, picture.fill, picture.outline); },
        .fits_any_size = false,
    });
  }
  // Other text pictures written in Korean show their own words.
  rules.prefix("img_text_", {
      .size_of = [](std::string_view sprite) -> std::optional<PictureSize> {
        // A name with only ASCII after the prefix is declined, so an unknown "img_text_foo" is not
        // drawn as the word "foo". The Korean names in kTextPictures fit this rule as well as
        // their exact one, but only the table has their words with spaces.
        auto rest = after_prefix(sprite, "img_text_");
        if (!rest || !has_non_ascii(*rest)) return std::nullopt;
        return PictureSize{300, 64};
      },
      .paint = [](Canvas& c, std::string_view sprite) {
        // 9 is the length of "img_text_" and has to change together with the prefix.
        big_word(c, sprite.substr(9), kWhite, rgb(0x263238));
      },
      .fits_any_size = false,
  });

  // The Go call in big letters ("img_3go_1") and its shade ("img_3go_2").
  for (int go = 1; go <= 9; ++go) {
    // The string lives for one pass of the loop only, so both lambdas capture it by value.
    const std::string prefix = "img_" + std::to_string(go) + "go_";
    rules.prefix(prefix, {
        .size_of = [prefix](std::string_view sprite) -> std::optional<PictureSize> {
          auto layer = number_after(sprite, prefix);
          // Only the two layers exist: "img_3go_1" and "img_3go_2" get a size, "img_3go_3" does
          // not.
          if (!layer || (*layer != 1 && *layer != 2)) return std::nullopt;
          return PictureSize{220, 130};
        },
        .paint = [prefix, go](Canvas& c, std::string_view sprite) {
          // An empty optional is not equal to 2, so a name without a layer number would be painted
          // as the word and not as the shade.
          const bool shade = number_after(sprite, prefix) == 2;
          const std::string word = std::to_string(go) + "고";
          if (shade) {
            big_word(c, word, rgb(0x000000, 0.35f), rgb(0x000000, 0.2f));
          } else {
            big_word(c, word, rgb(0xFFEB3B), rgb(0xC62828));
          }
        },
        .fits_any_size = false,
    });
  }
  // Result marks: "표시_2고" and the other marks of the result dialog.
  rules.prefix("표시_", {
      .size_of = [](std::string_view sprite) -> std::optional<PictureSize> {
        auto rest = after_prefix(sprite, "표시_");
        // The bare prefix is declined because there would be no words to show on the mark.
        if (!rest || rest->empty()) return std::nullopt;
        return PictureSize{90, 40};
      },
      .paint = [](Canvas& c, std::string_view sprite) {
        // The inset of one pixel leaves room at the canvas border for the gold edge, which is
        // drawn second so that it lies over the red.
        c.fill_round_rect(1, 1, c.width() - 2, c.height() - 2, c.height() / 3, rgb(0xC62828));
        c.stroke_round_rect(1, 1, c.width() - 2, c.height() - 2, c.height() / 3, 2, kGold);
        // size() counts bytes, which is what substr() needs: the prefix is three characters long
        // but takes 7 bytes in UTF-8.
        c.text(sprite.substr(std::string_view("표시_").size()), c.width() / 2, c.height() / 2,
               {.size = c.height() * 0.55f, .colour = kWhite, .bold = true, .max_width = c.width() * 0.9f});
      },
      .fits_any_size = false,
  });

  for (const EffectFamily& family : kEffects) {
    rules.prefix(family.prefix, {
        .size_of = [family](std::string_view sprite) -> std::optional<PictureSize> {
          // Uses the same frame_of() as paint below, so a name that gets a size also has a frame
          // number; the fallback to 1 is only for names declined here.
          if (!frame_of(sprite, family.prefix)) return std::nullopt;
          return PictureSize{260, 160};
        },
        .paint = [family](Canvas& c, std::string_view sprite) {
          burst_word(c, family.word, family.fill, family.outline, family.rays,
                     frame_of(sprite, family.prefix).value_or(1));
        },
        .fits_any_size = false,
    });
  }
  const std::pair<const char*, Colour> birds[] = {{"img_anigodori_Rbird_", rgb(0xE53935)},
                                                  {"img_anigodori_Gbird_", rgb(0x43A047)},
                                                  {"img_anigodori_Ybird_", rgb(0xFDD835)}};
  for (const auto& [prefix, body] : birds) {
    // An owned string for the lambdas to copy, which also spares a conversion from the table's
    // char pointer on every call.
    const std::string p = prefix;
    rules.prefix(p, {
        .size_of = [p](std::string_view sprite) -> std::optional<PictureSize> {
          if (!frame_of(sprite, p)) return std::nullopt;
          return PictureSize{100, 60};
        },
        .paint = [p, body](Canvas& c, std::string_view sprite) { paint_bird(c, body, frame_of(sprite, p).value_or(1)); },
        .fits_any_size = false,
    });
  }
  rules.prefix("img_speedline_", {
      .size_of = [](std::string_view sprite) -> std::optional<PictureSize> {
        if (!frame_of(sprite, "img_speedline_")) return std::nullopt;
        return PictureSize{400, 240};
      },
      .paint = [](Canvas& c, std::string_view sprite) {
        const int frame = frame_of(sprite, "img_speedline_").value_or(1);
        for (int i = 0; i < 14; ++i) {
          // The 14 lines are spread evenly from 5% to just under 90% of the height.
          const float y = c.height() * (0.05f + 0.065f * static_cast<float>(i));
          // Scatters the lines without a random generator, so a given frame looks the same each
          // time. In frame 1 the first three lines get shifts of 0.53, 0.90 and 0.27.
          const float shift = static_cast<float>((i * 37 + frame * 53) % 100) / 100.0f;
          // The shift moves the right end a little more than the left, so each line is between 50%
          // and 60% of the width long. A shift of 0.53 on a canvas 400 wide runs from about 85 to
          // 306.
          c.line(c.width() * shift * 0.4f, y, c.width() * (0.5f + shift * 0.5f), y, 2.5f, rgb(0xFFFFFF, 0.7f));
        }
      },
      .fits_any_size = false,
  });
}

}  // namespace gostop::art
