// For the tests: the sprite names of the game table that the painter knows how to draw: card
// faces, the digit families, numbered frames of the effects, and the named pictures of the table's
// widgets.
#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <span>
#include <string_view>

namespace gostop::table {

namespace sprite_names_detail {

// A name matches an entry here when the entry is followed by one to three digits and nothing else.
// Not every entry ends in an underscore, so "img_x2" and "Avatar3" are matches. Keep the array
// size equal to the number of entries: too small a size does not compile, and too large a one
// leaves an empty prefix at the end, which would make a bare "123" drawable.
inline constexpr std::array<std::string_view, 34> kNumbered = {
    "img_num_count_",      "img_num_score_",       "img_num_GoCount_",     "img_timer_",
    "img_muliple_",        "img_x",                "img_speedline_",       "img_card_flash_a_",
    "img_card_flash_b_",   "img_aniHongdan_",      "img_aniChungdan_",     "img_aniChodan_",
    "img_anigodori_char_", "img_anigodori_Rbird_", "img_anigodori_Gbird_", "img_anigodori_Ybird_",
    "img_aniClean_",       "img_ani_ddadak_",      "img_ani_newbbuck_",    "img_anibbuck_",
    "img_aniGet_assa_",    "img_anizzok_char_",    "img_char_win_",        "img_char_lose",
    "img_timer_clock_",    "img_nagari_sweat_",    "img_coin_",            "img_star_",
    "img_light_",          "img_bird_",            "img_text_",            "img_avatar_",
    "Avatar",              "img_grade_"};

// These are compared whole and byte for byte, so the spaces inside the Korean names count and
// nothing may follow a name.
inline constexpr std::array<std::string_view, 82> kNamed = {
    "img_table_bg",       "img_card_shadow",      "img_mark_livecard",   "img_mark_deadcard",
    "img_mark_deadcards", "img_mark_mission",     "img_mark_bomb",       "img_mark_bell",
    "img_mark_yourpick",  "img_mark_mypick",      "img_mission_blank",   "img_mission_frame",
    "img_panel_player",   "img_sign_first",       "img_sign_turn",       "img_label_score",
    "img_label_go",       "img_label_bbuk",       "img_label_shake",     "img_count_bg",
    "img_count_bg2",      "img_exit_book",        "img_btn_exit",        "img_start_panel",
    "img_nagari_mark",    "img_pause_panel",      "img_popup_bg",        "img_gauge",
    "img_btn_yes",        "img_btn_no",           "img_btn_go",          "img_btn_stop",
    "img_btn_viewboard",  "img_btn_ok",           "img_btn_detail",      "img_result_bg",
    "img_result_bg2",     "img_text_win",         "img_text_lose",       "img_flower",
    "img_win_animation",  "img_lose_animation",   "img_ani_pad",         "img_ani_warning",
    "img_ani_char",       "img_ani_shade",        "img_ani_gwang",       "img_ani_backlight",
    "img_ani_circle",     "img_ani_banner",       "img_ani_bomb",        "img_ani_fire",
    "img_ani_smoke",      "img_ani_gwangbak",     "img_ani_peebak",      "img_ani_gobak",
    "img_ani_mungdda",    "img_ani_firstbbuck",   "img_mission_o",       "img_mission_x",
    "img_gostop_state",   "img_allin",            "img_overflow",        "img_mark_result",
    "img_sun_emblem",     "img_stake_bg",         "img_arrow_down",      "img_arrow_up",
    "img_mission_zelt",   "플러스",               "마이너스",
    "img_practice_deco",  "img_button_practice",  "img_text_다음 판 배판",
    "img_text_홍단 찬스",   "img_text_청단 찬스",   "img_text_초단 찬스",  "img_text_고도리 찬스",
    "img_text_홍단 주의",   "img_text_청단 주의",   "img_text_초단 주의",  "img_text_고도리 주의"};

// The limit of three digits keeps number() at 999 or less, so it cannot overflow. Refusing the
// empty text means a bare prefix such as "img_coin_" is not drawable. Leading zeros pass.
inline bool all_digits(std::string_view s) {
  return !s.empty() && s.size() <= 3 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The result of from_chars is not looked at: text that does not start with a number leaves -1, and
// "3a" would give 3. Callers therefore check all_digits first.
inline int number(std::string_view s) {
  int v = -1;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

}  // namespace sprite_names_detail

// Prefixes followed by a decimal number ("img_num_count_7", "img_anibbuck_3").
inline std::span<const std::string_view> numbered_sprite_prefixes() { return sprite_names_detail::kNumbered; }
// Names drawn as they are ("img_table_bg", "img_mark_livecard", ...).
inline std::span<const std::string_view> named_sprites() { return sprite_names_detail::kNamed; }

// Whether `name` is a card picture: "img_card_<month 1-12>_<position 1-4>" or "img_card_0_<1-5>".
inline bool is_card_picture(std::string_view name) {
  using namespace sprite_names_detail;
  constexpr std::string_view prefix = "img_card_";
  // Other pictures share this prefix and have to fall through to the tables: "img_card_shadow" has
  // no second underscore, and "img_card_flash_a_1" has "flash" where the month should be.
  if (name.rfind(prefix, 0) != 0) return false;
  const std::string_view rest = name.substr(prefix.size());
  // Splits at the first underscore: "img_card_12_3" leaves "12_3", so the month is 12 and the
  // position 3. A further underscore ends up in the position and fails the digit check.
  const auto sep = rest.find('_');
  if (sep == std::string_view::npos) return false;
  const std::string_view m = rest.substr(0, sep);
  const std::string_view p = rest.substr(sep + 1);
  if (!all_digits(m) || !all_digits(p)) return false;
  const int month = number(m);
  const int pos = number(p);
  // Month 0 has five pictures where the real months have four: "img_card_0_5" is a card,
  // "img_card_1_5" is not.
  if (month == 0) return pos >= 1 && pos <= 5;
  return month >= 1 && month <= 12 && pos >= 1 && pos <= 4;
}

// Whether the painter draws `name`; the empty name (a layer with no picture) counts as drawable.
inline bool is_drawable_sprite(std::string_view name) {
  using namespace sprite_names_detail;
  if (name.empty() || is_card_picture(name)) return true;
  if (std::find(kNamed.begin(), kNamed.end(), name) != kNamed.end()) return true;
  // A prefix that fits but is not followed by digits must not end the search: "img_timer_clock_3"
  // begins with "img_timer_" too and is only accepted at the later "img_timer_clock_".
  for (std::string_view p : kNumbered) {
    if (name.rfind(p, 0) == 0 && all_digits(name.substr(p.size()))) return true;
  }
  // The Go pictures: "img_<1-9>go_<1|2>".
  if (name.size() == 9 && name.rfind("img_", 0) == 0 && name[4] >= '1' && name[4] <= '9' &&
      name.substr(5, 3) == "go_" && (name[8] == '1' || name[8] == '2')) {
    // The length test comes first, which keeps the indexes 4 and 8 in range. In "img_3go_2" they
    // are the '3' and the '2'.
    return true;
  }
  // The Go mark of the result dialog: "표시_<n>고".
  constexpr std::string_view mark = "표시_";
  constexpr std::string_view go = "고";
  // Sizes are in bytes, not characters. The strict comparison leaves at least one byte between
  // mark and ending, so the two cannot overlap and the subtraction below cannot wrap.
  if (name.rfind(mark, 0) == 0 && name.size() > mark.size() + go.size() &&
      name.substr(name.size() - go.size()) == go) {
    // In UTF-8 the mark takes 7 bytes and the ending 3, so the 11 bytes of "표시_3고" leave one byte,
    // "3".
    return all_digits(name.substr(mark.size(), name.size() - mark.size() - go.size()));
  }
  return false;
}

}  // namespace gostop::table
