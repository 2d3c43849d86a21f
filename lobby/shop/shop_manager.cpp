/*
 * Builds the shop popup once, with its tabs, sub-tabs and item entries, and afterwards mostly
 * switches parts on and off. A main tab clears the other tabs, shows its own content node and
 * presses its first sub-tab, which goes to page 0 and refreshes the page arrows. An entry's buy
 * button leads either to the store purchaser or to the confirmation dialog. The state these steps
 * share is the bOn flag of each sub-tab: turning one on first turns the others off, so at most one
 * is set.
 */
#include "lobby/shop/shop_manager.h"

#include <algorithm>

#include "app/dialogs/dialog_widgets.h"
#include "lobby/shop/item_details.h"

namespace gostop::lobby {

namespace {

struct TapRow {
  const char* caption;
  int nType;                          // 0 open
  // nullopt leaves the sub-tab without entries, as in the two rows that are not open.
  std::optional<shop::ItemKind> kind;  // the items it sells
};

// The sub-tabs in order: 0 to 3 belong to the money tab, 4 and 5 to the profile tab, 6 to 8 to the
// decoration tab.
const TapRow kTaps[] = {
    {"엽전", 0, shop::ItemKind::Money},
    {"저금통", 0, shop::ItemKind::PiggyBank},
    {"패키지", 1, std::nullopt},
    {"이벤트", 1, std::nullopt},
    {"프로필", 0, shop::ItemKind::ProfileImage},
    {"테두리", 0, shop::ItemKind::Outline},
    {"입장효과", 0, shop::ItemKind::EntranceEffect},
    {"이모티콘", 0, shop::ItemKind::Emoticon},
    {"보이스", 0, shop::ItemKind::Voice},
};
// These index both kTaps and TapList. A row inserted into kTaps shifts them, and the parent list
// in the ShopManager constructor has to change with it.
constexpr int kMoneyFirstTap = 0;
constexpr int kProfileFirstTap = 4;
constexpr int kDecorateFirstTap = 6;

// Five columns by two rows make the ten places of TapInfo::kPerPage. ShowPage indexes both arrays
// from the place on the page, so a larger page needs more rows here.
constexpr float kColumnX[] = {-400, -200, 0, 200, 400};
constexpr float kRowY[] = {8, -197};

// The selected main tab is a disabled button, so greying is turned off to let it keep its normal
// colours.
platform::Button& add_main_tab(platform::Node& parent, const std::string& name, const std::string& caption, float x) {
  platform::Button& button = app::add_caption_button(parent, name, "Shop_tap02", caption, x, 200);
  button.set_size(200, ShopManager::kTabHeight);
  button.set_greyed_when_disabled(false);
  if (auto* label = button.find_as<platform::Label>("lb_Text")) label->set_font_size(26);
  return button;
}

}  // namespace

// Members are initialised in the order the class declares them: nIdx and nType must come before
// obj, whose name uses them, and btn_Buy before lb_Cost, which is looked up inside it. The lookup
// is dereferenced unchecked, so the caption button has to contain a label named lb_Text.
ItemInfo::ItemInfo(ShopManager& shop, const shop::CatalogueItem& item, platform::Node& parent)
    : nIdx(item.idx),
      nType(static_cast<int>(item.kind)),
      nCost(item.price),
      fLevel(static_cast<float>(item.level)),
      nPlusMoney(item.bonus),
      str_ProductID(item.product_id),
      bInAPP(item.store),
      obj(parent.add<platform::Node>("ItemInfo_" + std::to_string(nType) + "_" + std::to_string(nIdx))),
      spr_Item(obj.add<platform::Sprite>("spr_Item")),
      lb_Name(obj.add<platform::Label>("lb_Name", item.name)),
      btn_Buy(app::add_caption_button(obj, "btn_Buy", "btn_ok", "", 0, -74)),
      lb_Cost(*btn_Buy.find_as<platform::Label>("lb_Text")),
      shop_(shop) {
  auto& bg = app::add_background(obj, "spr_Bg", "shop_item_bg", kWidth, kHeight);
  bg.set_depth(1);
  bg.set_sibling_index(0);
  // An item without a picture name gets one from its index: index 7 gives "Voice_7".
  spr_Item.set_sprite_name(item.picture.empty() ? "Voice_" + std::to_string(nIdx) : item.picture);
  spr_Item.set_position(0, 36);
  spr_Item.set_size(96, 96);
  spr_Item.set_depth(2);
  lb_Name.set_position(0, -24);
  lb_Name.set_font_size(18);
  lb_Name.set_depth(2);
  lb_Name.set_size(kWidth - 10, 24);
  // For other kinds the pointer stays null, which is how SetPlusMoney knows to leave them alone.
  if (item.kind == shop::ItemKind::Money) {
    lb_PlusMoney = &obj.add<platform::Label>("lb_PlusMoney");
    lb_PlusMoney->set_position(0, -46);
    lb_PlusMoney->set_font_size(13);
    lb_PlusMoney->set_depth(2);
    lb_PlusMoney->set_colour({1, 0.86f, 0.4f, 1});
  }
  btn_Buy.set_size(148, 42);
  lb_Cost.set_font_size(18);
  // The handler keeps this, so an entry must not move. The sub-tab holds entries by unique_ptr,
  // which keeps their addresses when its vector grows.
  btn_Buy.add_handler("OnBuy", [this] { OnBuy(); });
  Start();
}

void ItemInfo::Start() {
  lb_Cost.set_text(price_text(nCost, bInAPP));
  SetPlusMoney();
}

// A bonus found for the level replaces the one from the catalogue; without one the catalogue's
// value stays. It runs after the price is set and may shift the price label.
void ItemInfo::SetPlusMoney() {
  if (lb_PlusMoney == nullptr) return;
  if (std::optional<std::int64_t> bonus = shop::bonus_for_level(fLevel)) nPlusMoney = *bonus;
  // Comparing floats exactly works here because 3.0 and 3.5 both have exact binary forms.
  if (fLevel == 3.0f || fLevel == 3.5f) lb_Cost.set_position(-22, 2, 0);
  lb_PlusMoney->set_text(bonus_text(nPlusMoney));
  // Level 0 shows no bonus, so this clears the text just written; nPlusMoney keeps its value.
  if (fLevel == 0) lb_PlusMoney->set_text("");
}

// Store items pass on the price as displayed text, game items the plain number nCost. Nothing is
// paid for here: the dialog sends its request only when its own buy button is pressed.
void ItemInfo::OnBuy() {
  if (bInAPP) {
    shop_.purchaser.BuyProductID(str_ProductID, lb_Name.text(), lb_Cost.text());
    return;
  }
  shop_.item_dialog.EnablePOP(true, nIdx, lb_Name.text(), nCost, nType);
}

TapInfo::TapInfo(ShopManager& shop, int tap_index, const std::string& caption, int type, platform::Node& tab_row,
                 platform::Node& content_parent, float x)
    : index(tap_index),
      nType(type),
      obj_CurrShop(content_parent.add<platform::Panel>("obj_CurrShop_" + std::to_string(tap_index))),
      btn_Tap(app::add_caption_button(tab_row, "btn_Tap_" + std::to_string(tap_index), "btn_small", caption, x, 128)),
      lb_Tap(*btn_Tap.find_as<platform::Label>("lb_Text")),
      shop_(shop) {
  btn_Tap.set_size(150, 50);
  btn_Tap.set_greyed_when_disabled(false);
  lb_Tap.set_font_size(21);
  btn_Tap.add_handler("OnTap", [this] { OnTap(); });
  obj_CurrShop.set_active(false);
}

// A sub-tab that is not open returns before TapClear, so the one shown stays selected behind the
// message.
void TapInfo::OnTap() {
  if (nType != 0) {
    shop_.screen().msg.EnablePOP(true, ShopManager::kTapSoon, "OnExit");
    return;
  }
  // TapClear also switches this sub-tab off, so bOn has to be set after it.
  shop_.TapClear();
  bOn = true;
  TapState();
}

void TapInfo::OffTap() {
  bOn = false;
  TapState();
}

// Applies bOn to the widgets. Both directions go back to page 0, so a sub-tab left on page 3
// reopens on its first page. Only the one turned on refreshes the arrows, since they describe the
// current sub-tab.
void TapInfo::TapState() {
  btn_Tap.set_enabled(!bOn);
  btn_Tap.set_sprite_name(bOn ? "btn_ok" : "btn_small");
  obj_CurrShop.set_depth(shop_.p_Pop.depth() + 1);
  ShowPage(0);
  obj_CurrShop.set_active(bOn);
  if (bOn) shop_.show_page_controls();
}

// Rounds up: 10 entries give 19 / 10 = 1 page, 11 give 20 / 10 = 2. An empty sub-tab still counts
// as one page, which keeps the clamp range in ShowPage valid.
int TapInfo::page_count() const {
  return std::max<int>(1, static_cast<int>((items.size() + kPerPage - 1) / kPerPage));
}

// Clamping lets the arrow handlers ask for one page too few or too many without checking.
void TapInfo::ShowPage(int wanted) {
  page = std::clamp(wanted, 0, page_count() - 1);
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Negative for entries of earlier pages. On page 1, entry 17 gets place 7: column 2 (x 0) and
    // row 1 (y -197).
    const int on_page = static_cast<int>(i) - page * kPerPage;
    const bool shown = on_page >= 0 && on_page < kPerPage;
    items[i]->obj.set_active(shown);
    if (shown) items[i]->obj.set_position(kColumnX[on_page % 5], kRowY[on_page / 5]);
  }
}

