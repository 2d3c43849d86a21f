// The families of painted pictures; make_game_painters registers them all.
#pragma once

#include "platform/sdl/art/painter_registry.h"

namespace gostop::platform::sdl {

// "img_card_<month>_<position>" for the 48 month cards, "img_card_0_1" (back), "img_card_0_2"
// (bomb dummy), "img_card_0_3" to "img_card_0_5" (bonus cards).
void add_card_painters(PainterRegistry& registry);
// Digit pictures: counters, scores, Go counts, timer, multipliers and month numbers.
void add_digit_painters(PainterRegistry& registry);
// Text pictures: win, lose, mission titles, Go counts, result marks, effect frames.
void add_text_painters(PainterRegistry& registry);
// Buttons, dialog parts ("Common" atlas), toggles, avatars, outlines and grades.
void add_widget_painters(PainterRegistry& registry);
// Emoticons, money packs, reward icons, check boxes and the table's exit button.
void add_icon_painters(PainterRegistry& registry);
// The buttons and parts of the login and lobby screens ("btn_login", "btn_menu", "btn_entrance",
// "login_card", "lobby_top_bar", ...), exact names that win over the plain "btn" family.
void add_screen_button_painters(PainterRegistry& registry);
// The game table's own parts (felt, player panels, signs, score labels, mission strip).
void add_table_painters(PainterRegistry& registry);
// The result dialog's parts.
void add_result_painters(PainterRegistry& registry);
// The frames, shades and gauges of dialogs.
void add_dialog_painters(PainterRegistry& registry);
// Screen parts named by what they are ("..._bg", "img_btn_go", "loading_gage", "lock", ...): drawn
// by the words in their names, after every other family.
void add_keyword_painters(PainterRegistry& registry);

}  // namespace gostop::platform::sdl
