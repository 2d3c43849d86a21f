// The shop's pictures: piggy banks, the entrance effects' frames, voice sets, the main tabs and the
// entries' backgrounds.
#include <cmath>
#include <string>

#include "art/family_painters.h"
#include "art/name_numbers.h"
#include "art/palette.h"
#include "art/shapes.h"

namespace gostop::art {
namespace {

constexpr float kPi = 3.14159265f;

// A piggy bank; the number (its period: 1 week, 15 days, 30 days) tints it and sizes its coin.
void piggy_bank(Canvas& c, int number) {
  const Colour tints[] = {rgb(0xF8BBD0), rgb(0xF48FB1), rgb(0xEC407A)};
  // The index wraps round the three tints: 1, 2 and 3 take them in order and 4 starts again at the
  // first. max() sends 0 and negative numbers to the first tint, which keeps the index inside the
  // array.
  const Colour body = tints[(std::max(number, 1) - 1) % 3];
  const float w = c.width();
  const float h = c.height();
  const float cx = w * 0.5f;
  const float cy = h * 0.58f;
  // The legs go down before the body: they start at cy + 0.16h while the body reaches cy + 0.28h,
  // so the ellipse hides their tops.
  for (float lx : {-0.24f, -0.08f, 0.1f, 0.26f}) c.fill_round_rect(cx + w * lx - w * 0.05f, cy + h * 0.16f, w * 0.1f, h * 0.18f, w * 0.03f, rgb(0xC2185B));
  c.fill_ellipse(cx, cy, w * 0.4f, h * 0.28f, 0, body);
  c.fill_polygon({{cx - w * 0.22f, cy - h * 0.18f}, {cx - w * 0.12f, cy - h * 0.38f}, {cx - w * 0.04f, cy - h * 0.2f}},
                 rgb(0xC2185B));
  c.fill_ellipse(cx + w * 0.36f, cy + h * 0.02f, w * 0.09f, h * 0.08f, 0, rgb(0xF06292));
  c.fill_circle(cx + w * 0.33f, cy + h * 0.02f, w * 0.015f, kInk);
  c.fill_circle(cx + w * 0.39f, cy + h * 0.02f, w * 0.015f, kInk);
  c.fill_circle(cx + w * 0.18f, cy - h * 0.08f, w * 0.03f, kInk);
  c.fill_round_rect(cx - w * 0.1f, cy - h * 0.27f, w * 0.2f, h * 0.04f, h * 0.02f, rgb(0x880E4F));
  // The radius is 0.09w, 0.11w and 0.13w for 1, 2 and 3, but 4 drops back to 0.07w. On a 120-pixel
  // square that makes 10.8 to 15.6 pixels for the three periods; the largest coin overlaps the
  // slot, so it has to be drawn after it to lie in front.
  const float coin = w * (0.07f + 0.02f * static_cast<float>(number % 4));
  c.fill_circle(cx, cy - h * 0.36f, coin, kGold);
  c.stroke_circle(cx, cy - h * 0.36f, coin, coin * 0.18f, kGoldDark);
  // Numbers other than 1 and 2, such as 0 or 4, are labelled 30 days, although the tint and the
  // coin still follow the number.
  c.text(std::to_string(number == 1 ? 7 : number == 2 ? 15 : 30) + "일", cx - w * 0.04f, cy + h * 0.02f,
         {.size = h * 0.17f, .colour = rgb(0x880E4F), .bold = true});
}

// The motif of an entrance effect, by the word in its name.
enum class Motif { cloud, confetti, petal, maple, sparkle, lightning, rays, fire, heart, swirl };

// Compares the start of the name, so a variant tail such as the "2_" of "반짝이2_" does not matter.
// None of these words begins another, which makes the order of the tests free; a longer word built
// on a listed one would have to be tested first. An unlisted word becomes a swirl.
Motif motif_of(std::string_view effect) {
  if (effect.starts_with("구름")) return Motif::cloud;
  if (effect.starts_with("꽃가루")) return Motif::confetti;
  if (effect.starts_with("꽃잎")) return Motif::petal;
  if (effect.starts_with("단풍")) return Motif::maple;
  if (effect.starts_with("반짝이")) return Motif::sparkle;
  if (effect.starts_with("번개")) return Motif::lightning;
  if (effect.starts_with("분산빛")) return Motif::rays;
  if (effect.starts_with("불번짐")) return Motif::fire;
  if (effect.starts_with("하트")) return Motif::heart;
  return Motif::swirl;
}

// Splits "구름3" or "반짝이2_3" into the effect's word ("구름", "반짝이2_") and the frame (3).
std::optional<std::pair<std::string, int>> entrance_frame(std::string_view sprite) {
  const std::optional<std::string_view> rest = after_prefix(sprite, "입장_");
  if (!rest || rest->empty()) return std::nullopt;
  // Walks back over the trailing ASCII digits byte by byte. In UTF-8 no byte of a Korean letter
  // lies between '0' and '9', so the cut cannot fall inside a letter.
  std::size_t digits = rest->size();
  while (digits > 0 && (*rest)[digits - 1] >= '0' && (*rest)[digits - 1] <= '9') --digits;
  // Both parts are required: "입장_구름" has no frame and "입장_12" has no word. In "입장_반짝이2_3" the walk
  // stops at the underscore, which keeps the 2 with the word; "입장_반짝이23" would be frame 23 of
  // "반짝이".
  if (digits == rest->size() || digits == 0) return std::nullopt;
  const std::optional<int> frame = parse_number(rest->substr(digits));
  if (!frame) return std::nullopt;
  // The word is copied into a string, so the result stays valid after the sprite name is gone.
  return std::pair{std::string(rest->substr(0, digits)), *frame};
}

void heart(Canvas& c, float x, float y, float r, Colour colour) {
  c.fill_circle(x - r * 0.5f, y - r * 0.2f, r * 0.55f, colour);
  c.fill_circle(x + r * 0.5f, y - r * 0.2f, r * 0.55f, colour);
  c.fill_polygon({{x - r * 1.02f, y}, {x + r * 1.02f, y}, {x, y + r * 1.1f}}, colour);
}

// One frame of an entrance effect: the motif scattered around a ring that turns and grows per frame.
void entrance(Canvas& c, const std::string& effect, int frame) {
  const Motif motif = motif_of(effect);
  const float w = c.width();
  const float h = c.height();
  const float cx = w / 2;
  const float cy = h / 2;
  // Frames 1 to 4 give 0.55, 0.65, 0.75 and 0.85, and frame 5 is small again. The turn below does
  // not wrap with it: it adds 0.35 radians, about 20 degrees, per frame.
  const float grow = 0.55f + 0.1f * static_cast<float>((frame - 1) % 4);
  const float turn = 0.35f * static_cast<float>(frame);
  // A variant number ("반짝이2_") changes the colour.
  int variant = 0;
  // The last digit from 1 to 9 wins and a zero is skipped; a word without digits stays at 0. The
  // frame number was already cut off by entrance_frame, so it cannot be mistaken for a variant.
  for (char ch : effect) if (ch >= '1' && ch <= '9') variant = ch - '0';
  const Colour glow[] = {rgb(0xFFF59D, 0.35f), rgb(0x80DEEA, 0.35f), rgb(0xCE93D8, 0.35f), rgb(0xFFCC80, 0.35f)};
  // The glow comes first so that the motifs lie on top of it. Variant 4 shares the colour of
  // variant 0.
  c.fill_circle(cx, cy, w * 0.3f * grow, glow[variant % 4]);
  const int count = 8;
  for (int i = 0; i < count; ++i) {
    const float a = turn + 2 * kPi * static_cast<float>(i) / count;
    const float x = cx + std::cos(a) * w * 0.36f * grow;
    const float y = cy + std::sin(a) * h * 0.36f * grow;
    // At the largest growth the ring lies 0.306w from the centre and the widest motif, the cloud,
    // reaches about 0.1w further. That stays within the half width of 0.5w; raising either factor
    // eats into this margin.
    const float r = w * 0.07f;
    switch (motif) {
      case Motif::cloud:
        c.fill_circle(x, y, r, rgb(0xECEFF1));
        c.fill_circle(x + r * 0.7f, y + r * 0.2f, r * 0.75f, rgb(0xCFD8DC));
        break;
      case Motif::confetti: {
        const Colour cs[] = {rgb(0xEF5350), rgb(0x42A5F5), rgb(0x66BB6A), rgb(0xFFCA28)};
        // The factor 57.3 turns radians into degrees, so the flake tilts with its place on the
        // ring. Eight flakes over four colours put equal colours opposite each other.
        c.fill_ellipse(x, y, r * 0.7f, r * 0.3f, a * 57.3f, cs[i % 4]);
        break;
      }
      case Motif::petal:
        c.fill_ellipse(x, y, r, r * 0.5f, a * 57.3f, rgb(0xF8BBD0));
        break;
      case Motif::maple:
        star(c, x, y, r, 5, i % 2 ? rgb(0xE64A19) : rgb(0xFFA000));
        break;
      case Motif::sparkle: {
        const Colour cs[] = {rgb(0xFFF176), rgb(0x80DEEA), rgb(0xE1BEE7), rgb(0xFFE082)};
        star(c, x, y, r * (i % 2 ? 0.7f : 1.0f), 4, cs[variant % 4]);
        break;
      }
      case Motif::lightning:
        c.fill_polygon({{x, y - r}, {x + r * 0.5f, y - r * 0.1f}, {x + r * 0.1f, y}, {x + r * 0.4f, y + r},
                        {x - r * 0.4f, y - r * 0.05f}, {x, y - r * 0.15f}},
                       rgb(0xFFEB3B));
        break;
      case Motif::rays:
        // The inner end stays at 0.1w while the outer end rides on the ring, so the rays lengthen
        // from about 0.1w in frame 1 to 0.2w in frame 4.
        c.line(cx + std::cos(a) * w * 0.1f, cy + std::sin(a) * h * 0.1f, x, y, r * 0.35f, rgb(0xFFF9C4));
        break;
      case Motif::fire:
        c.fill_ellipse(x, y, r * 0.6f, r, 0, rgb(0xFF7043));
        c.fill_ellipse(x, y + r * 0.25f, r * 0.35f, r * 0.55f, 0, rgb(0xFFCA28));
        break;
      case Motif::heart:
        heart(c, x, y, r, i % 2 ? rgb(0xE91E63) : rgb(0xF48FB1));
        break;
      case Motif::swirl:
        // The added quarter turn lays the ellipse across the petal's direction, along the ring,
        // which makes the eight strokes read as one rotation.
        c.fill_ellipse(x, y, r * 1.1f, r * 0.3f, (a + kPi / 2) * 57.3f, variant == 2 ? rgb(0x4DD0E1) : rgb(0xFFD54F));
        break;
    }
  }
}

// A voice set: a microphone with sound waves, tinted by its number.
void voice(Canvas& c, int number) {
  const Colour tints[] = {rgb(0x4FC3F7), rgb(0xFFB74D), rgb(0xBA68C8), rgb(0x81C784)};
  // The tints repeat after four numbers: 0 and 4 share the first, 5 takes the second.
  const Colour tint = tints[static_cast<std::size_t>(std::abs(number)) % 4];
  const float w = c.width();
  const float h = c.height();
  c.fill_circle(w / 2, h / 2, w * 0.46f, rgb(0x263238));
  c.fill_round_rect(w * 0.42f, h * 0.2f, w * 0.16f, h * 0.38f, w * 0.08f, tint);
  c.line(w / 2, h * 0.62f, w / 2, h * 0.76f, w * 0.04f, tint);
  c.line(w * 0.38f, h * 0.76f, w * 0.62f, h * 0.76f, w * 0.04f, tint);
  for (int i = 1; i <= 2; ++i) {
    const float r = w * (0.16f + 0.08f * static_cast<float>(i));
    for (float side : {-1.0f, 1.0f}) {
      for (int s = 0; s < 4; ++s) {
        // An arc is four straight pieces of 0.3 radians, from -0.6 to 0.6, and `side` mirrors it
        // to the left. The two radii are 0.24w and 0.32w.
        const float a0 = -0.6f + 0.3f * static_cast<float>(s);
        const float a1 = a0 + 0.3f;
        c.line(w / 2 + side * std::cos(a0) * r, h * 0.4f + std::sin(a0) * r, w / 2 + side * std::cos(a1) * r,
               h * 0.4f + std::sin(a1) * r, w * 0.025f, tint);
      }
    }
  }
}

}  // namespace

// For the prefix rules, size_of also decides whether a name belongs: it gives no size when the
// tail does not parse. The painter receives the bare name and parses it again, so both lambdas of
// a rule must use the same parser.
void add_shop_painters(RuleSheet& rules) {
  rules.prefix("pig0", {
      .size_of = [](std::string_view sprite) -> std::optional<PictureSize> {
        if (!number_after(sprite, "pig0")) return std::nullopt;
        return PictureSize{120, 120};
      },
      .paint = [](Canvas& c, std::string_view sprite) { piggy_bank(c, number_after(sprite, "pig0").value_or(1)); },
      .fits_any_size = false,
  });
  rules.prefix("입장_", {
      .size_of = [](std::string_view sprite) -> std::optional<PictureSize> {
        // entrance_frame strips "입장_" itself, so the prefix here and the one in that function have
        // to change together.
        if (!entrance_frame(sprite)) return std::nullopt;
        return PictureSize{160, 160};
      },
      .paint =
          [](Canvas& c, std::string_view sprite) {
            const auto frame = entrance_frame(sprite);
            if (frame) entrance(c, frame->first, frame->second);
          },
      .fits_any_size = false,
  });
  rules.prefix("Voice_", {
      .size_of = [](std::string_view sprite) -> std::optional<PictureSize> {
        if (!number_after(sprite, "Voice_")) return std::nullopt;
        return PictureSize{120, 120};
      },
      .paint = [](Canvas& c, std::string_view sprite) { voice(c, number_after(sprite, "Voice_").value_or(0)); },
      .fits_any_size = false,
  });
  rules.exact("Shop_tap01", fixed_painter({200, 73}, [](Canvas& c, std::string_view) {
    button_face(c, rgb(0xFFD54F), rgb(0xF57F17), "");
  }, true));
  rules.exact("Shop_tap02", fixed_painter({200, 72}, [](Canvas& c, std::string_view) {
    button_face(c, rgb(0x546E7A), rgb(0x263238), "");
  }, true));
  rules.exact("shop_item_bg", fixed_painter({168, 196}, [](Canvas& c, std::string_view) {
    panel_face(c, rgb(0x3E2723), rgb(0x21130D), rgb(0xC8A165));
  }, true));
}

}  // namespace gostop::art
