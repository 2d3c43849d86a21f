// Drawings shared by several painter families.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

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
using Points = std::vector<std::pair<float, float>>;

// The points of a quadratic curve from (x0, y0) to (x1, y1) pulled towards (cx, cy).
Points curve(float x0, float y0, float cx, float cy, float x1, float y1, int steps = 12);
// A stroke along the points, its width running from `from` at the first point to `to` at the last.
void tapered_stroke(Canvas& c, const Points& path, float from, float to, Colour colour);
// A pointed leaf or petal from (x0, y0) to (x1, y1), `width` across its middle.
void leaf(Canvas& c, float x0, float y0, float x1, float y1, float width, Colour colour);
// A bird in flight seen from the side, wings raised, facing left (`facing` -1) or right (1);
// `size` is its length.
void flying_bird(Canvas& c, float cx, float cy, float size, float facing, Colour body, Colour wing, Colour beak);
// A butterfly seen from above, `size` across its wings.
void butterfly(Canvas& c, float cx, float cy, float size, Colour wing, Colour spot);
// An iris flower `size` high: three upright petals over three falls with a yellow mark.
void iris_flower(Canvas& c, float cx, float cy, float size, Colour petal, Colour fall);
// A maple leaf of five lobes with its stalk, turned by `degrees`.
void maple_leaf(Canvas& c, float cx, float cy, float r, float degrees, Colour colour);
// A crescent moon `r` high, its bright edge to the right.
void crescent(Canvas& c, float cx, float cy, float r, Colour colour);
// Rays behind a word; `frame` turns the rays and swells the word.
void burst_word(Canvas& c, std::string_view word, Colour fill, Colour outline, Colour rays, int frame);

}  // namespace gostop::art
