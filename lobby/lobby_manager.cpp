#include "lobby/lobby_manager.h"

#include "app/dialogs/dialog_widgets.h"
#include "lobby/level/level_table.h"
#include "match/rooms/room_table.h"
#include "net/codec/requests/item_requests.h"
#include "net/codec/requests/lobby_requests.h"
#include "net/codec/requests/notice_requests.h"
#include "net/codec/requests/room_requests.h"
#include "platform/runtime/runtime.h"

namespace gostop::lobby {

using LOADING_TYPE = app::PANEL_Loading::LOADING_TYPE;

namespace {

platform::Label& add_label(platform::Node& parent, const std::string& name, const std::string& text, float x, float y) {
  auto& label = parent.add<platform::Label>(name, text);
  label.set_position(x, y);
  return label;
}

platform::Sprite& add_sprite(platform::Node& parent, const std::string& name, const std::string& sprite, float x,
                             float y) {
  auto& s = parent.add<platform::Sprite>(name);
  s.set_sprite_name(sprite);
  s.set_position(x, y);
  return s;
}

struct DialogButton {
  const char* name;
  const char* caption;
  void (LobbyManager::*operation)();
};

}  // namespace

LobbyManager::LobbyManager(LobbyContext& ctx, platform::Scene& scene, app::ScreenServices& screen,
                           platform::Node& root)
    : p_Pop(root.add<platform::Panel>("p_Pop")),
      p_Top_UI(root.add<platform::Panel>("p_Top_UI")),
      Lb_Money(add_label(p_Top_UI, "Lb_Money", "0", -180, 320)),
      Lb_Dia(add_label(p_Top_UI, "Lb_Dia", "0", 40, 320)),
      Lb_Pearl(add_label(p_Top_UI, "Lb_Pearl", "0", 220, 320)),
      Lb_UserLv(add_label(p_Top_UI, "Lb_UserLv", LevelSetting(0), -480, 300)),
      Lb_UserID(add_label(p_Top_UI, "Lb_UserID", "", -480, 330)),
      Lb_WinRate(add_label(p_Top_UI, "Lb_WinRate", "0승 / 0패", -480, 270)),
      Lb_Notice(add_label(root.add<platform::Panel>("p_Notice"), "Lb_Notice", "", NoticeLine::kStartX, 0)),
      Lb_BankDate(add_label(p_Top_UI, "Lb_BankDate", "D-1", 400, 300)),
      btn_Bank(app::add_caption_button(p_Top_UI, "btn_Bank", "btn_bank", "저금통", 400, 320)),
      spr_UserImg(add_sprite(p_Top_UI, "spr_UserImg", "profile_0", -590, 310)),
      spr_UserLV(add_sprite(p_Top_UI, "spr_UserLV", "등급1", -530, 300)),
      spr_UserOutLine(add_sprite(p_Top_UI, "spr_UserOutLine", "profile_outline_0", -590, 310)),
      room_list(root.add<platform::Node>("RoomList")),
      notice_line(Lb_Notice, scene.routines(), scene.runtime().game_clock()),
      ctx_(ctx),
      screen_(screen) {
  p_Pop.set_position(app::PopupManager::kHiddenX, 0);
  Lb_Notice.parent()->set_position(0, 250);
  Lb_Notice.set_align(platform::TextAlign::left);
  btn_Bank.add_handler("OnBank", [this] { OnBank(); });
  static constexpr DialogButton kButtons[] = {
      {"btn_Option", "설정", &LobbyManager::OnOption},       {"btn_MyInfo", "내정보", &LobbyManager::OnMyInfo},
      {"btn_Shop", "상점", &LobbyManager::OnShop},           {"btn_Notice", "공지", &LobbyManager::OnNotice},
      {"btn_Event", "이벤트", &LobbyManager::OnEvent},       {"btn_Inventory", "보관함", &LobbyManager::OnInventory},
      {"btn_Quest", "퀘스트", &LobbyManager::OnQuest},       {"btn_GameZone", "게임존", &LobbyManager::OnGameZone},
      {"btn_Exchage", "환전", &LobbyManager::OnExchage},     {"btn_Tutorial", "튜토리얼", &LobbyManager::OnTutorial},
  };
  platform::Node& menu = root.add<platform::Node>("Menu");
  float x = -540;
  for (const DialogButton& b : kButtons) {
    auto operation = b.operation;
    app::add_caption_button(menu, b.name, "btn_menu", b.caption, x, -320).add_handler(std::string("On") + (b.name + 4), [this, operation] {
      (this->*operation)();
    });
    x += 120;
  }
  for (int i = 0; i < match::kRoomTypeCount; ++i) {
    auto row = std::make_unique<RoomInfo>(
        room_list, i, [this] { return std::to_string(ctx_.app.globals.nGameMoney); },
        [this](int type) { OnEntry(type); });
    row->row.set_position(static_cast<float>(-420 + (i % 3) * 420), static_cast<float>(160 - (i / 3) * 100));
    RoomList.push_back(std::move(row));
  }
  BankState(false, false);
}

void LobbyManager::Start() {
  Lb_Money.set_text("0");
  Lb_Dia.set_text("0");
  Lb_Pearl.set_text("0");
  Lb_UserLv.set_text(LevelSetting(0));
  Lb_UserID.set_text(ctx_.app.config.getString(app::CONFIGIDX::LOGIN_ID));
  Lb_WinRate.set_text("0승 / 0패");
  Lb_Notice.set_text("");
  Lb_BankDate.set_text("D-1");
  RoomInit();
  const std::int64_t id = ctx_.app.globals.nUniqueID;
  screen_.loading.EnableShow(LOADING_TYPE::ONLY_CIRCLE, true);
  ctx_.socket.SendMsg(net::req_NewMoney(id));
  ctx_.socket.SendMsg(net::req_TavroMoney(id));
  ctx_.socket.SendMsg(net::req_WinLose(id));
  ctx_.socket.SendMsg(net::req_NoticeLobbySet(id));
  ctx_.socket.SendMsg(net::req_RoomInfo(id));
  SetLevelImg();
}

void LobbyManager::RoomInit() {
  for (std::size_t i = 0; i < RoomList.size(); ++i) RoomList[i]->Init(static_cast<int>(i) + 1);
}

void LobbyManager::SetLevelImg() {
  if (std::optional<std::string> badge = level_badge(Lb_UserLv.text())) spr_UserLV.set_sprite_name(*badge);
}

void LobbyManager::SetTopUIDepth(const platform::Node& panel, int nType) {
  if (nType == 0) p_Top_UI.set_depth(panel.depth() + 1);
  if (nType == 1) p_Top_UI.set_depth(panel.depth() - 1);
}

void LobbyManager::EnablePOP(bool OnOff) { screen_.popups.EnablePOP(OnOff, p_Pop); }

void LobbyManager::BankState(bool bought, bool dated) {
  const float grey = bought ? 1.0f : 0.5f;
  btn_Bank.set_colour({grey, grey, grey, 1});
  Lb_BankDate.set_active(bought && dated);
}

void LobbyManager::open_dialog(const std::string& name, int top_type) {
  auto it = ctx_.hooks.dialogs.find(name);
  if (it == ctx_.hooks.dialogs.end() || !it->second) {
    ctx_.app.log.line("Lobby: " + name + " has no dialog in this build");
    return;
  }
  if (platform::Node* panel = it->second()) SetTopUIDepth(*panel, top_type);
}

void LobbyManager::OnBank() { screen_.msg.EnablePOP(true, kBankSoon, "OnExit"); }

void LobbyManager::OnEntry(int nRoomType) {
  if (std::optional<std::int64_t> stake = match::stake_for_room(nRoomType)) ctx_.app.globals.nPanMoney = *stake;
  screen_.loading.EnableShow(LOADING_TYPE::ONLY_CIRCLE, true);
  ctx_.socket.SendMsg(net::req_RoomEntryStay(ctx_.app.globals.nUniqueID, nRoomType));
}

void LobbyManager::show_money(std::int64_t money, std::int32_t dia) {
  Lb_Money.set_text(app::ConvertGameMoney(money, app::kMoneyWithUnit));
  Lb_Dia.set_text(group_digits(dia));
  Lb_UserLv.set_text(LevelSetting(money));
  SetLevelImg();
  RoomInit();
}

void LobbyManager::show_record(const std::string& wins, const std::string& losses) {
  Lb_WinRate.set_text(wins + "승 / " + losses + "패");
}

void LobbyManager::show_rank(const std::string& rank) {
  if (std::optional<std::string> title = rank_title(rank)) Lb_UserLv.set_text(*title);
}

void LobbyManager::show_waiting(const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size() && i < RoomList.size(); ++i) {
    RoomList[i]->spr_Wait.set_active(app::ConvertBool(fields[i]));
  }
}

}  // namespace gostop::lobby
