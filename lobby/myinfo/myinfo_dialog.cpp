/*
 * Builds the four-tab my-info popup and links it to the server. Opening fills the first tab from
 * values the client already has, then requests statistics and limits, whose replies are displayed
 * by show_stats and show_limits. Tab handlers pass through select_tab, which resets every tab
 * before lighting one. Day and time limits are sent at once and their marks move when a reply is
 * shown, while a play ban is marked first and sent after its question is confirmed. Handlers
 * capture this, so the object must not move.
 */
#include "lobby/myinfo/myinfo_dialog.h"

#include "app/text/money_text.h"
#include "lobby/level/level_table.h"
#include "lobby/lobby_manager.h"
#include "lobby/myinfo/dialog_parts.h"
#include "lobby/myinfo/myinfo_rules.h"
#include "lobby/myinfo/myinfo_texts.h"
#include "net/codec/requests/profile_requests.h"

namespace gostop::lobby::myinfo {

namespace {

constexpr platform::Colour kColorOn{0.98f, 0.84f, 0.42f, 1};
constexpr platform::Colour kColorOnOutline{0.30f, 0.18f, 0.02f, 1};
constexpr platform::Colour kColorOff{0.62f, 0.66f, 0.64f, 1};
constexpr platform::Colour kColorOffOutline{0.10f, 0.12f, 0.12f, 1};

constexpr float kTabY = 182;
constexpr float kTabX[] = {-375, -125, 125, 375};
// The y of the four statistics rows. The player's own rows on the left reuse the last three, so
// both halves of the page stay level.
constexpr float kStatsRowY[] = {96, 40, -16, -72};
constexpr float kLimitTitleY[] = {150, 40, -70};
constexpr float kLimitRowY[] = {104, -6, -116};
constexpr float kCheckWidth = 170;
constexpr float kCheckHeight = 48;

// A page is a bare node that groups one tab's widgets, so the whole tab is shown or hidden with
// one set_active call.
platform::Node& add_page(platform::Node& parent, const std::string& name) {
  auto& page = parent.add<platform::Node>(name);
  page.set_position(0, -30);
  return page;
}

// A limit choice: a wide check row whose box is its sprite and whose caption follows the box.
platform::Button& add_check(platform::Node& parent, const std::string& name, const std::string& caption, float x,
                            float y) {
  platform::Button& b = add_button(parent, name, "Limit_check01", caption, x, y, kCheckWidth, kCheckHeight, 22);
  if (auto* text = b.find_as<platform::Label>("lb_Text")) {
    text->set_pivot(platform::Pivot::left);
    text->set_align(platform::TextAlign::left);
    // From the row's centre, -85 is the left edge, 28.8 clears the box and 14 is the gap, which
    // starts the caption at x = -42.2.
    text->set_position(-kCheckWidth / 2 + kCheckHeight * 0.6f + 14, 0);
  }
  return b;
}

}  // namespace

// Members are initialised in the order the class declares them, whatever the order here. The panel
// must therefore be declared before the pages, and the pages before the labels that are added to
// them.
P_MYINFO::P_MYINFO(LobbyContext& ctx, app::ScreenServices& screen, platform::Node& root, LobbyManager& manager)
    : p_Pop(add_popup(root, "P_MYINFO", kWidth, kHeight, texts::kTitle)),
      obj_GameInfo(add_page(p_Pop, "obj_GameInfo")),
      obj_MemberShip(add_page(p_Pop, "obj_MemberShip")),
      obj_Emoticon(add_page(p_Pop, "obj_Emoticon")),
      obj_GameLimit(add_page(p_Pop, "obj_GameLimit")),
      spr_Level(obj_GameInfo.add<platform::Sprite>("spr_Level")),
      lb_UserId_1(add_text(obj_GameInfo, "lb_UserId_1", "", -440, 150, 28, kText, true)),
      lb_UserLv(add_text(obj_GameInfo, "lb_UserLv", "", -440, 110, 22, kGold, true)),
      lb_GameMoney(add_text(obj_GameInfo, "lb_GameMoney", "", -300, 40, 24, kGold, true)),
      lb_Entirely(add_text(obj_GameInfo, "lb_Entirely", "", -300, -16, 24, kText, true)),
      lb_WinRate(add_text(obj_GameInfo, "lb_WinRate", "0.0%", -300, -72, 24, kText, true)),
      lb_UserMemberShip(add_text(obj_MemberShip, "lb_UserMemberShip", "", 80, 60, 30, kGold, true)),
      lb_EndDay(add_text(obj_MemberShip, "lb_EndDay", "", 80, -10, 26, kText, true)),
      obj_VIP(add_text(obj_MemberShip, "obj_VIP", "VIP", 0, 150, 44, kGold)),
      obj_VVIP(add_text(obj_MemberShip, "obj_VVIP", "VVIP", 0, 150, 44, kGold)),
      lb_EmoticonCount(add_text(obj_Emoticon, "lb_EmoticonCount", "0 / 8", 440, 150, 26, kGold)),
      grid_Emoticon(obj_Emoticon.add<platform::Node>("grid_Emoticon")),
      lb_LimitNext(add_text(obj_GameLimit, "lb_LimitNext", "", 0, -186, 20, kGold)),
      btn_Close(add_button(p_Pop, "btn_Close", "btn_close", texts::kClose, kWidth / 2 - 74, kHeight / 2 - 32, 110, 48, 22)),
      level_list(screen, root),
      limit_play(screen, root),
      ctx_(ctx),
      screen_(screen),
      manager_(manager) {
  // An index means the same tab in these arrays, kTabX, tab_buttons, tab_labels and the page lists
  // of clear_tabs and select_tab. Adding or moving a tab means changing all of them together.
  static constexpr const char* kTabNames[] = {"GameInfo", "MemberShip", "Emoticon", "Limit"};
  static constexpr const char* kTabCaptions[] = {texts::kTabGameInfo, texts::kTabMembership, texts::kTabEmoticon,
                                                 texts::kTabLimit};
  for (int t = 0; t < 4; ++t) {
    auto& tab = add_button(p_Pop, std::string("btn_") + kTabNames[t], "btn_small", "", kTabX[t], kTabY, 230,
                           kTabOffHeight);
    tab.set_greyed_when_disabled(false);  // the chosen tab stays bright; only its press is off
    tab_buttons[static_cast<std::size_t>(t)] = &tab;
    auto* caption = tab.find_as<platform::Label>("lb_Text");
    // The caption is renamed after its tab, so a lookup by "lb_Text" no longer finds it; the
    // pointer kept in tab_labels is what the tab code uses.
    caption->set_name(std::string("lb_") + kTabNames[t]);
    caption->set_text(kTabCaptions[t]);
    caption->set_font_size(26);
    tab_labels[static_cast<std::size_t>(t)] = caption;
  }
  tab_buttons[0]->add_handler("OnGameInfo", [this] { OnGameInfo(); });
  tab_buttons[1]->add_handler("OnMembership", [this] { OnMembership(); });
  tab_buttons[2]->add_handler("OnEmoticon", [this] { OnEmoticon(); });
  tab_buttons[3]->add_handler("OnLimit", [this] { OnLimit(); });
  btn_Close.add_handler("OnClose", [this] { OnClose(); });

  // Game information: the player on the left, the statistics on the right.
  spr_Level.set_size(64, 64);
  spr_Level.set_position(-490, 130);
  spr_Level.set_depth(2);
  static constexpr const char* kInfoRows[] = {"보유 머니", "전적", "승률"};
  // Row r takes kStatsRowY[r + 1], giving 40, -16 and -72, the same heights as lb_GameMoney,
  // lb_Entirely and lb_WinRate.
  for (int r = 0; r < 3; ++r) {
    add_text(obj_GameInfo, "lb_Caption_" + std::to_string(r + 1), kInfoRows[r], -500, kStatsRowY[r + 1] + 0, 22, kDim,
             true);
  }
  add_text(obj_GameInfo, "lb_TodayHead", texts::kToday, 270, 150, 24, kGold);
  add_text(obj_GameInfo, "lb_SumHead", texts::kTotal, 440, 150, 24, kGold);
  static constexpr const char* kStatRows[] = {texts::kRowGames, texts::kRowHighScore, texts::kRowGetGold,
                                              texts::kRowHighGold};
  static constexpr const char* kStatNames[] = {"AllIn", "HighScore", "GetGold", "HighGold"};
  // Shown until the statistics reply arrives and show_stats replaces them.
  static constexpr const char* kZero[] = {"0회", "0점", "0만", "0만"};
  for (int r = 0; r < 4; ++r) {
    add_text(obj_GameInfo, std::string("lb_Row_") + kStatNames[r], kStatRows[r], 40, kStatsRowY[r], 22, kDim, true);
    today_labels[static_cast<std::size_t>(r)] =
        &add_text(obj_GameInfo, std::string("lb_") + kStatNames[r] + "_Today", kZero[r], 270, kStatsRowY[r], 22);
    sum_labels[static_cast<std::size_t>(r)] =
        &add_text(obj_GameInfo, std::string("lb_") + kStatNames[r] + "_Sum", kZero[r], 440, kStatsRowY[r], 22);
  }
  auto& levels = add_button(obj_GameInfo, "btn_LevelList", "btn_small", texts::kLevelList, -380, -190, 200, 60);
  levels.add_handler("OnLevelList", [this] { OnLevelList(); });
  auto& shop = add_button(obj_GameInfo, "btn_Shop", "btn_small", texts::kShop, -160, -190, 200, 60);
  shop.add_handler("OnShop", [this] { OnShop(); });

  // Membership.
  add_text(obj_MemberShip, "lb_GradeCaption", texts::kMembershipGrade, -80, 60, 26, kDim, true).set_pivot(
      platform::Pivot::right);
  add_text(obj_MemberShip, "lb_EndCaption", texts::kMembershipEnd, -80, -10, 26, kDim, true).set_pivot(
      platform::Pivot::right);

  add_text(obj_MemberShip, "lb_MemberShipInfo", texts::kMembershipInfo, 0, -120, 22, kDim);

  // Emoticons.
  add_text(obj_Emoticon, "lb_EmoticonInfo", texts::kEmoticonInfo, -60, 150, 22, kDim);
  add_text(obj_Emoticon, "lb_EmoticonMore", texts::kEmoticonMore, 0, -200, 20, kDim);
  grid_Emoticon.set_position(-450, 40);

  // Limits: three groups of choices.
  static constexpr const char* kGroupTitles[] = {texts::kDayLimitTitle, texts::kLimitTimeTitle, texts::kLimitPlayTitle};
  for (int g = 0; g < 3; ++g) {
    add_text(obj_GameLimit, "lb_LimitTitle_" + std::to_string(g + 1), kGroupTitles[g], -480, kLimitTitleY[g], 24,
             kGold, true);
  }
  // Choices count from 1 and are pushed in order, so choice c sits at position c - 1, which
  // refresh_checks relies on. The fifth button lands at x = -400 + 4 * 195 = 380.
  for (int c = 1; c <= 5; ++c) {
    auto& b = add_check(obj_GameLimit, "btn_DayLimit_" + std::to_string(c * 10), loss_caption(c),
                        -400 + static_cast<float>(c - 1) * 195, kLimitRowY[0]);
    // c is captured by value, since the loop variable is gone by the time the button is pressed.
    b.add_handler("OnDayLimit_" + std::to_string(c * 10), [this, c] { OnDayLimit(c); });
    list_DayLimit.push_back(&b);
  }
  for (int c = 1; c <= 4; ++c) {
    auto& b = add_check(obj_GameLimit, "btn_LimitTime_" + std::to_string(c * 6), time_caption(c),
                        -400 + static_cast<float>(c - 1) * 195, kLimitRowY[1]);
    b.add_handler("OnLimitTime_" + std::to_string(c * 6) + "Hour", [this, c] { OnLimitTime(c); });
    list_LimitTime.push_back(&b);
  }
  for (int c = 1; c <= 4; ++c) {
    // The day count comes from one call and goes into the button's name, its caption and the
    // handler's name, so the three cannot disagree.
    const int days = SetDayLabel(c);
    auto& b = add_check(obj_GameLimit, "btn_LimitPlay_" + std::to_string(days), std::to_string(days) + "일",
                        -400 + static_cast<float>(c - 1) * 195, kLimitRowY[2]);
    b.add_handler("OnLimitPlay_" + std::to_string(days) + "Day", [this, c] { OnLimitPlay(c); });
    list_LimitPlay.push_back(&b);
  }
  add_text(obj_GameLimit, "lb_LimitRule", texts::kLimitRule, 0, -226, 20, kDim);

  // Confirming is the only step that sends a ban. The user id is read at that moment, not when the
  // dialog is built.
  limit_play.on_confirm = [this](int type) { send(net::req_SetLimitPlay(ctx_.app.globals.nUniqueID, type)); };
  // OnLimitPlay marks the choice before asking, so a cancel has to take that mark away again.
  limit_play.on_cancel = [this] {
    nLimitPlay = 0;
    refresh_checks();
  };
  // This must come after the tab loop, because it uses the pointers stored in tab_buttons and
  // tab_labels. It leaves all pages hidden until a tab is selected.
  clear_tabs();
}

void P_MYINFO::send(const net::Request& request) { ctx_.socket.SendMsg(request); }

platform::Node& P_MYINFO::open() {
  EnablePOP(true);
  return p_Pop;
}

// Closing stops after the popup call. Opening always returns to the first tab and asks the server
// again, so figures from an earlier opening stay visible only until the new replies are shown.
void P_MYINFO::EnablePOP(bool OnOff) {
  screen_.popups.EnablePOP(OnOff, p_Pop);
  if (!OnOff) return;
  fill_game_info();
  OnGameInfo();
  const std::int64_t id = ctx_.app.globals.nUniqueID;
  send(net::req_MyInfoStats(id));
  send(net::req_PlayLimits(id));
}

// Uses what the client holds already, so the page has content before the server answers. Level
// text and win and loss counts are taken from the lobby manager, so they are as current as the
// lobby itself.
void P_MYINFO::fill_game_info() {
  const std::string id = ctx_.app.config.getString(app::CONFIGIDX::LOGIN_ID);
  lb_UserId_1.set_text(id);
  lb_UserLv.set_text(manager_.Lb_UserLv.text());
  const auto badge = level_badge(manager_.Lb_UserLv.text());
  // If the level text has no badge in the table, the sprite the lobby currently shows is used
  // instead.
  spr_Level.set_sprite_name(badge ? *badge : manager_.spr_UserLV.sprite_name());
  // The money text can come back empty, and the label then shows "0" instead of nothing.
  lb_GameMoney.set_text(app::GetStringMoney(ctx_.app.globals.nGameMoney).empty()
                            ? "0"
                            : app::GetStringMoney(ctx_.app.globals.nGameMoney));
  lb_Entirely.set_text(manager_.strWin + "승 / " + manager_.strLose + "패");
  lb_WinRate.set_text(GetWinRate(manager_.strWin, manager_.strLose));
  // Grade 0 stands in until show_stats brings the real one, so a reopened dialog briefly drops the
  // earlier grade.
  const std::string membership = GetMemberShip(0);
  lb_UserMemberShip.set_text(membership);
  obj_VIP.set_active(membership == "VIP");
  obj_VVIP.set_active(membership == "VVIP");
  lb_EndDay.set_text(texts::kNoMembership);
  lb_EmoticonCount.set_text(emoticons.count_text());
}

void P_MYINFO::clear_tabs() {
  platform::Node* pages[] = {&obj_GameInfo, &obj_MemberShip, &obj_Emoticon, &obj_GameLimit};
  for (std::size_t t = 0; t < 4; ++t) {
    tab_buttons[t]->set_enabled(true);
    tab_buttons[t]->set_height(kTabOffHeight);
    tab_labels[t]->set_colour(kColorOff);
    tab_labels[t]->set_outline(true, kColorOffOutline);
    pages[t]->set_active(false);
  }
  // Only the counter is reset here; the rows keep their equip flags until build_emoticons rebuilds
  // them. The collection should not be toggled between the two.
  emoticons.nEquipCount = 0;
  lb_EmoticonCount.set_text(emoticons.count_text());
}

// Expects 0 to 3, the index is not checked. Clearing first means the previously chosen tab need
// not be remembered.
void P_MYINFO::select_tab(int tab) {
  clear_tabs();
  const auto t = static_cast<std::size_t>(tab);
  // The open tab cannot be pressed again. On the emoticon tab a second press would rebuild the
  // grid and drop the equip marks.
  tab_buttons[t]->set_enabled(false);
  tab_buttons[t]->set_height(kTabOnHeight);
  tab_labels[t]->set_colour(kColorOn);
  tab_labels[t]->set_outline(true, kColorOnOutline);
  platform::Node* pages[] = {&obj_GameInfo, &obj_MemberShip, &obj_Emoticon, &obj_GameLimit};
  pages[t]->set_active(true);
}

void P_MYINFO::OnGameInfo() { select_tab(0); }
void P_MYINFO::OnMembership() { select_tab(1); }

void P_MYINFO::OnEmoticon() {
  select_tab(2);
  // The rows are rebuilt on each visit, so equipped emoticons do not survive a change of tab.
  build_emoticons();
}

void P_MYINFO::OnLimit() {
  select_tab(3);
  // The marks are redrawn from the stored choices, which may have changed while another tab was
  // open.
  refresh_checks();
}

void P_MYINFO::OnShop() { manager_.OnShop(); }

void P_MYINFO::build_emoticons() {
  // The old items go first. Otherwise a second visit would leave two items with the same name, and
  // the lookup in OnEquipEmoticon could not tell them apart.
  grid_Emoticon.destroy_children();
  emoticons.rebuild();
  const auto& rows = emoticons.rows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string n = std::to_string(rows[i].nIdx);
    auto& item = grid_Emoticon.add<platform::Button>("obj_Item_" + n);
    item.set_sprite_name("slot_bg");
    item.set_size(136, 150);
    // Seven items to a line, counted from the grid's origin: i = 8 is the second item of the
    // second line, at x = 150, y = -170.
    item.set_position(static_cast<float>(i % 7) * 150, -static_cast<float>(i / 7) * 170);
    item.set_depth(2);
    auto& picture = item.add<platform::Sprite>("spr_Item");
    picture.set_sprite_name(rows[i].sprite);
    picture.set_size(84, 84);
    picture.set_scale(rows[i].scale);
    picture.set_position(0, 6);
    picture.set_depth(3);
    add_text(item, "lb_Title", rows[i].title, 0, -58, 16);
    auto& mark = add_text(item, "obj_Equip", texts::kEquipped, 0, 60, 18, kGold);
    mark.set_outline(true, kColorOnOutline);
    mark.set_depth(4);
    // Each item gets its equip mark at once but hidden, so equipping only switches it on or off.
    mark.set_active(false);
    // The handler keeps the row position, not the emoticon number. It stays valid because the
    // items and the rows are always rebuilt together.
    item.add_handler("OnEquipEmoticon", [this, i] { OnEquipEmoticon(i); });
  }
}

