/*
 * Builds the lobby's widgets under the scene root, asks the server for the player's figures and
 * puts the answers on screen. The constructor ties the buttons to member operations, and the ten
 * menu operations all go through open_dialog, which finds the page in the hooks of the shared
 * context. Start() resets the labels and sends the requests; the show_ methods then take the
 * answers. Money drives the level title, its badge and the room rows together. The rows read
 * nGameMoney from the globals, so that value must be stored before show_money runs.
 */
#include "lobby/lobby_manager.h"

#include "app/dialogs/dialog_widgets.h"
#include "lobby/level/level_table.h"
#include "match/rooms/room_table.h"
#include "net/codec/requests/item_requests.h"
#include "net/codec/requests/lobby_requests.h"
#include "net/codec/requests/notice_requests.h"
#include "net/codec/requests/room_requests.h"
#include "platform/runtime/runtime.h"
#include "text/digit_grouping.h"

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

// The name serves twice: as the node's name and, without its "btn_" prefix, as the source of the
// handler's name. Every entry therefore needs that four-character prefix.
struct DialogButton {
  const char* name;
  const char* caption;
  void (LobbyManager::*operation)();
};

}  // namespace

// Members are initialised in the order the class declares them, so p_Top_UI must stay declared
// ahead of the labels and buttons added to it, and Lb_Notice ahead of the notice_line that drives
// it.
LobbyManager::LobbyManager(LobbyContext& ctx, platform::Scene& scene, app::ScreenServices& screen,
                           platform::Node& root)
    : p_Pop(root.add<platform::Panel>("p_Pop")),
      p_Top_UI(root.add<platform::Panel>("p_Top_UI")),
      Lb_Money(add_label(p_Top_UI, "Lb_Money", "0", kMoneyChipX + 116, kTopBarY)),
      Lb_Dia(add_label(p_Top_UI, "Lb_Dia", "0", kDiaChipX + 76, kTopBarY)),
      Lb_Pearl(add_label(p_Top_UI, "Lb_Pearl", "0", kPearlChipX + 66, kTopBarY)),
      Lb_UserLv(add_label(p_Top_UI, "Lb_UserLv", LevelSetting(0), -500, 294)),
      Lb_UserID(add_label(p_Top_UI, "Lb_UserID", "", -536, 332)),
      Lb_WinRate(add_label(p_Top_UI, "Lb_WinRate", "0승 / 0패", -430, 294)),
      Lb_Notice(add_label(root.add<platform::Panel>("p_Notice"), "Lb_Notice", "", NoticeLine::kStartX, 0)),
      Lb_BankDate(add_label(p_Top_UI, "Lb_BankDate", "D-1", kBankX + 62, kTopBarY + 26)),
      btn_Bank(app::add_caption_button(p_Top_UI, "btn_Bank", "btn_bank", "저금통", kBankX, kTopBarY)),
      btn_LogOut(app::add_caption_button(p_Top_UI, "btn_LogOut", "btn_small", "로그아웃", kLogOutX, kTopBarY)),
      spr_UserImg(add_sprite(p_Top_UI, "spr_UserImg", "profile_0", -588, kTopBarY)),
      spr_UserLV(add_sprite(p_Top_UI, "spr_UserLV", "등급1", -522, 294)),
      spr_UserOutLine(add_sprite(p_Top_UI, "spr_UserOutLine", "profile_outline_0", -588, kTopBarY)),
      room_list(root.add<platform::Node>("RoomList")),
      notice_line(Lb_Notice, scene.routines(), scene.runtime().game_clock()),
      ctx_(ctx),
      screen_(screen) {
  p_Pop.set_position(app::PopupManager::kHiddenX, 0);
  lay_out_top_bar();
  lay_out_notice_line();
  btn_Bank.add_handler("OnBank", [this] { OnBank(); });
  btn_LogOut.add_handler("OnLogOut", [this] { OnLogOut(); });
  static constexpr DialogButton kButtons[] = {
      {"btn_Option", "설정", &LobbyManager::OnOption},       {"btn_MyInfo", "내정보", &LobbyManager::OnMyInfo},
      {"btn_Shop", "상점", &LobbyManager::OnShop},           {"btn_Notice", "공지", &LobbyManager::OnNotice},
      {"btn_Event", "이벤트", &LobbyManager::OnEvent},       {"btn_Inventory", "보관함", &LobbyManager::OnInventory},
      {"btn_Quest", "퀘스트", &LobbyManager::OnQuest},       {"btn_GameZone", "게임존", &LobbyManager::OnGameZone},
      {"btn_Exchage", "환전", &LobbyManager::OnExchage},     {"btn_Tutorial", "튜토리얼", &LobbyManager::OnTutorial},
  };
  // The bottom menu: ten tiles side by side across the screen.
  platform::Node& menu = root.add<platform::Node>("Menu");
  // Centres ten tiles on x = 0: the first sits at -124 * 4.5 = -558 and the last at -558 + 9 * 124
  // = 558. Adding or removing a button means changing the 4.5, which is half of the count minus
  // one.
  float x = -kMenuPitch * 4.5f;
  for (const DialogButton& b : kButtons) {
    auto operation = b.operation;
    platform::Button& button = app::add_caption_button(menu, b.name, "btn_menu", b.caption, x, kMenuY);
    button.set_size(kMenuPitch - 8, 60);
    if (auto* caption = button.find_as<platform::Label>("lb_Text")) caption->set_font_size(22);
    // Skipping four characters turns "btn_Option" into "Option", giving the handler name
    // "OnOption".
    button.add_handler(std::string("On") + (b.name + 4), [this, operation] { (this->*operation)(); });
    x += kMenuPitch;
  }
  for (int i = 0; i < match::kRoomTypeCount; ++i) {
    auto row = std::make_unique<RoomInfo>(
        room_list, i, [this] { return std::to_string(ctx_.app.globals.nGameMoney); },
        [this](int type) { OnEntry(type); });
    // Two columns of seven rows, in reading order.
    row->row.set_position(i % 2 == 0 ? -kRoomColumnX : kRoomColumnX, kFirstRoomY - static_cast<float>(i / 2) * kRoomPitch);
    RoomList.push_back(std::move(row));
  }
  // Until something reports a purchase, the bank button is dimmed and its day tag hidden.
  BankState(false, false);
}

