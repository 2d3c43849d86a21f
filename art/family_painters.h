// The families of painted pictures and the sheet of rules they are written into; game_painters.cpp
// puts the sheet in its order.
#pragma once

#include <string>
#include <vector>

#include "platform/sdl/painter_registry.h"

namespace gostop::art {

using platform::Colour;
using platform::sdl::Canvas;
using platform::sdl::fixed_painter;
using platform::sdl::NameMatch;
using platform::sdl::Painter;
using platform::sdl::PainterRule;
using platform::sdl::PictureSize;

// The rules of the game's art in three sections, installed in this order:
//  1. names of their own (exact), in any order: no two rules may name the same picture;
//  2. families by prefix, longest prefix first, so a more particular family is asked first (a
//     family's painter may refuse a name, which then goes on to shorter prefixes);
//  3. the words of screen parts, in the order written: the first whose words the name holds wins.
class RuleSheet {
 public:
  void exact(std::string name, Painter painter);
  void prefix(std::string prefix, Painter painter);
  void words(std::string words, Painter painter);
  void exact_any_case(std::string name, Painter painter);

  // The three sections in their order. Throws std::logic_error when two rules of one section have
  // the same pattern (the second could never paint).
  std::vector<PainterRule> ordered() const;

 private:
  std::vector<PainterRule> exact_;
  std::vector<PainterRule> prefixes_;
  std::vector<PainterRule> words_;
};

// "img_card_<month>_<position>" for the 48 month cards, "img_card_0_1" (back), "img_card_0_2"
// (bomb dummy), "img_card_0_3" to "img_card_0_5" (bonus cards).
void add_card_painters(RuleSheet& rules);
// Digit pictures: counters, scores, Go counts, timer, multipliers and month numbers.
void add_digit_painters(RuleSheet& rules);
// Text pictures: win, lose, mission titles, Go counts, result marks, effect frames.
void add_text_painters(RuleSheet& rules);
// Buttons, dialog parts ("Common" atlas), toggles, avatars, outlines and grades.
void add_widget_painters(RuleSheet& rules);
// Emoticons, money packs, reward icons, check boxes and the table's exit button.
void add_icon_painters(RuleSheet& rules);
// The buttons and parts of the login and lobby screens ("btn_login", "btn_menu", "btn_entrance",
// "login_card", "lobby_top_bar", ...), exact names that win over the plain "btn" family.
void add_screen_button_painters(RuleSheet& rules);
// The shop's pictures: piggy banks ("pig01" ...), entrance effect frames ("입장_구름1" ...), voice
// sets ("Voice_1" ...), the main tabs ("Shop_tap01", "Shop_tap02") and the entries' background.
void add_shop_painters(RuleSheet& rules);
// The game table's own parts (felt, player panels, signs, score labels, mission strip).
void add_table_painters(RuleSheet& rules);
// The result dialog's parts.
void add_result_painters(RuleSheet& rules);
// The frames, shades and gauges of dialogs.
void add_dialog_painters(RuleSheet& rules);
// Screen parts named by what they are ("..._bg", "img_btn_go", "loading_gage", "lock", ...): drawn
// by the words in their names, after every other family.
void add_keyword_painters(RuleSheet& rules);

}  // namespace gostop::art
