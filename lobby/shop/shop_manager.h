// ShopManager: the shop popup with its four main tabs (money, profile, decoration, premium), their
// sub-tabs (TapInfo) and the item entries (ItemInfo) built from the shared catalogue.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/screen_services.h"
#include "lobby/lobby_context.h"
#include "lobby/shop/in_app_purchaser.h"
#include "lobby/shop/item_dialog.h"
#include "lobby/pages/lobby_pages.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite.h"
#include "shop/catalogue/catalogue.h"

namespace gostop::lobby {

class ShopManager;

// One item entry: picture, name, price and (for money) the bonus label, and its buy button.
class ItemInfo {
 public:
  static constexpr float kWidth = 168;
  static constexpr float kHeight = 196;

  ItemInfo(ShopManager& shop, const shop::CatalogueItem& item, platform::Node& parent);

  void Start();
  void SetPlusMoney();
  void OnBuy();

  int nIdx = 0;
  int nType = 0;
  std::int64_t nCost = 0;
  float fLevel = 0;
  std::int64_t nPlusMoney = 0;
  std::string str_ProductID;
  bool bInAPP = false;
  platform::Node& obj;
  platform::Sprite& spr_Item;
  platform::Label& lb_Name;
  platform::Label* lb_PlusMoney = nullptr;  // money entries only
  platform::Button& btn_Buy;
  platform::Label& lb_Cost;

 private:
  ShopManager& shop_;
};

// One sub-tab: its button and its content (a page of entries; more pages turn with the arrows).
class TapInfo {
 public:
  static constexpr int kPerPage = 10;

  TapInfo(ShopManager& shop, int index, const std::string& caption, int nType, platform::Node& tab_row,
          platform::Node& content_parent, float x);

  void OnTap();
  void OffTap();
  void TapState();
  void ShowPage(int page);
  int page_count() const;

  int index = 0;
  int nType = 0;  // 0: open; otherwise not yet open
  bool bOn = false;
  int page = 0;
  platform::Panel& obj_CurrShop;
  platform::Button& btn_Tap;
  platform::Label& lb_Tap;
  std::vector<std::unique_ptr<ItemInfo>> items;

 private:
  ShopManager& shop_;
};

// A lobby page ("OnShop"): the menu's shop button and the go-to-shop buttons of the other pages open
// it through the lobby's opener, which keeps the top bar with the money above it.
class ShopManager : public LobbyPage {
 public:
  static constexpr const char* kPremiumSoon = "오픈 예정중 입니다.";
  static constexpr const char* kTapSoon = "오픈 준비중입니다.";
  static constexpr float kTabHeight = 72;

  explicit ShopManager(const LobbyPageContext& page);
  ShopManager(const ShopManager&) = delete;
  ShopManager& operator=(const ShopManager&) = delete;

  // Opens on the money tab and answers the panel.
  platform::Node& open() override;

  void EnablePOP(bool OnOff);
  bool is_open() const { return screen_.popups.is_open(p_Pop); }
  void OnMoney();
  void OnProfile();
  void OnDecorate();
  void OnPremium();
  void OnClose() { EnablePOP(false); }
  void ClearTap();
  void TapClear();
  void OnPrevPage();
  void OnNextPage();
  // The sub-tab shown; null when none is.
  TapInfo* current_tap();
  // The entry selling this item; null when the shop has none.
  ItemInfo* find_item(int type, int idx);

  platform::Panel& p_Pop;
  platform::Button& btn_Money;
  platform::Button& btn_Profile;
  platform::Button& btn_Decorate;
  platform::Button& btn_Premium;
  platform::Node& obj_Money;
  platform::Node& obj_Profile;
  platform::Node& obj_Decorate;
  platform::Node& obj_Premium;
  platform::Button& btn_Close;
  platform::Button& btn_Prev;
  platform::Button& btn_Next;
  platform::Label& lb_Page;
  std::vector<std::unique_ptr<TapInfo>> TapList;
  P_ITEMINFO item_dialog;
  InAppPurchaser purchaser;

  LobbyContext& ctx() { return ctx_; }
  app::ScreenServices& screen() { return screen_; }
  void show_page_controls();

 private:
  void open_main_tab(platform::Button& button, platform::Node& content, int first_tap);

  LobbyContext& ctx_;
  app::ScreenServices& screen_;
};

}  // namespace gostop::lobby