void LobbyManager::lay_out_top_bar() {
  auto& bar = p_Top_UI.add<platform::Sprite>("spr_TopBar");
  bar.set_sprite_name("lobby_top_bar");
  bar.set_size(1280, 96);
  bar.set_position(0, 312);
  bar.set_depth(-2);
  bar.set_sibling_index(0);
  spr_UserImg.set_size(76, 76);
  spr_UserOutLine.set_size(84, 84);
  spr_UserOutLine.set_depth(1);
  spr_UserLV.set_size(28, 28);
  spr_UserLV.set_depth(1);
  // The id over the level and record, each growing to the right of where it starts.
  for (platform::Label* label : {&Lb_UserID, &Lb_UserLv, &Lb_WinRate}) {
    label->set_pivot(platform::Pivot::left);
    label->set_align(platform::TextAlign::left);
    label->set_font_size(20);
  }
  Lb_UserID.set_font_size(24);
  Lb_UserLv.set_colour({0.98f, 0.84f, 0.42f, 1});
  Lb_WinRate.set_colour({0.85f, 0.92f, 0.86f, 1});
  // Money, dia and pearl in chips with their icons; the figures end at the chip's right edge.
  struct Chip {
    const char* name;
    const char* icon;
    float x;
    float width;
    platform::Label* label;
  };
  // The loop holds pointers to the label members, so the labels must already exist; the
  // constructor body calls this after the initialiser list has made them.
  for (const Chip& chip : {Chip{"spr_MoneyChip", "icon_coin", kMoneyChipX, 260, &Lb_Money},
                           Chip{"spr_DiaChip", "icon_dia", kDiaChipX, 180, &Lb_Dia},
                           Chip{"spr_PearlChip", "icon_pearl", kPearlChipX, 160, &Lb_Pearl}}) {
    auto& back = p_Top_UI.add<platform::Sprite>(chip.name);
    back.set_sprite_name("lobby_chip");
    back.set_size(chip.width, 44);
    back.set_position(chip.x, kTopBarY);
    back.set_depth(-1);
    auto& icon = back.add<platform::Sprite>("spr_Icon");
    icon.set_sprite_name(chip.icon);
    icon.set_size(30, 30);
    // The icon is a child of the chip, so its position is relative to it: for the 260 wide money
    // chip it is -130 + 22 = -108.
    icon.set_position(-chip.width / 2 + 22, 0);
    chip.label->set_pivot(platform::Pivot::right);
    chip.label->set_align(platform::TextAlign::right);
    chip.label->set_font_size(22);
    // The label hangs on the bar, not on the chip, so the chip's x is added: money ends at -140 +
    // 130 - 14 = -24. With the right pivot, longer figures grow to the left, towards the icon.
    chip.label->set_position(chip.x + chip.width / 2 - 14, kTopBarY);
  }
  Lb_Money.set_colour({0.98f, 0.84f, 0.42f, 1});
  btn_Bank.set_size(120, 52);
  btn_LogOut.set_size(112, 48);
  if (auto* caption = btn_LogOut.find_as<platform::Label>("lb_Text")) caption->set_font_size(20);
  if (auto* caption = btn_Bank.find_as<platform::Label>("lb_Text")) caption->set_font_size(22);
  // The bank's remaining days: a small red tag on the button's top-right corner.
  Lb_BankDate.set_font_size(16);
  Lb_BankDate.set_outline(true, {0.55f, 0.05f, 0.05f, 1});
  Lb_BankDate.set_depth(4);
}

