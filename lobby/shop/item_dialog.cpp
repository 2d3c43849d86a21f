/*
 * Shows one item for confirmation and sends the request to buy it. Opening through `EnablePOP`
 * fills the dialog by way of `SetItemInfo`, which stores the kind and number that `OnBuy` later
 * puts in the request. The details are carried from one item to the next, since `describe_item`
 * keeps parts of the previous ones. `spr_Item` and `spr_Ani` share one place, and only one of them
 * is active at a time.
 */
#include "lobby/shop/item_dialog.h"

#include <chrono>

#include "app/dialogs/dialog_widgets.h"
#include "net/codec/requests/shop_requests.h"

namespace gostop::lobby {

namespace {
platform::Label& add_label(platform::Node& parent, const std::string& name, float x, float y, float size,
                           platform::Colour colour) {
  auto& label = parent.add<platform::Label>(name);
  label.set_position(x, y);
  label.set_font_size(size);
  label.set_depth(2);
  label.set_colour(colour);
  return label;
}

// How many frames an animated picture cycles through: the entrance effects four, the emoticons by name.
int frame_count(int atlas, const std::string& prefix) {
  // The atlas decides before the name does; an emoticon not named below, such as "리트리_신난다", has
  // five frames.
  if (atlas == 3) return 4;
  if (prefix == "리트리_대박") return 1;
  if (prefix == "리트리_권투") return 4;
  return 5;
}
}  // namespace

P_ITEMINFO::P_ITEMINFO(LobbyContext& ctx, app::ScreenServices& screen, platform::Node& parent)
    : p_Pop(parent.add<platform::Panel>("P_ITEMINFO")),
      lb_Item_Title(add_label(p_Pop, "lb_Item_Title", 0, 200, 30, {0.98f, 0.84f, 0.42f, 1})),
      lb_Item_Info(add_label(p_Pop, "lb_Item_Info", 105, 40, 19, {0.92f, 0.94f, 0.92f, 1})),
      lb_Item_Notice(add_label(p_Pop, "lb_Item_Notice", 0, -95, 17, {0.95f, 0.66f, 0.52f, 1})),
      lb_Item_Cost(add_label(p_Pop, "lb_Item_Cost", 90, 130, 26, {1, 0.93f, 0.55f, 1})),
      spr_Item(p_Pop.add<platform::Sprite>("spr_Item")),
      spr_Ani(p_Pop.add<platform::FrameAnimation>("spr_Ani")),
      btn_Buy(app::add_caption_button(p_Pop, "btn_Buy", "btn_ok", "구매", 110, -185)),
      btn_Cancel(app::add_caption_button(p_Pop, "btn_Cancel", "btn_small", "취소", -110, -185)),
      ctx_(ctx),
      screen_(screen) {
  app::add_background(p_Pop, "spr_Bg", "popup_bg", 680, 500).set_sibling_index(0);
  app::add_shade(p_Pop);
  lb_Item_Info.set_size(450, 130);
  lb_Item_Notice.set_size(600, 60);
  // Kinds without a picture of their own keep the one shown before; the first is a money pack.
  details.picture = "Money_1";
  spr_Item.set_sprite_name(details.picture);
  spr_Item.set_position(-200, 60);
  spr_Item.set_depth(2);
  spr_Item.set_size(kPictureSize, kPictureSize);
  spr_Ani.set_position(-200, 60);
  spr_Ani.set_depth(3);
  spr_Ani.set_size(kPictureSize, kPictureSize);
  spr_Ani.set_fps(6);
  spr_Ani.set_loop(true);
  // Starts inactive because the first picture is a still one; `SetItemInfo` switches between the
  // two.
  spr_Ani.set_active(false);
  for (platform::Button* button : {&btn_Buy, &btn_Cancel}) button->set_size(190, 64);
  p_Pop.set_position(app::PopupManager::kHiddenX, 0);
  btn_Buy.add_handler("OnBuy", [this] { OnBuy(); });
  btn_Cancel.add_handler("OnCancel", [this] { OnCancel(); });
}

// The item is filled in before the popup opens, so the previous one is not shown. Closing ignores
// the other arguments and leaves the stored item alone.
void P_ITEMINFO::EnablePOP(bool OnOff, int idx, const std::string& name, std::int64_t money, int type) {
  if (OnOff) SetItemInfo(idx, name, money, type);
  if (!OnOff) spr_Ani.stop();
  screen_.popups.EnablePOP(OnOff, p_Pop);
}

void P_ITEMINFO::SetItemInfo(int idx, const std::string& name, std::int64_t money, int type) {
  nIdx = idx;
  nType = type;
  nItemCost = money;
  // The current details go in as the previous ones and are replaced by the result, which is a
  // separate copy.
  details = describe_item(idx, name, type, details);
  lb_Item_Title.set_text(name);
  lb_Item_Cost.set_text(price_text(money, false));
  lb_Item_Info.set_text(details.info);
  lb_Item_Notice.set_text(details.notice);
  spr_Item.set_sprite_name(details.picture);
  spr_Item.set_scale(details.scale);
  spr_Ani.stop();
  // Both conditions are needed: an entrance effect with an unknown number is marked animated but
  // has no prefix, and the still picture is shown instead.
  spr_Ani.set_active(details.animated && !details.frame_prefix.empty());
  spr_Item.set_active(!spr_Ani.active_self());
  if (spr_Ani.active_self()) {
    // The emoticons' frames carry two digits ("리트리_권투01"), the entrance effects' one.
    const std::string prefix = details.atlas == 2 ? details.frame_prefix + "0" : details.frame_prefix;
    // The frame number is added to the prefix: "리트리_권투0" with four frames runs from "리트리_권투01" to
    // "리트리_권투04", and "입장_구름" from "입장_구름1" to "입장_구름4". The added zero suits counts up to nine.
    spr_Ani.set_frames(prefix, frame_count(details.atlas, details.frame_prefix));
    spr_Ani.set_scale(details.scale);
    spr_Ani.play();
  }
}

void P_ITEMINFO::OnBuy() {
  if (!is_open()) return;  // only the item the dialog shows is bought
  // Closing first makes a second press stop at the check above. `nType` and `nIdx` survive the
  // closing and are read for the request below.
  EnablePOP(false);
  // The key of this purchase: the account, a counter and the clock, so a request sent again by the
  // connection is charged once.
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch()).count();
  // Account 42 gives, for example, "buy-42-1700000000000-1". The counter keeps two purchases
  // within the same millisecond apart.
  const std::string key = "buy-" + std::to_string(ctx_.app.globals.nUniqueID) + "-" + std::to_string(now) + "-" +
                          std::to_string(++purchases_);
  std::optional<net::Request> request = net::req_BuyItem({ctx_.app.globals.nUniqueID, nType, nIdx, key});
  // No request could be built from these values, so nothing is sent and the loading circle is not
  // put up.
  if (!request) {
    ctx_.app.log.line("BuyItem: the operation key " + key + " is not a shop token");
    return;
  }
  // Put up before sending, so the circle is already there while the request is on its way.
  screen_.loading.EnableShow(app::PANEL_Loading::LOADING_TYPE::ONLY_CIRCLE, true);
  ctx_.socket.SendMsg(*request);
}

void P_ITEMINFO::OnCancel() { EnablePOP(false); }

}  // namespace gostop::lobby