// The widget references are bound before ctx_ and screen_, which are declared last, so the dialog
// and the purchaser take theirs from page.
ShopManager::ShopManager(const LobbyPageContext& page)
    : p_Pop(page.root.add<platform::Panel>("P_SHOP")),
      btn_Money(add_main_tab(p_Pop, "btn_Money", "엽전", -450)),
      btn_Profile(add_main_tab(p_Pop, "btn_Profile", "프로필", -240)),
      btn_Decorate(add_main_tab(p_Pop, "btn_Decorate", "꾸미기", -30)),
      btn_Premium(add_main_tab(p_Pop, "btn_Premium", "프리미엄", 180)),
      obj_Money(p_Pop.add<platform::Node>("obj_Money")),
      obj_Profile(p_Pop.add<platform::Node>("obj_Profile")),
      obj_Decorate(p_Pop.add<platform::Node>("obj_Decorate")),
      obj_Premium(p_Pop.add<platform::Node>("obj_Premium")),
      btn_Close(app::add_caption_button(p_Pop, "btn_Close", "btn_close", "X", 545, 205)),
      btn_Prev(app::add_caption_button(p_Pop, "btn_Prev", "btn_small", "◀", -120, -318)),
      btn_Next(app::add_caption_button(p_Pop, "btn_Next", "btn_small", "▶", 120, -318)),
      lb_Page(p_Pop.add<platform::Label>("lb_Page")),
      item_dialog(page.ctx, page.screen, page.root),
      purchaser(page.ctx, page.screen, page.root),
      ctx_(page.ctx),
      screen_(page.screen) {
  // Below the lobby's top bar, which stays above the shop with the player's money.
  auto& bg = app::add_background(p_Pop, "spr_Bg", "popup_bg", 1200, 600);
  bg.set_position(0, -52);
  bg.set_sibling_index(0);
  app::add_shade(p_Pop);
  auto& title = p_Pop.add<platform::Label>("lb_Title", "상점");
  title.set_position(440, 200);
  title.set_font_size(30);
  title.set_depth(2);
  title.set_colour({0.98f, 0.84f, 0.42f, 1});
  btn_Close.set_size(56, 56);
  for (platform::Button* button : {&btn_Prev, &btn_Next}) button->set_size(90, 44);
  lb_Page.set_position(0, -318);
  lb_Page.set_font_size(22);
  lb_Page.set_depth(2);

  // One parent for each row of kTaps, in the same order. The loop below runs to the size of kTaps,
  // so a row added there needs an entry here too.
  platform::Node* rows[] = {&obj_Money, &obj_Money, &obj_Money, &obj_Money, &obj_Profile,
                            &obj_Profile, &obj_Decorate, &obj_Decorate, &obj_Decorate};
  int first_of_row = 0;
  for (int i = 0; i < static_cast<int>(std::size(kTaps)); ++i) {
    // Each main tab starts its buttons again from the left: sub-tab 5 is second in its row, at
    // -480 + 160 * (5 - 4) = -320.
    if (i == kProfileFirstTap || i == kDecorateFirstTap) first_of_row = i;
    const float x = -480 + 160 * static_cast<float>(i - first_of_row);
    auto tap = std::make_unique<TapInfo>(*this, i, kTaps[i].caption, kTaps[i].nType, *rows[i], *rows[i], x);
    // Without a catalogue the sub-tabs are still built, only empty.
    if (kTaps[i].kind && ctx_.catalogue != nullptr) {
      for (const shop::CatalogueItem* item : ctx_.catalogue->of_kind(*kTaps[i].kind)) {
        tap->items.push_back(std::make_unique<ItemInfo>(*this, *item, tap->obj_CurrShop));
      }
    }
    tap->ShowPage(0);
    TapList.push_back(std::move(tap));
  }
  p_Pop.set_position(app::PopupManager::kHiddenX, 0);
  btn_Money.add_handler("OnMoney", [this] { OnMoney(); });
  btn_Profile.add_handler("OnProfile", [this] { OnProfile(); });
  btn_Decorate.add_handler("OnDecorate", [this] { OnDecorate(); });
  btn_Premium.add_handler("OnPremium", [this] { OnPremium(); });
  btn_Close.add_handler("OnClose", [this] { OnClose(); });
  btn_Prev.add_handler("OnPrevPage", [this] { OnPrevPage(); });
  btn_Next.add_handler("OnNextPage", [this] { OnNextPage(); });
  // Hides all four contents. No sub-tab is on yet, so current_tap answers null until the shop is
  // first opened.
  ClearTap();
}

