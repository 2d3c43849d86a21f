/*
 * Opens a font face on its first request and keeps it under its clamped size, weight and outline
 * until the set is destroyed, so callers borrow the pointers and must not close them.
 */
#include "platform/sdl/font_set.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>

namespace gostop::platform::sdl {

FontSet::FontSet(FontFiles files) : files_(std::move(files)) {}

FontSet::~FontSet() {
  for (auto& [key, font] : fonts_) {
    if (font) TTF_CloseFont(font);
  }
}

TTF_Font* FontSet::font(int pixel_size, bool bold, int outline) {
  pixel_size = std::clamp(pixel_size, 4, 400);
  outline = std::clamp(outline, 0, 16);
  const auto key = std::make_tuple(pixel_size, bold, outline);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;

  TTF_Font* font = TTF_OpenFont((bold ? files_.bold : files_.regular).string().c_str(), pixel_size);
  if (!font && bold) font = TTF_OpenFont(files_.regular.string().c_str(), pixel_size);
  if (!font) {
    problem_ = "cannot open the font " + files_.regular.string() + ": " + TTF_GetError();
  } else {
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(font, outline);
  }
  // A failure is stored as null too, so it is not tried again, and the destructor has to skip
  // nulls.
  fonts_[key] = font;
  return font;
}

}  // namespace gostop::platform::sdl
