/*
 * Renders a line of UTF-8 with SDL_ttf, repacks the result as tight RGBA rows and applies the
 * colour's opacity last; the width query measures with the same font without rendering.
 */
#include "platform/sdl/text_raster.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace gostop::platform::sdl {
namespace {

Uint8 to_byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

RgbaImage rasterise_text(TTF_Font* font, std::string_view utf8, Colour colour) {
  RgbaImage out;
  if (!font || utf8.empty()) return out;
  // A string_view need not end in a zero byte, which the C call needs.
  const std::string text(utf8);
  SDL_Color c{to_byte(colour.r), to_byte(colour.g), to_byte(colour.b), 255};
  SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, text.c_str(), c);
  if (!glyphs) return out;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(glyphs);
  if (!rgba) return out;
  out.width = rgba->w;
  out.height = rgba->h;
  out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
  const std::size_t row = static_cast<std::size_t>(out.width) * 4;
  SDL_LockSurface(rgba);
  for (int y = 0; y < out.height; ++y) {
    // SDL may pad its rows, so the source advances by pitch while the output rows are exactly
    // width * 4 bytes.
    std::memcpy(out.pixels.data() + static_cast<std::size_t>(y) * row,
                static_cast<const Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch, row);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  if (colour.a < 1) {
    // The glyphs were rendered opaque, so each alpha byte holds edge coverage; scaling it by 0.5
    // turns 200 into 100.
    for (std::size_t i = 3; i < out.pixels.size(); i += 4) {
      out.pixels[i] = static_cast<std::uint8_t>(out.pixels[i] * std::clamp(colour.a, 0.0f, 1.0f) + 0.5f);
    }
  }
  return out;
}

int text_width(TTF_Font* font, std::string_view utf8) {
  if (!font || utf8.empty()) return 0;
  int w = 0;
  int h = 0;
  if (TTF_SizeUTF8(font, std::string(utf8).c_str(), &w, &h) != 0) return 0;
  return w;
}

}  // namespace gostop::platform::sdl
