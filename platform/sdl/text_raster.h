// Turning UTF-8 text into pixels with SDL2_ttf.
#pragma once

#include <string_view>

#include "platform/sdl/png_writer.h"
#include "platform/ui/geometry.h"

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace gostop::platform::sdl {

// The text drawn in one colour (anti-aliased, straight alpha). An empty image for empty text, a null
// font or a rendering failure.
RgbaImage rasterise_text(TTF_Font* font, std::string_view utf8, Colour colour);

// Width in pixels of the text as rasterise_text would draw it (0 for a null font).
int text_width(TTF_Font* font, std::string_view utf8);

}  // namespace gostop::platform::sdl
