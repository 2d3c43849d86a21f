// P_ITEMINFO: the confirmation dialog of a game item. Its buy button asks the main server (BuyItem);
// the answer opens the message dialog (see ShopReplies).
#pragma once

#include <cstdint>
#include <string>

#include "app/screen_services.h"
#include "lobby/lobby_context.h"
#include "lobby/shop/item_details.h"
#include "platform/ui/button.h"
#include "platform/ui/frame_animation.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite.h"

namespace gostop::lobby {

class P_ITEMINFO {
 public:
  static constexpr const char* kBought = "구매가 완료 되었습니다.";
  static constexpr const char* kShort = "금액이 부족하여 구매가 되지 않습니다.";
  static constexpr float kPictureSize = 150;

  P_ITEMINFO(LobbyContext& ctx, app::ScreenServices& screen, platform::Node& parent);

  void EnablePOP(bool OnOff, int idx = 0, const std::string& name = {}, std::int64_t money = 0, int type = 0);
  void SetItemInfo(int idx, const std::string& name, std::int64_t money, int type);
  // Sends BuyItem for the item shown under a fresh operation key and closes the dialog.
  void OnBuy();
  void OnCancel();
  bool is_open() const { return screen_.popups.is_open(p_Pop); }

  std::int64_t nItemCost = 0;
  int nIdx = 0;
  int nType = 0;
  ItemDetails details;
  platform::Panel& p_Pop;
  platform::Label& lb_Item_Title;
  platform::Label& lb_Item_Info;
  platform::Label& lb_Item_Notice;
  platform::Label& lb_Item_Cost;
  platform::Sprite& spr_Item;
  platform::FrameAnimation& spr_Ani;
  platform::Button& btn_Buy;
  platform::Button& btn_Cancel;

 private:
  LobbyContext& ctx_;
  app::ScreenServices& screen_;
  int purchases_ = 0;
};

}  // namespace gostop::lobby
