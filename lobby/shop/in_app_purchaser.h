// InAppPurchaser: the shop's link to the platform store, and the purchase sheet the store shows before
// it sells. A bought product's receipt goes to the main server (StoreReceipt), which credits it; the
// client grants nothing itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/screen_services.h"
#include "lobby/lobby_context.h"
#include "platform/device/store_purchaser.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"

namespace gostop::lobby {

class InAppPurchaser {
 public:
  static constexpr const char* productId1 = "cash3300";
  static constexpr const char* productId2 = "cash5500";
  static constexpr const char* productId3 = "cash11000";
  static constexpr const char* productId4 = "cash33000";
  static constexpr const char* productId5 = "cash55000";

  InAppPurchaser(LobbyContext& ctx, app::ScreenServices& screen, platform::Node& parent);

  void InitializePurchasing();
  bool IsInitialized() const;
  // Opens the purchase sheet of the product (name and price as the entry shows them); confirming it
  // starts the purchase with the store.
  void BuyProductID(const std::string& productId, const std::string& name = {}, const std::string& price = {});
  void RestorePurchase();
  void DelayStop() {}
  bool sheet_open() const { return screen_.popups.is_open(p_Sheet); }

  // The store's purchase sheet.
  platform::Panel& p_Sheet;
  platform::Label& lb_SheetName;
  platform::Label& lb_SheetPrice;
  platform::Button& btn_SheetBuy;
  platform::Button& btn_SheetCancel;

 private:
  void OnSheetBuy();
  void OnSheetCancel();
  // The store's answers arrive through the client's store connection, which outlives the lobby: they
  // use only the lobby's context, so a receipt that arrives after the lobby has gone still reaches
  // the server.
  static void ProcessPurchase(LobbyContext& ctx, const platform::StoreReceipt& receipt);
  static void OnPurchaseFailed(LobbyContext& ctx, const std::string& product, const std::string& reason);

  LobbyContext& ctx_;
  app::ScreenServices& screen_;
  std::string sheet_product_;
};

}  // namespace gostop::lobby
