// P_MYINFO: the lobby's my-info dialog in four tabs: game information (badge, id, level title, money,
// record, win rate and the statistics the server counts), membership, the emoticon collection and the
// play limits the server holds. It leads to the level table and the shop.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/screen_services.h"
#include "lobby/lobby_context.h"
#include "lobby/myinfo/emoticon_collection.h"
#include "lobby/myinfo/level_list_dialog.h"
#include "lobby/myinfo/limit_dialogs.h"
#include "net/codec/replies/profile_replies.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite.h"

namespace gostop::lobby {
class LobbyManager;
}

namespace gostop::lobby::myinfo {

class P_MYINFO {
 public:
  static constexpr float kWidth = 1100;
  static constexpr float kHeight = 560;
  static constexpr int kTabOnHeight = 72;
  static constexpr int kTabOffHeight = 70;

  P_MYINFO(LobbyContext& ctx, app::ScreenServices& screen, platform::Node& root, LobbyManager& manager);

  // Opening selects the game-information tab and asks the server for the statistics and the limits.
  void EnablePOP(bool OnOff);
  // The page's panel after opening it (the lobby's dialog hook).
  platform::Node& open();
  bool is_open() const { return screen_.popups.is_open(p_Pop); }

  void OnGameInfo();
  void OnMembership();
  void OnEmoticon();
  void OnLimit();
  void OnClose() { EnablePOP(false); }
  void OnShop();
  void OnLevelList() { level_list.EnablePOP(true); }

  // Limit buttons: the loss and time groups toggle, a ban choice opens its confirmation.
  void OnDayLimit(int choice);
  void OnLimitTime(int choice);
  void OnLimitPlay(int choice);
  void OnEquipEmoticon(std::size_t row);

  // The server's answers.
  void show_stats(const net::MyInfoStatsReply& stats);
  void show_limits(const net::PlayLimitsReply& limits, bool changed);
  void ban_set();
  void limit_refused();

  // The choices as the server last answered them (the latest choice of each group).
  int nDayLimit = 0;
  int nLimitTime = 0;
  int nLimitPlay = 0;

  platform::Panel& p_Pop;
  platform::Node& obj_GameInfo;
  platform::Node& obj_MemberShip;
  platform::Node& obj_Emoticon;
  platform::Node& obj_GameLimit;
  std::array<platform::Button*, 4> tab_buttons{};
  std::array<platform::Label*, 4> tab_labels{};
  platform::Sprite& spr_Level;
  platform::Label& lb_UserId_1;
  platform::Label& lb_UserLv;
  platform::Label& lb_GameMoney;
  platform::Label& lb_Entirely;
  platform::Label& lb_WinRate;
  std::array<platform::Label*, 4> today_labels{};  // lb_AllIn_Today, lb_HighScore_Today, ...
  std::array<platform::Label*, 4> sum_labels{};    // lb_AllIn_Sum, lb_HighScore_Sum, ...
  platform::Label& lb_UserMemberShip;
  platform::Label& lb_EndDay;
  platform::Label& obj_VIP;
  platform::Label& obj_VVIP;
  platform::Label& lb_EmoticonCount;
  platform::Node& grid_Emoticon;
  std::vector<platform::Sprite*> list_DayLimit;
  std::vector<platform::Sprite*> list_LimitTime;
  std::vector<platform::Sprite*> list_LimitPlay;
  platform::Label& lb_LimitNext;
  platform::Button& btn_Close;
  EmoticonCollection emoticons;
  P_LEVEL_LIST level_list;
  P_LIMIT_PLAY limit_play;

 private:
  void clear_tabs();
  void select_tab(int tab);
  void fill_game_info();
  void build_emoticons();
  void refresh_checks();
  void send(const net::Request& request);

  LobbyContext& ctx_;
  app::ScreenServices& screen_;
  LobbyManager& manager_;
};

}  // namespace gostop::lobby::myinfo
