/*
 * Gathers the painter families into one registry, and draws a striped box with the sprite's name
 * as a placeholder.
 */
#include <algorithm>
#include <string>

#include "platform/sdl/art/family_painters.h"
#include "platform/sdl/art/palette.h"

namespace gostop::platform::sdl {

PainterRegistry make_game_painters() {
  PainterRegistry registry;
  add_card_painters(registry);
  add_digit_painters(registry);
  add_text_painters(registry);
  add_widget_painters(registry);
  add_screen_button_painters(registry);
  add_icon_painters(registry);
  add_table_painters(registry);
  add_result_painters(registry);
  add_dialog_painters(registry);
  add_keyword_painters(registry);
  return registry;
}

void paint_placeholder(Canvas& c, std::string_view sprite) {
  c.fill_rect(0, 0, c.width(), c.height(), rgb(0x424242, 0.8f));
  // Starts a full height left of the canvas, since each stripe leans right by the height; starting
  // at 0 would leave the top left corner bare.
  for (float x = -c.height(); x < c.width(); x += 14) {
    c.line(x, c.height(), x + c.height(), 0, 3, rgb(0xFF00FF, 0.35f));
  }
  c.stroke_round_rect(0, 0, c.width(), c.height(), 0, 2, rgb(0xFF00FF));
  // The text size is a quarter of the height, kept within 8 to 20: a height of 40 gives 10, 200
  // gives 20.
  c.text(sprite.empty() ? std::string_view("(no name)") : sprite, c.width() / 2, c.height() / 2,
         {.size = std::clamp(c.height() * 0.25f, 8.0f, 20.0f), .colour = kWhite, .bold = true,
          .outline = 1, .outline_colour = rgb(0x000000), .max_width = c.width() * 0.95f});
}

}  // namespace gostop::platform::sdl
