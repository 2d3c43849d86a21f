// The controller of the lobby screen.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/screen_services.h"
#include "lobby/lobby_context.h"
#include "lobby/notice_line/notice_line.h"
#include "lobby/rooms/lobby_rooms.h"
#include "lobby/rooms/room_info.h"
#include "platform/runtime/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite.h"

namespace gostop::lobby {

// LobbyManager: the top bar (money, dia, pearl, level title and badge, id, record, bank), the notice
// line, the fourteen room rows and the buttons that open the lobby's dialogs. Start() sends the
// lobby's five requests; the lobby replies fill the labels.
class LobbyManager {
 public:
  static constexpr const char* kBankSoon = "오픈 예정중 입니다.";
  // What a menu button says while its page is not in this build: the player learns it is coming
  // instead of pressing a button that does nothing.
  static constexpr const char* kPageSoon = kBankSoon;

  // The screen's layout: the top bar's line, the chips in it, the notice strip, the room columns and
  // the bottom menu.
  static constexpr float kTopBarY = 312;
  static constexpr float kMoneyChipX = -140;
  static constexpr float kDiaChipX = 100;
  static constexpr float kPearlChipX = 280;
  static constexpr float kBankX = 560;
  static constexpr float kLogOutX = 432;
  static constexpr float kNoticeY = 244;
  static constexpr float kRoomColumnX = 316;
  static constexpr float kFirstRoomY = 188;
  static constexpr float kRoomPitch = 68;
  static constexpr float kMenuY = -312;
  static constexpr float kMenuPitch = 124;

  LobbyManager(LobbyContext& ctx, platform::Scene& scene, app::ScreenServices& screen, platform::Node& root);

  void Start();
  void RoomInit();
  void SetLevelImg();
  void SetTopUIDepth(const platform::Node& panel, int nType);
  void EnablePOP(bool OnOff);
  void BankState(bool bought, bool dated);

  void OnOption() { open_dialog("OnOption", 1); }
  void OnMyInfo() { open_dialog("OnMyInfo", 0); }
  void OnShop() { open_dialog("OnShop", 0); }
  void OnNotice() { open_dialog("OnNotice", 1); }
  void OnEvent() { open_dialog("OnEvent", -1); }
  void OnInventory() { open_dialog("OnInventory", 0); }
  void OnQuest() { open_dialog("OnQuest", 0); }
  void OnGameZone() { open_dialog("OnGameZone", 0); }
  void OnExchage() { open_dialog("OnExchage", 1); }
  void OnTutorial() { open_dialog("OnTutorial", 1); }
  void OnBank();
  // The top bar's logout control: the dialog that logs out, quits or closes.
  void OnLogOut();
  // A room row's entry: the stake of the room, then the waiting-entry request.
  void OnEntry(int nRoomType);

  // The money answer's effect on the lobby's labels.
  void show_money(std::int64_t money, std::int32_t dia);
  void show_record(const std::string& wins, const std::string& losses);
  void show_rank(const std::string& rank);
  // The room-info answer: field i sets row i's waiting mark in `rooms` and on the row; rows past the
  // fields stay as they were.
  void show_waiting(const std::vector<std::string>& fields);

  // The record of the last win/loss answer, as the my-info dialog shows it.
  std::string strWin = "0";
  std::string strLose = "0";

  platform::Panel& p_Pop;
  platform::Panel& p_Top_UI;
  platform::Label& Lb_Money;
  platform::Label& Lb_Dia;
  platform::Label& Lb_Pearl;
  platform::Label& Lb_UserLv;
  platform::Label& Lb_UserID;
  platform::Label& Lb_WinRate;
  platform::Label& Lb_Notice;
  platform::Label& Lb_BankDate;
  platform::Button& btn_Bank;
  platform::Button& btn_LogOut;
  platform::Sprite& spr_UserImg;
  platform::Sprite& spr_UserLV;
  platform::Sprite& spr_UserOutLine;
  platform::Node& room_list;
  std::vector<std::unique_ptr<RoomInfo>> RoomList;
  // What the rows show: the room types, their waiting marks and which the money opens.
  LobbyRooms rooms;
  NoticeLine notice_line;

 private:
  void lay_out_top_bar();
  void lay_out_notice_line();
  void open_dialog(const std::string& name, int top_type);

  LobbyContext& ctx_;
  app::ScreenServices& screen_;
};

}  // namespace gostop::lobby
