// Painters of sprite names, looked up by exact name or by the family prefix of a name.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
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

// The painters of the backend. A name is looked up exactly first, then by the longest registered
// prefix whose painter knows the name, then by shorter prefixes, then by the fallbacks.
class PainterRegistry {
 public:
  void add_exact(std::string name, Painter painter);
  void add_prefix(std::string prefix, Painter painter);
  // A painter asked, in the order added, for names that no exact name or prefix knows.
  void add_fallback(Painter painter);

  // The painter for a sprite name and the natural size of its picture, or null.
  const Painter* find(std::string_view sprite, PictureSize* size = nullptr) const;
  bool has_painter(std::string_view sprite) const { return find(sprite) != nullptr; }
  // Counts the painters added, so a cache of look-ups knows when to start again.
  std::uint64_t generation() const { return generation_; }

 private:
  std::map<std::string, Painter, std::less<>> exact_;
  std::map<std::string, Painter, std::less<>> prefixes_;
  std::vector<Painter> fallbacks_;
  std::uint64_t generation_ = 0;
};

// Every painter of the game's sprite families: cards, digits, text pictures, effects, buttons,
// dialog parts, avatars and grades.
PainterRegistry make_game_painters();

// A painter of one picture with a natural size of `size`: `paint` draws it on any canvas; with
// `fits_any_size` it is drawn at the size the sprite asks for, else stretched from its proportions.
Painter fixed_painter(PictureSize size, std::function<void(Canvas&, std::string_view)> paint, bool fits_any_size);

// The picture for a name nobody paints: a hatched box with the name written in it.
void paint_placeholder(Canvas& canvas, std::string_view sprite);

}  // namespace gostop::platform::sdl