platform::Node& ShopManager::open() {
  EnablePOP(true);
  return p_Pop;
}

// Opening selects the money tab again, whatever was shown before. Closing leaves the tab state as
// it is.
void ShopManager::EnablePOP(bool OnOff) {
  screen_.popups.EnablePOP(OnOff, p_Pop);
  if (OnOff) OnMoney();
}

// Resets the main tabs only; the sub-tabs and their bOn flags are reset by TapClear.
void ShopManager::ClearTap() {
  for (platform::Button* button : {&btn_Money, &btn_Profile, &btn_Decorate, &btn_Premium}) {
    button->set_enabled(true);
    button->set_sprite_name("Shop_tap02");
    button->set_height(kTabHeight);
  }
  for (platform::Node* content : {&obj_Money, &obj_Profile, &obj_Decorate, &obj_Premium}) content->set_active(false);
}

void ShopManager::TapClear() {
  for (auto& tap : TapList) tap->OffTap();
}

// Both resets come first, because ClearTap would enable this button again and hide its content.
// first_tap must name an open sub-tab: OnTap on another would only show a message and leave none
// selected.
void ShopManager::open_main_tab(platform::Button& button, platform::Node& content, int first_tap) {
  ClearTap();
  TapClear();
  button.set_sprite_name("Shop_tap01");
  button.set_height(kTabHeight + 1);
  button.set_enabled(false);
  content.set_active(true);
  TapList[static_cast<std::size_t>(first_tap)]->OnTap();
}

