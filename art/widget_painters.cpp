/*
 * Fills a rule sheet with painters for the dialog, button, option, avatar, grade and sign
 * pictures, so that a sprite name leads to a size and a drawing routine. The fixed_painter rules
 * state one size. The prefix rules that read the sprite name work it out in size_of, which can
 * refuse the name, and read the name again in paint. Shapes are mostly placed from the canvas's
 * own width and height, so they follow the canvas they are given. Where an exact name also matches
 * a prefix, the exact rule is registered first.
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

// In UTF-8 each byte of a character outside ASCII is 0x80 or higher, so one such byte settles the
// question. The cast is needed because char may be signed, and such a byte would then compare as
// negative. Empty text gives false.
bool has_non_ascii(std::string_view text) {
  for (char ch : text) {
    if (static_cast<unsigned char>(ch) >= 0x80) return true;
  }
  return false;
}

}  // namespace

void add_widget_painters(RuleSheet& rules) {
  // The dialog parts of the "Common" atlas.
  rules.exact("Popup_Bg", fixed_painter({640, 360}, [](Canvas& c, std::string_view) {
    const float r = 22;
    // The shadow reaches the canvas bottom while the panel stops 6 pixels above it, which leaves a
    // dark strip under the panel. At 640x360 the shadow covers y 8 to 360 and the panel y 0 to
    // 354.
    c.fill_round_rect(4, 8, c.width() - 8, c.height() - 8, r, rgb(0x000000, 0.35f));
    c.fill_round_rect_gradient(0, 0, c.width(), c.height() - 6, r, rgb(0x2B3A4A), rgb(0x17212B));
    c.stroke_round_rect(0, 0, c.width(), c.height() - 6, r, 3, kGold);
    // Inset by 8 inside the panel: its height loses 6 for the shadow strip and 16 for the two
    // insets, hence 22. The smaller radius, 16 instead of 22, keeps the corners roughly parallel
    // to the outer rim.
    c.stroke_round_rect(8, 8, c.width() - 16, c.height() - 22, r - 6, 1, rgb(0xF2C14E, 0.35f));
  }, true));
  rules.exact("WallScreen", fixed_painter({16, 16}, [](Canvas& c, std::string_view) { c.clear(kWhite); }, true));
  rules.exact("Loading_Circle", fixed_painter({96, 96}, [](Canvas& c, std::string_view) {
    const float cx = c.width() / 2;
    const float cy = c.height() / 2;
    // At 96x96 the ring radius is 36 and a dot's radius is 5.76, so the dots reach 41.76 from the
    // centre and stay within the 48 available.
    const float r = std::min(cx, cy) * 0.75f;
    for (int i = 0; i < 12; ++i) {
      // Twelve dots stand 30 degrees apart. Subtracting a quarter turn starts dot 0 at -90
      // degrees, so dot 3 falls at 0 degrees, directly right of the centre.
      const float a = static_cast<float>(i) * kPi / 6 - kPi / 2;
      // Opacity climbs from 0.15 at dot 0 to exactly 1 at dot 11. The divisor is the last index,
      // 11, not the dot count; both must change if the number of dots does.
      const float fade = 0.15f + 0.85f * static_cast<float>(i) / 11.0f;
      c.fill_circle(cx + std::cos(a) * r, cy + std::sin(a) * r, r * 0.16f, rgb(0xFFFFFF, fade));
    }
  }, false));
  rules.exact("btn_OK", fixed_painter({200, 72}, [](Canvas& c, std::string_view) {
    button_face(c, rgb(0x43A047), rgb(0x1B5E20), "");
  }, true));
  rules.exact("btn_Cancel", fixed_painter({200, 72}, [](Canvas& c, std::string_view) {
    button_face(c, rgb(0x78909C), rgb(0x37474F), "");
  }, true));
  // Any other button picture: a plain blue button (its caption is a label of its own).
  rules.prefix("btn", fixed_painter({200, 72}, [](Canvas& c, std::string_view) {
    button_face(c, rgb(0x1E88E5), rgb(0x0D47A1), "");
  }, true));
  rules.exact("img_button_autoOn", fixed_painter({120, 56}, [](Canvas& c, std::string_view) {
    button_face(c, rgb(0x26A69A), rgb(0x00695C), "자동");
  }, true));
  rules.exact("img_button_수동", fixed_painter({120, 56}, [](Canvas& c, std::string_view) {
    button_face(c, rgb(0xFFA726), rgb(0xE65100), "수동");
  }, true));
  rules.prefix("img_button_", {
      .size_of = [](std::string_view sprite) -> std::optional<PictureSize> {
        // Declining here gives the sprite no size from this rule.
        if (!after_prefix(sprite, "img_button_")) return std::nullopt;
        return PictureSize{160, 60};
      },
      .paint = [](Canvas& c, std::string_view sprite) {
        // 11 is the byte length of "img_button_" and must change with the prefix. A shorter name
        // would make substr throw, but the prefix match guarantees at least that many bytes.
        const std::string_view rest = sprite.substr(11);
        // A suffix with non-ASCII characters doubles as the caption: "img_button_확인" is labelled
        // 확인. A plain ASCII suffix is treated as an identifier and the face stays blank.
        button_face(c, rgb(0x5C6BC0), rgb(0x283593), has_non_ascii(rest) ? rest : "");
      },
      .fits_any_size = true,
  });
  rules.exact("Option_on", fixed_painter({100, 44}, [](Canvas& c, std::string_view) {
    c.fill_round_rect(0, 0, c.width(), c.height(), c.height() / 2, rgb(0x43A047));
    // The knob sits in the right-hand round end with a 3 pixel margin: at 100x44 its centre is
    // (78, 22) and its radius 19. The word goes to x = 35, on the free side; "Option_off" mirrors
    // both, with the knob at 22 and the word at 65.
    c.fill_circle(c.width() - c.height() / 2, c.height() / 2, c.height() / 2 - 3, kWhite);
    c.text("ON", c.width() * 0.35f, c.height() / 2, {.size = c.height() * 0.4f, .colour = kWhite, .bold = true});
  }, false));
  rules.exact("Option_off", fixed_painter({100, 44}, [](Canvas& c, std::string_view) {
    c.fill_round_rect(0, 0, c.width(), c.height(), c.height() / 2, rgb(0x757575));
    c.fill_circle(c.height() / 2, c.height() / 2, c.height() / 2 - 3, kWhite);
    c.text("OFF", c.width() * 0.65f, c.height() / 2, {.size = c.height() * 0.4f, .colour = kWhite, .bold = true});
  }, false));

  // The options' volume sliders: a dark groove, its gold filled part and a round knob; the alarm
  // confirmations on a light card.
  rules.exact("Option_slider_bar", fixed_painter({360, 16}, [](Canvas& c, std::string_view) {
    c.fill_round_rect(0, 0, c.width(), c.height(), c.height() / 2, rgb(0x263238));
    c.stroke_round_rect(0, 0, c.width(), c.height(), c.height() / 2, 1.5f, rgb(0x546E7A));
  }, true));
  rules.exact("Option_slider_fill", fixed_painter({360, 16}, [](Canvas& c, std::string_view) {
    // One pixel smaller on each side than the groove, so the groove's edge stays visible around
    // it. The radius shrinks by the same pixel, which keeps the ends fully round: 14 high, radius
    // 7.
    c.fill_round_rect(1, 1, c.width() - 2, c.height() - 2, c.height() / 2 - 1, rgb(0xF2C14E));
  }, true));
  rules.exact("Option_slider_thumb", fixed_painter({36, 36}, [](Canvas& c, std::string_view) {
    const float r = std::min(c.width(), c.height()) / 2 - 1;
    c.fill_circle(c.width() / 2, c.height() / 2, r, kWhite);
    c.stroke_circle(c.width() / 2, c.height() / 2, r - 1, 2.5f, rgb(0xC89B2C));
  }, false));
  rules.exact("Option_toast", fixed_painter({420, 64}, [](Canvas& c, std::string_view) {
    c.fill_round_rect(0, 0, c.width(), c.height(), 10, rgb(0xFFF8E1));
    c.stroke_round_rect(0, 0, c.width(), c.height(), 10, 2, rgb(0xC89B2C));
  }, true));

  rules.prefix("Avatar", {
      .size_of = [](std::string_view sprite) -> std::optional<PictureSize> {
        // A name without a readable number after the prefix is declined. The fallback to 1 in
        // paint therefore only matters if paint is called for a name that was refused here.
        if (!number_after(sprite, "Avatar")) return std::nullopt;
        return PictureSize{120, 120};
      },
      .paint = [](Canvas& c, std::string_view sprite) { avatar(c, number_after(sprite, "Avatar").value_or(1)); },
      .fits_any_size = false,
  });
  rules.exact("NoName", fixed_painter({120, 120}, [](Canvas& c, std::string_view) {
    const float r = std::min(c.width(), c.height()) / 2 - 1;
    c.fill_circle(c.width() / 2, c.height() / 2, r, rgb(0x9E9E9E));
    c.text("?", c.width() / 2, c.height() / 2, {.size = r, .colour = kWhite, .bold = true});
  }, false));
  rules.prefix("Outline", {
      .size_of = [](std::string_view sprite) -> std::optional<PictureSize> {
        if (!number_after(sprite, "Outline")) return std::nullopt;
        return PictureSize{130, 130};
      },
      .paint = [](Canvas& c, std::string_view sprite) {
        static constexpr std::uint32_t kRims[] = {0xF2C14E, 0xE53935, 0x42A5F5, 0xAB47BC, 0x66BB6A};
        const int n = number_after(sprite, "Outline").value_or(0);
        const float r = std::min(c.width(), c.height()) / 2 - 1;
        // The rim colours repeat every five numbers: 7 % 5 = 2 picks 0x42A5F5. Converting to
        // unsigned before the remainder keeps the index within 0 to 4 even for a negative number.
        // The 5 must match the length of kRims.
        c.stroke_circle(c.width() / 2, c.height() / 2, r, r * 0.12f, rgb(kRims[static_cast<std::size_t>(n) % 5]));
      },
      .fits_any_size = false,
  });
  rules.prefix("등급", {
      .size_of = [](std::string_view sprite) -> std::optional<PictureSize> {
        auto grade = number_after(sprite, "등급");
        if (!grade) return std::nullopt;
        // These three must be tested before the range check below, which would refuse them. So 200
        // gives 70x82, 12 gives 42x42 and 13 gives no picture.
        if (*grade == 100 || *grade == 200 || *grade == 300) return PictureSize{70, 82};
        if (*grade < 1 || *grade > 12) return std::nullopt;
        return PictureSize{42, 42};
      },
      .paint = [](Canvas& c, std::string_view sprite) { grade_badge(c, number_after(sprite, "등급").value_or(1)); },
      .fits_any_size = false,
  });
  // The empty grade and avatar of a seat nobody holds.
  rules.exact("123", fixed_painter({42, 42}, [](Canvas&, std::string_view) {}, true));
  // The signs are drawn as bars: the font has no minus sign (U+2212) and showed a box instead.
  const auto sign = [](Canvas& c, Colour fill, bool plus) {
    const float w = c.width();
    const float h = c.height();
    c.fill_circle(w / 2, h / 2, h / 2 - 1, fill);
    // The fractions centre the bar, since 0.24 + 0.52 + 0.24 and 0.43 + 0.14 + 0.43 both make 1.
    // The plus adds the same bar with the two axes swapped.
    c.fill_rect(w * 0.24f, h * 0.43f, w * 0.52f, h * 0.14f, kWhite);
    if (plus) c.fill_rect(w * 0.43f, h * 0.24f, w * 0.14f, h * 0.52f, kWhite);
  };
  // The lambda copies sign instead of referring to it, because the painter is kept in the caller's
  // rule sheet after this function, and its local sign, are gone.
  rules.exact("플러스", fixed_painter({40, 40}, [sign](Canvas& c, std::string_view) {
    sign(c, rgb(0x1E88E5), true);
  }, false));
  rules.exact("마이너스", fixed_painter({40, 40}, [sign](Canvas& c, std::string_view) {
    sign(c, rgb(0xE53935), false);
  }, false));
}

}  // namespace gostop::art
