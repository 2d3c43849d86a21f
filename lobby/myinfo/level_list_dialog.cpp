/*
 * Lays out the level table once, in the constructor, from the rows level_rows returns. Opening and
 * closing later only moves through the popup manager, so the rows are not read again.
 */
#include "lobby/myinfo/level_list_dialog.h"

#include "app/text/money_text.h"
#include "lobby/level/level_table.h"
#include "lobby/myinfo/dialog_parts.h"
#include "lobby/myinfo/myinfo_texts.h"

namespace gostop::lobby::myinfo {

namespace {
constexpr float kWidth = 820;
constexpr float kHeight = 560;
}  // namespace

P_LEVEL_LIST::P_LEVEL_LIST(app::ScreenServices& screen, platform::Node& root)
    : p_Pop(add_popup(root, "P_LEVEL_LIST", kWidth, kHeight, texts::kLevelListTitle)),
      btn_Close(add_button(p_Pop, "btn_Close", "btn_close", texts::kClose, kWidth / 2 - 74, kHeight / 2 - 40, 110, 48, 22)),
      screen_(screen) {
  btn_Close.add_handler("OnClose", [this] { OnClose(); });
  // Two columns of six: badge, title and the money from which the title holds.
  const auto rows = level_rows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Row 7 (i = 7) goes to the right column at y = 170 - 66 = 104. There is room for twelve rows;
    // a thirteenth would land on top of the seventh.
    const float x = i < 6 ? -370 : 30;
    const float y = 170 - static_cast<float>(i % 6) * 66;
    const std::string n = std::to_string(i + 1);
    auto& badge = p_Pop.add<platform::Sprite>("spr_Level_" + n);
    badge.set_sprite_name(rows[i].badge);
    badge.set_size(48, 48);
    badge.set_position(x, y);
    badge.set_depth(2);
    add_text(p_Pop, "lb_Level_" + n, rows[i].title, x + 40, y, 24, kGold, true);
    // A threshold of 0 is written directly as "0" and does not go through the money conversion.
    const std::string from = rows[i].from == 0 ? "0" : app::ConvertGameMoney(rows[i].from, app::kMoneyPlain);
    add_text(p_Pop, "lb_From_" + n, from + " 이상", x + 130, y, 20, kText, true);
  }
  add_text(p_Pop, "lb_Note", "등급은 보유 머니로 정해집니다.", 0, -kHeight / 2 + 40, 20, kDim);
}

}  // namespace gostop::lobby::myinfo