void P_MYINFO::OnEquipEmoticon(std::size_t row) {
  const auto outcome = emoticons.OnEquipEmoticon(row);
  // A refusal also covers a row out of range, so the rows are indexed below only after the
  // collection has accepted the position.
  if (outcome == EmoticonCollection::Equip::refused) {
    screen_.msg.EnablePOP(true, texts::kTooMany, "OnExit");
  } else {
    const std::string n = std::to_string(emoticons.rows()[row].nIdx);
    if (auto* item = grid_Emoticon.find("obj_Item_" + n)) {
      if (auto* mark = item->find("obj_Equip")) mark->set_active(outcome == EmoticonCollection::Equip::equipped);
    }
  }
  lb_EmoticonCount.set_text(emoticons.count_text());
}

// Redraws all three groups from the stored choices. Position p stands for choice p + 1, so the
// third button is compared as choice 3.
void P_MYINFO::refresh_checks() {
  for (std::size_t p = 0; p < list_DayLimit.size(); ++p) {
    list_DayLimit[p]->set_sprite_name(check_sprite(nDayLimit, static_cast<int>(p) + 1));
  }
  for (std::size_t p = 0; p < list_LimitTime.size(); ++p) {
    list_LimitTime[p]->set_sprite_name(check_sprite(nLimitTime, static_cast<int>(p) + 1));
  }
  for (std::size_t p = 0; p < list_LimitPlay.size(); ++p) {
    list_LimitPlay[p]->set_sprite_name(check_sprite(nLimitPlay, static_cast<int>(p) + 1));
  }
}

