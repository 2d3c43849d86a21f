// The plants of the twelve months, as names and as drawings on a card face.
#pragma once

#include <string_view>

#include "platform/sdl/canvas.h"
#include "platform/ui/geometry.h"

namespace gostop::art {

using platform::Colour;
using platform::sdl::Canvas;

// The Korean name of a month's plant ("솔", "매화", ... "비"); empty outside 1..12.
std::string_view month_plant_name(int month);
// The month's own colour on the cards.
Colour month_colour(int month);
// Draws the month's plant into the box (x, y, w, h) of a card face in card units.
void draw_month_motif(Canvas& canvas, int month, float x, float y, float w, float h);

}  // namespace gostop::art
