// The painters of sprite names: a table of rules, each a pattern and the painter it leads to, asked in
// order. The game's art fills it at start-up; the backend only looks names up in it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/canvas.h"

namespace gostop::platform::sdl {

// The size a picture has when its sprite asks for none, in ui units.
struct PictureSize {
  float width = 0;
  float height = 0;
};

// Draws one family of pictures. `size_of` answers for the names of the family it knows (nullopt for
// any other name); `paint` fills a canvas of any size with the picture of such a name, scaled to it.
struct Painter {
  std::function<std::optional<PictureSize>(std::string_view sprite)> size_of;
  std::function<void(Canvas& canvas, std::string_view sprite)> paint;
  // True for pictures that are drawn at the size the sprite asks for (panels, buttons); false for
  // pictures of a fixed shape that are painted at their natural proportions and then stretched.
  bool fits_any_size = false;
};

// How a rule's pattern is compared with a sprite name.
enum class NameMatch : std::uint8_t {
  exact,           // the name is the pattern
  prefix,          // the name starts with the pattern
  exact_any_case,  // the name in lower case is the pattern
  words_any_case,  // the name in lower case holds every word of the pattern (words split by spaces)
};

struct PainterRule {
  NameMatch match = NameMatch::exact;
  std::string pattern;
  Painter painter;
};

// The rules in the order added. A name is painted by the first rule whose pattern matches it and
// whose painter knows it; a name no rule takes has no painter.
class PainterRegistry {
 public:
  void add(NameMatch match, std::string pattern, Painter painter);

  // The painter for a sprite name and the natural size of its picture, or null.
  const Painter* find(std::string_view sprite, PictureSize* size = nullptr) const;
  bool has_painter(std::string_view sprite) const { return find(sprite) != nullptr; }
  // Counts the rules added, so a cache of look-ups knows when to start again.
  std::uint64_t generation() const { return generation_; }

 private:
  std::vector<PainterRule> rules_;
  std::uint64_t generation_ = 0;
};

// A painter of one picture with a natural size of `size`: `paint` draws it on any canvas; with
// `fits_any_size` it is drawn at the size the sprite asks for, else stretched from its proportions.
Painter fixed_painter(PictureSize size, std::function<void(Canvas&, std::string_view)> paint, bool fits_any_size);

// The picture for a name nobody paints: a hatched box with the name written in it.
void paint_placeholder(Canvas& canvas, std::string_view sprite);

}  // namespace gostop::platform::sdl