void P_MYINFO::OnDayLimit(int choice) {
  // The toggled value goes straight into the request and nDayLimit stays as it is. The mark moves
  // when show_limits takes over a reply, so a failed request leaves nothing to undo.
  send(net::req_SetDayLimit(ctx_.app.globals.nUniqueID, toggle_choice(nDayLimit, choice)));
}

void P_MYINFO::OnLimitTime(int choice) {
  send(net::req_SetLimitTime(ctx_.app.globals.nUniqueID, toggle_choice(nLimitTime, choice)));
}

void P_MYINFO::OnLimitPlay(int choice) {
  // Unlike the other two groups, the choice is stored and marked before the question opens.
  // Nothing is sent yet; on_confirm sends it and on_cancel removes the mark.
  nLimitPlay = choice;
  refresh_checks();
  limit_play.EnablePOP(true, choice);
}

// Periods and label columns are paired by index, today first and total second. The label order
// must match the row order the constructor used: games, high score, money won, highest win.
void P_MYINFO::show_stats(const net::MyInfoStatsReply& stats) {
  const net::PlayStats* periods[] = {&stats.today, &stats.total};
  std::array<platform::Label*, 4>* columns[] = {&today_labels, &sum_labels};
  for (int c = 0; c < 2; ++c) {
    const net::PlayStats& s = *periods[c];
    auto& labels = *columns[c];
    labels[0]->set_text(games_text(s.nGames));
    labels[1]->set_text(score_text(s.nHighScore));
    labels[2]->set_text(stats_money_text(s.nGetGold));
    labels[3]->set_text(stats_money_text(s.nHighGold));
  }
  const std::string membership = GetMemberShip(stats.nMemberShip);
  lb_UserMemberShip.set_text(membership);
  obj_VIP.set_active(membership == "VIP");
  obj_VVIP.set_active(membership == "VVIP");
  // An empty end day means there is no date to show, and the no-membership text takes its place.
  lb_EndDay.set_text(stats.strEndDay.empty() ? texts::kNoMembership : stats.strEndDay);
}