void LobbyManager::lay_out_notice_line() {
  // A dark strip under the top bar; the line scrolls inside it and is cut at its ends.
  auto& strip = *Lb_Notice.parent()->as<platform::Panel>();
  strip.set_position(0, kNoticeY);
  // The strip is centred on x = 0, so its width is twice the distance to the left edge; kLeftEdge
  // has to be negative for this to be positive.
  strip.set_clip_size(-2 * NoticeLine::kLeftEdge, 34);
  auto& back = strip.add<platform::Sprite>("spr_Strip");
  back.set_sprite_name("lobby_strip");
  back.set_size(-2 * NoticeLine::kLeftEdge, 34);
  back.set_depth(-1);
  back.set_sibling_index(0);
  Lb_Notice.set_pivot(platform::Pivot::left);
  Lb_Notice.set_align(platform::TextAlign::left);
  Lb_Notice.set_font_size(20);
  Lb_Notice.set_colour({0.98f, 0.92f, 0.70f, 1});
}

// Puts neutral values in the labels first, so that figures of an earlier visit don't stand while
// the answers are on their way. The room rows are the exception: RoomInit uses the money already
// held in the globals.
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
  // Looks the badge up from the level label, which was reset above, so the sprite returns to the
  // lowest level's badge.
  SetLevelImg();
}

// The money goes into `rooms` before the rows are initialised. Rows are numbered from 1 here,
// while their constructor took the index from 0.
void LobbyManager::RoomInit() {
  rooms.set_money(ctx_.app.globals.nGameMoney);
  for (std::size_t i = 0; i < RoomList.size(); ++i) RoomList[i]->Init(static_cast<int>(i) + 1);
}

// The title is read back from the label, so the label must be set first. A rank title has no
// badge, and the sprite then keeps the one it had.
void LobbyManager::SetLevelImg() {
  if (std::optional<std::string> badge = level_badge(Lb_UserLv.text())) spr_UserLV.set_sprite_name(*badge);
}

// Type 0 lifts the top bar just above the opened panel and type 1 puts it just below; another
// value, such as the -1 of OnEvent, leaves the depth alone.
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
  // An entry can exist and still hold an empty function, and calling that would throw, so both
  // cases lead to the message.
  if (it == ctx_.hooks.dialogs.end() || !it->second) {
    ctx_.app.log.line("Lobby: " + name + " has no dialog in this build");
    screen_.msg.EnablePOP(true, kPageSoon, "OnExit");
    return;
  }
  // A hook may return null, in which case the top bar keeps its depth.
  if (platform::Node* panel = it->second()) SetTopUIDepth(*panel, top_type);
}

void LobbyManager::OnLogOut() { screen_.logout.EnablePOP(true); }

void LobbyManager::OnBank() { screen_.msg.EnablePOP(true, kBankSoon, "OnExit"); }

void LobbyManager::OnEntry(int nRoomType) {
  // The stake is stored before the request goes out. A room type without a stake leaves nPanMoney
  // unchanged.
  if (std::optional<std::int64_t> stake = match::stake_for_room(nRoomType)) ctx_.app.globals.nPanMoney = *stake;
  screen_.loading.EnableShow(LOADING_TYPE::ONLY_CIRCLE, true);
  ctx_.socket.SendMsg(net::req_RoomEntryStay(ctx_.app.globals.nUniqueID, nRoomType));
}

// Sets the level label before SetLevelImg reads it. This also overwrites a rank title, which
// returns only when show_rank is called again.
void LobbyManager::show_money(std::int64_t money, std::int32_t dia) {
  Lb_Money.set_text(app::ConvertGameMoney(money, app::kMoneyWithUnit));
  Lb_Dia.set_text(text::group_digits(dia));
  Lb_UserLv.set_text(LevelSetting(money));
  SetLevelImg();
  RoomInit();
}

void LobbyManager::show_record(const std::string& wins, const std::string& losses) {
  Lb_WinRate.set_text(wins + "승 / " + losses + "패");
  strWin = wins;
  strLose = losses;
}

// Replaces only the text: ranks 1 to 3 take the title's place while the badge stays that of the
// money level, and other ranks change nothing.
void LobbyManager::show_rank(const std::string& rank) {
  if (std::optional<std::string> title = rank_title(rank)) Lb_UserLv.set_text(*title);
}

void LobbyManager::show_waiting(const std::vector<std::string>& fields) {
  rooms.set_waiting(fields);
  // Bounded by all three lists, so a short answer touches only the leading rows and surplus fields
  // are ignored.
  for (std::size_t i = 0; i < fields.size() && i < RoomList.size() && i < rooms.rows().size(); ++i) {
    RoomList[i]->spr_Wait.set_active(rooms.rows()[i].waiting);
  }
}

}  // namespace gostop::lobby
