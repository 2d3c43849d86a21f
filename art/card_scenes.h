// The pictures of the cards that show more than their month's plant: the brights (crane and sun,
// curtain, full moon, phoenix, rain man), the animals (warbler, cuckoo, bridge, butterflies, boar,
// geese, sake cup, deer, swallow) and December's double junk (the thunder drum).
#pragma once

#include "match/cards.h"
#include "platform/sdl/canvas.h"

namespace gostop::art {

// Draws the card's own picture into its picture box (3, 27) to (82, 107) of a card of 85 x 130
// units, plant and all; false, drawing nothing, for a card that shows only its plant.
bool draw_card_scene(platform::sdl::Canvas& canvas, match::Serial serial);

}  // namespace gostop::art