void P_MYINFO::show_limits(const net::PlayLimitsReply& limits, bool changed) {
  // The marks show each group's latest choice; what holds today differs only while a looser choice
  // waits for the next day, and the line under the groups says so.
  nDayLimit = limits.nDayLimitNext;
  nLimitTime = limits.nLimitTimeNext;
  refresh_checks();
  std::string waiting;
  // An empty next date means nothing is waiting. The text then stays empty, and setting it still
  // clears a line left from an earlier reply.
  if (!limits.strNextDate.empty()) {
    waiting = "오늘 적용: 손실 " + loss_caption(limits.nDayLimit) + " · 시간 " + time_caption(limits.nLimitTime) +
              "   |   " + limits.strNextDate + texts::kFromNextDay + "손실 " + loss_caption(limits.nDayLimitNext) +
              " · 시간 " + time_caption(limits.nLimitTimeNext);
  }
  lb_LimitNext.set_text(waiting);
  // The flag separates a saved change from a plain load: without it the values are displayed and
  // no message pops up.
  if (changed) {
    std::string text = texts::kSaved;
    if (!limits.strNextDate.empty()) text += "\n늘리거나 해제한 한도는 " + limits.strNextDate + "부터 적용됩니다.";
    screen_.msg.EnablePOP(true, text, "OnExit");
  }
}

// Passes "OnQuit" where the other messages of this dialog pass "OnExit", so closing this one takes
// a different route.
void P_MYINFO::ban_set() { screen_.msg.EnablePOP(true, texts::kDone, "OnQuit"); }

void P_MYINFO::limit_refused() {
  // Only the ban choice is taken back, since it alone was marked ahead of the server's answer. The
  // day and time choices still hold the last values shown by show_limits.
  nLimitPlay = 0;
  refresh_checks();
  screen_.msg.EnablePOP(true, texts::kNotSaved, "OnExit");
}

}  // namespace gostop::lobby::myinfo
