#include <string>

#include "art/family_painters.h"
#include "art/palette.h"
#include "art/name_numbers.h"

namespace gostop::art {
namespace {

// A family of pictures named prefix + a number, drawn as that number in one style.
struct NumberFamily {
  const char* prefix;
  PictureSize size;
  int max_value;       // 9 for single digits
  const char* before;  // written in front of the number
  const char* after;   // written after it
  Colour fill;
  Colour outline;
};

void add_number_family(RuleSheet& rules, const NumberFamily& family) {
  rules.prefix(family.prefix, {
      .size_of = [family](std::string_view sprite) -> std::optional<PictureSize> {
        auto n = number_after(sprite, family.prefix);
        if (!n || *n > family.max_value) return std::nullopt;
        // The digit must be written the way the game builds it ("7", not "07").
        if (std::to_string(*n) != *after_prefix(sprite, family.prefix)) return std::nullopt;
        return family.size;
      },
      .paint =
          [family](Canvas& c, std::string_view sprite) {
            auto n = number_after(sprite, family.prefix);
            if (!n) return;
            const std::string text = family.before + std::to_string(*n) + family.after;
            c.text(text, c.width() / 2, c.height() / 2,
                   {.size = c.height() * 0.8f, .colour = family.fill, .bold = true,
                    .outline = c.height() * 0.07f, .outline_colour = family.outline,
                    .max_width = c.width()});
          },
      .fits_any_size = false,
  });
}

}  // namespace

void add_digit_painters(RuleSheet& rules) {
  const NumberFamily families[] = {
      {"img_num_count_", {20, 26}, 9, "", "", kWhite, rgb(0x212121)},
      {"img_num_score_", {30, 40}, 9, "", "", kGold, rgb(0x3E2723)},
      {"img_num_GoCount_", {28, 36}, 9, "", "", rgb(0xFF7043), rgb(0x212121)},
      {"img_timer_", {30, 40}, 9, "", "", kWhite, rgb(0xC62828)},
      {"img_x", {64, 40}, 999, "x", "", kGold, rgb(0x4E342E)},
      {"img_muliple_", {96, 56}, 999, "x", "", rgb(0xFFEB3B), rgb(0xB71C1C)},
      {"img_text_monthB_", {64, 40}, 12, "", "월", rgb(0x90CAF9), rgb(0x0D47A1)},
      {"img_text_monthR_", {64, 40}, 12, "", "월", rgb(0xEF9A9A), rgb(0xB71C1C)},
  };
  for (const NumberFamily& family : families) add_number_family(rules, family);
}

}  // namespace gostop::art
