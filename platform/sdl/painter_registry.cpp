/*
 * Looks up the painter of a sprite name by trying the rules in the order they were added, so
 * specific rules must be added before broad ones that would also take their names. A rule wins
 * only when its pattern matches and its painter returns a size for the name. The drawing at the
 * end is separate from the look-up: find() gives null for an unknown name and does not fall back
 * to it.
 */
#include "platform/sdl/painter_registry.h"

#include <algorithm>
#include <cctype>

namespace gostop::platform::sdl {
namespace {

std::string lower_case(std::string_view name) {
  std::string out(name);
  for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return out;
}

// Words are found as plain substrings in any order: "card back" matches "img_back_card". A pattern
// without words matches every name.
bool holds_every_word(std::string_view lower, std::string_view words) {
  while (!words.empty()) {
    const std::size_t cut = words.find(' ');
    const std::string_view word = words.substr(0, cut);
    if (!word.empty() && lower.find(word) == std::string_view::npos) return false;
    if (cut == std::string_view::npos) break;
    words.remove_prefix(cut + 1);
  }
  return true;
}

constexpr Colour colour(std::uint32_t hex, float alpha = 1) {
  return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
          static_cast<float>(hex & 0xFF) / 255.0f, alpha};
}

// Whether `sprite` matches the rule's pattern; `lower` is the sprite in lower case.
bool matches(const PainterRule& rule, std::string_view sprite, std::string_view lower) {
  switch (rule.match) {
    case NameMatch::exact: return sprite == rule.pattern;
    case NameMatch::prefix: return sprite.starts_with(rule.pattern);
    // The pattern itself is not lowered, so for both any-case matches it must be written in lower
    // case.
    case NameMatch::exact_any_case: return lower == rule.pattern;
    case NameMatch::words_any_case: return holds_every_word(lower, rule.pattern);
  }
  return false;
}

}  // namespace

void PainterRegistry::add(NameMatch match, std::string pattern, Painter painter) {
  rules_.push_back({match, std::move(pattern), std::move(painter)});
  ++generation_;
}

const Painter* PainterRegistry::find(std::string_view sprite, PictureSize* size) const {
  const std::string lower = lower_case(sprite);
  for (const PainterRule& rule : rules_) {
    if (!matches(rule, sprite, lower)) continue;
    // A painter that does not know the name passes it on to the later rules.
    if (auto s = rule.painter.size_of(sprite)) {
      if (size) *size = *s;
      // Points into the rule list, so it must not be kept across add(), which may move the rules.
      return &rule.painter;
    }
  }
  return nullptr;
}

Painter fixed_painter(PictureSize size, std::function<void(Canvas&, std::string_view)> paint, bool fits_any_size) {
  return {.size_of = [size](std::string_view) { return std::optional<PictureSize>(size); },
          .paint = std::move(paint), .fits_any_size = fits_any_size};
}

void paint_placeholder(Canvas& c, std::string_view sprite) {
  c.fill_rect(0, 0, c.width(), c.height(), colour(0x424242, 0.8f));
  // Each line climbs to the right by the full height, so starting at -height covers the left edge
  // too: at height 50 the first runs from (-50, 50) to (0, 0).
  for (float x = -c.height(); x < c.width(); x += 14) {
    c.line(x, c.height(), x + c.height(), 0, 3, colour(0xFF00FF, 0.35f));
  }
  c.stroke_round_rect(0, 0, c.width(), c.height(), 0, 2, colour(0xFF00FF));
  c.text(sprite.empty() ? std::string_view("(no name)") : sprite, c.width() / 2, c.height() / 2,
         {.size = std::clamp(c.height() * 0.25f, 8.0f, 20.0f), .colour = Colour{1, 1, 1, 1}, .bold = true,
          .outline = 1, .outline_colour = colour(0x000000), .max_width = c.width() * 0.95f});
}

}  // namespace gostop::platform::sdl
