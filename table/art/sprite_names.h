// The sprite names of the game table that the painter knows how to draw: card faces, the digit
// families, numbered frames of the effects, and the named pictures of the table's widgets.
#pragma once

#include <span>
#include <string_view>

namespace gostop::table {

// Prefixes followed by a decimal number ("img_num_count_7", "img_anibbuck_3").
std::span<const std::string_view> numbered_sprite_prefixes();
// Names drawn as they are ("img_table_bg", "img_mark_livecard", ...).
std::span<const std::string_view> named_sprites();
// Whether `name` is a card picture: "img_card_<month 1-12>_<position 1-4>" or "img_card_0_<1-5>".
bool is_card_picture(std::string_view name);
// Whether the painter draws `name`; the empty name (a layer with no picture) counts as drawable.
bool is_drawable_sprite(std::string_view name);

}  // namespace gostop::table
