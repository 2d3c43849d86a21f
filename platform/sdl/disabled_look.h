// How a button that cannot be pressed looks: its picture and texts greyed and faded.
#pragma once

#include "platform/sdl/png_writer.h"

namespace gostop::platform::sdl {

// The share of its alpha a greyed picture keeps, so the table shows a little through it.
inline constexpr float kGreyedAlpha = 0.8f;

// Turns every pixel to a flat grey of its brightness, pulled towards mid grey so the picture has
// less contrast; alpha is left alone (the pixels are not premultiplied).
void grey_out(RgbaImage& image);

}  // namespace gostop::platform::sdl
