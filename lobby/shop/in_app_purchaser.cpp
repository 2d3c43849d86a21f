/*
 * Sells store products through a sheet the player confirms. `BuyProductID` checks the store,
 * remembers the product and opens the sheet; `OnSheetBuy` starts the purchase and puts up the
 * loading circle. The store's answer then goes to `ProcessPurchase`, which sends the receipt on to
 * the server, or to `OnPurchaseFailed`, which takes the circle away. Both work from the lobby
 * context alone, while the product on the sheet is kept in the object.
 */
#include "lobby/shop/in_app_purchaser.h"

#include <stdexcept>

#include "app/dialogs/dialog_widgets.h"
#include "lobby/lobby_screen.h"
#include "net/codec/requests/shop_requests.h"

namespace gostop::lobby {

// `p_Sheet` has to be initialised first, because the labels and buttons after it are added to that
// panel. The order is set by the declarations in the class, not by this list.
InAppPurchaser::InAppPurchaser(LobbyContext& ctx, app::ScreenServices& screen, platform::Node& parent)
    : p_Sheet(parent.add<platform::Panel>("P_STORESHEET")),
      lb_SheetName(p_Sheet.add<platform::Label>("lb_SheetName")),
      lb_SheetPrice(p_Sheet.add<platform::Label>("lb_SheetPrice")),
      btn_SheetBuy(app::add_caption_button(p_Sheet, "btn_SheetBuy", "btn_ok", "결제", 110, -110)),
      btn_SheetCancel(app::add_caption_button(p_Sheet, "btn_SheetCancel", "btn_small", "취소", -110, -110)),
      ctx_(ctx),
      screen_(screen) {
  // The labels and buttons already exist at this point, so the background is moved to the front of
  // the children to come before them.
  app::add_background(p_Sheet, "spr_Bg", "popup_bg", 560, 340).set_sibling_index(0);
  app::add_shade(p_Sheet);
  auto& title = p_Sheet.add<platform::Label>("lb_SheetTitle", "스토어 결제");
  title.set_position(0, 120);
  title.set_font_size(28);
  title.set_depth(2);
  title.set_colour({0.98f, 0.84f, 0.42f, 1});
  lb_SheetName.set_position(0, 45);
  lb_SheetName.set_font_size(26);
  lb_SheetName.set_depth(2);
  lb_SheetPrice.set_position(0, -10);
  lb_SheetPrice.set_font_size(24);
  lb_SheetPrice.set_depth(2);
  lb_SheetPrice.set_colour({1, 0.93f, 0.55f, 1});
  for (platform::Button* button : {&btn_SheetBuy, &btn_SheetCancel}) button->set_size(180, 60);
  // The sheet is parked at the popup manager's hidden position until `EnablePOP` opens it.
  p_Sheet.set_position(app::PopupManager::kHiddenX, 0);
  btn_SheetBuy.add_handler("OnSheetBuy", [this] { OnSheetBuy(); });
  btn_SheetCancel.add_handler("OnSheetCancel", [this] { OnSheetCancel(); });
  InitializePurchasing();
}

bool InAppPurchaser::IsInitialized() const { return ctx_.store != nullptr && ctx_.store->is_initialized(); }

void InAppPurchaser::InitializePurchasing() {
  // A store that is already initialised is left as it is, so building the shop again does not
  // register the products twice. Without a store, `IsInitialized` stays false and `BuyProductID`
  // only logs.
  if (IsInitialized() || ctx_.store == nullptr) return;
  // Each product is a consumable whose store id is the same text in every store.
  ctx_.store->initialize({productId1, productId2, productId3, productId4, productId5},
                         [log = &ctx_.app.log](bool ok, const std::string& reason) {
                           if (ok) log->line("OnInitialized : PASS");
                           else log->line("OnInitializeFailed InitializationFailureReason:" + reason);
                         });
}

void InAppPurchaser::BuyProductID(const std::string& productId, const std::string& name, const std::string& price) {
  try {
    if (!IsInitialized()) {
      ctx_.app.log.line("BuyProductID FAIL. Not initialized.");
      return;
    }
    // Refuses an unknown product, and also any product while another purchase is running.
    if (!ctx_.store->has_product(productId) || ctx_.store->purchasing()) {
      ctx_.app.log.line(
          "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
      return;
    }
    // The sheet's buttons pass no product to their handlers, so it is remembered here for
    // `OnSheetBuy` and `OnSheetCancel`.
    sheet_product_ = productId;
    // Without a name the sheet shows the product id, for example "cash3300".
    lb_SheetName.set_text(name.empty() ? productId : name);
    lb_SheetPrice.set_text(price);
    screen_.popups.EnablePOP(true, p_Sheet);
  } catch (const std::exception& e) {
    ctx_.app.log.line(std::string("BuyProductID: FAIL. Exception during purchase. ") + e.what());
  }
}

void InAppPurchaser::OnSheetBuy() {
  screen_.popups.EnablePOP(false, p_Sheet);
  const std::string product = sheet_product_;
  ctx_.app.log.line("Purchasing product asychronously: '" + product + "'");
  // The account's id goes along with the purchase; `ProcessPurchase` compares the receipt's
  // account with the current id. An answer without a receipt is treated as a failure.
  const bool started = ctx_.store->purchase(product, ctx_.app.globals.nUniqueID,
                                            [&ctx = ctx_](const platform::StorePurchase& purchase) {
                                              if (purchase.receipt) ProcessPurchase(ctx, *purchase.receipt);
                                              else OnPurchaseFailed(ctx, purchase.product, purchase.failure);
                                            });
  if (!started) {
    ctx_.app.log.line(
        "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
    return;
  }
  // Shown only once the store has accepted the purchase, since a refused start brings no answer
  // that would hide it.
  screen_.loading.EnableShow(app::PANEL_Loading::LOADING_TYPE::ONLY_CIRCLE, true);
}

void InAppPurchaser::OnSheetCancel() {
  screen_.popups.EnablePOP(false, p_Sheet);
  // The store has not been asked yet, so the cancellation is reported here under a reason of its
  // own.
  OnPurchaseFailed(ctx_, sheet_product_, "UserCancelled");
}

namespace {
void hide_loading(LobbyContext& ctx) {
  // The answer may come when no lobby exists; there is then no circle to hide.
  if (ctx.g_Instance != nullptr) {
    ctx.g_Instance->screen.loading.EnableShow(app::PANEL_Loading::LOADING_TYPE::ONLY_CIRCLE, false);
  }
}
}  // namespace

void InAppPurchaser::ProcessPurchase(LobbyContext& ctx, const platform::StoreReceipt& receipt) {
  ctx.app.log.line("ProcessPurchase: PASS. Product: '" + receipt.product + "'");
  // The client cannot judge a receipt's signature (the main server does); it checks its form and
  // that the store sold it to this account.
  std::optional<net::Request> request = net::req_StoreReceipt(
      {ctx.app.globals.nUniqueID, receipt.transaction, receipt.product, receipt.account, receipt.time,
       receipt.signature});
  // The id compared is the one logged in when the answer arrives, so a receipt for another account
  // is not sent. A request that could not be built ends the same way, with the circle hidden.
  if (!request || receipt.account != ctx.app.globals.nUniqueID) {
    ctx.app.log.line("해킹 ㄴㄴ");
    hide_loading(ctx);
    return;
  }
  ctx.app.log.line("Receipt is valid. Contets:");
  // The circle is left up on this path, as the purchase is still waiting for the server.
  ctx.socket.SendMsg(*request);
}

void InAppPurchaser::OnPurchaseFailed(LobbyContext& ctx, const std::string& product, const std::string& reason) {
  hide_loading(ctx);
  ctx.app.log.line("OnPurchaseFailed: FAIL. Product: '" + product + "', PurchaseFailureReason: " + reason);
}

// Restores nothing: with or without an initialised store, it only logs why.
void InAppPurchaser::RestorePurchase() {
  if (!IsInitialized()) {
    ctx_.app.log.line("RestorePurchases FAIL. Not initialized.");
    return;
  }
  ctx_.app.log.line("RestorePurchases FAIL. Not supported on this platform. Current = Desktop");
}

}  // namespace gostop::lobby