void ShopManager::OnMoney() { open_main_tab(btn_Money, obj_Money, kMoneyFirstTap); }
void ShopManager::OnProfile() { open_main_tab(btn_Profile, obj_Profile, kProfileFirstTap); }
void ShopManager::OnDecorate() { open_main_tab(btn_Decorate, obj_Decorate, kDecorateFirstTap); }
// Changes no tab, so the current content stays behind the message.
void ShopManager::OnPremium() { screen_.msg.EnablePOP(true, kPremiumSoon, "OnExit"); }

TapInfo* ShopManager::current_tap() {
  for (auto& tap : TapList) {
    if (tap->bOn) return tap.get();
  }
  return nullptr;
}

// The controls disappear when there is a single page. The page number counts from 0 but is shown
// from 1: page 0 of 3 reads "1 / 3" with the previous button disabled.
void ShopManager::show_page_controls() {
  TapInfo* tap = current_tap();
  const bool paged = tap != nullptr && tap->page_count() > 1;
  btn_Prev.set_active(paged);
  btn_Next.set_active(paged);
  lb_Page.set_active(paged);
  if (!paged) return;
  btn_Prev.set_enabled(tap->page > 0);
  btn_Next.set_enabled(tap->page + 1 < tap->page_count());
  lb_Page.set_text(std::to_string(tap->page + 1) + " / " + std::to_string(tap->page_count()));
}

void ShopManager::OnPrevPage() {
  if (TapInfo* tap = current_tap()) tap->ShowPage(tap->page - 1);
  show_page_controls();
}

void ShopManager::OnNextPage() {
  if (TapInfo* tap = current_tap()) tap->ShowPage(tap->page + 1);
  show_page_controls();
}

// The tap's list keeps ownership of the entry, so the pointer is valid only as long as the shop
// is.
ItemInfo* ShopManager::find_item(int type, int idx) {
  for (auto& tap : TapList) {
    for (auto& item : tap->items) {
      if (item->nType == type && item->nIdx == idx) return item.get();
    }
  }
  return nullptr;
}

}  // namespace gostop::lobby
