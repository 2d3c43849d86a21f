/*
 * Finds the painter for a sprite name and counts the changes made. A matching key is not enough:
 * the painter's size_of() must accept the name too, or the search goes on to shorter prefixes and
 * then to the fallbacks in order.
 */
#include "platform/sdl/art/painter_registry.h"

namespace gostop::platform::sdl {

void PainterRegistry::add_exact(std::string name, Painter painter) {
  exact_[std::move(name)] = std::move(painter);
  ++generation_;
}

void PainterRegistry::add_fallback(Painter painter) {
  // The vector may move its painters as it grows, so a pointer that find() took from it is not to
  // be kept past this call; the changed generation tells its holder.
  fallbacks_.push_back(std::move(painter));
  ++generation_;
}

void PainterRegistry::add_prefix(std::string prefix, Painter painter) {
  prefixes_[std::move(prefix)] = std::move(painter);
  ++generation_;
}

const Painter* PainterRegistry::find(std::string_view sprite, PictureSize* size) const {
  if (auto it = exact_.find(sprite); it != exact_.end()) {
    if (auto s = it->second.size_of(sprite)) {
      if (size) *size = *s;
      return &it->second;
    }
  }
  // Prefixes of the name, longest first: walk back from the name's own length.
  for (std::size_t len = sprite.size(); len > 0; --len) {
    auto it = prefixes_.find(sprite.substr(0, len));
    if (it == prefixes_.end()) continue;
    if (auto s = it->second.size_of(sprite)) {
      if (size) *size = *s;
      return &it->second;
    }
  }
  for (const Painter& painter : fallbacks_) {
    if (auto s = painter.size_of(sprite)) {
      if (size) *size = *s;
      return &painter;
    }
  }
  return nullptr;
}

Painter fixed_painter(PictureSize size, std::function<void(Canvas&, std::string_view)> paint, bool fits_any_size) {
  return {.size_of = [size](std::string_view) { return std::optional<PictureSize>(size); },
          .paint = std::move(paint), .fits_any_size = fits_any_size};
}

}  // namespace gostop::platform::sdl
