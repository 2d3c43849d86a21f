// Drawings shared by several painter families.
#pragma once

#include <string_view>

#include "platform/sdl/canvas.h"

namespace gostop::art {

using platform::Colour;
using platform::sdl::Canvas;

// A glossy rounded button over the whole canvas; `caption` is written on it when not empty.
void button_face(Canvas& c, Colour top, Colour bottom, std::string_view caption);
// A dialog or panel background over the whole canvas: a shadowed rounded box with a rim.
void panel_face(Canvas& c, Colour top, Colour bottom, Colour rim);
// A round portrait whose colours follow the number; 0 is the seat this client plays for.
void avatar(Canvas& c, int number);
// A grade badge: a numbered hexagon for 1 to 12, a crown with the rank for 100, 200 and 300.
void grade_badge(Canvas& c, int grade);
// A check box, ticked or not.
void check_box(Canvas& c, bool on);
// A star of `points` tips.
void star(Canvas& c, float cx, float cy, float r, int points, Colour colour);
// Rays behind a word; `frame` turns the rays and swells the word.
void burst_word(Canvas& c, std::string_view word, Colour fill, Colour outline, Colour rays, int frame);

}  // namespace gostop::art
