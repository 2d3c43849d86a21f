// The shop against a scripted main server and the real store stand-in: the tabs and sub-tabs, the
// answers to a game-item purchase, a store purchase confirmed on the purchase sheet and its receipt
// handed to the server, and the store's failures written to the debug log only.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "client/tests/client_fixture.h"
#include "lobby/lobby_screen.h"
#include "lobby/shop/shop_manager.h"
#include "testing/child_program.h"

namespace gostop::client::testing {
namespace {

using app::CONFIGIDX;

// The real gostop-store on a free port with a key in `dir`.
class Store {
 public:
  // Port 0 asks the system for a free port, so the real one is known only from the line the store
  // prints. The digits between the colon and " public key" are taken; a line that does not match
  // leaves port_ at 0, which the tests assert against before they log in.
  explicit Store(const fs::path& dir)
      : program_(gostop::testing::our_program("gostop-store"),
                 {.args = {"--port", "0", "--key", (dir / "store.key").string()}}) {
    const std::string line = program_.wait_for_line("public key", 20);
    std::smatch m;
    if (std::regex_search(line, m, std::regex(":(\\d+) public key"))) port_ = std::stoi(m[1]);
  }
  int port() const { return port_; }

 private:
  gostop::testing::ChildProgram program_;
  int port_ = 0;
};

// Runs the client against a scripted peer. A test calls enter() first and open_shop() next:
// lobby() and shop() dereference the lobby screen, which is there only once the login has reached
// the lobby scene.
class ShopFlow : public ::testing::Test {
 protected:
  // Logs in (against the store at `store_port`; port 1 answers nobody) and opens the lobby.
  void enter(int store_port = 1) {
    // The answers are scripted before the client exists, so none of its requests can come too
    // early for them. The first field of 110000 is the money the lobby label shows: 1234567 reads
    // "123만 4567냥".
    script_happy_server(f.peer);
    f.peer.reply("952000", 0, "5|0|0|0|1500|");
    f.peer.reply("110000", 0, "1234567|20|");
    f.peer.reply("111000", 0, "12|3|");
    f.peer.reply("132000", 0, "점검 안내|");
    f.peer.reply("156000", 0, "1|0|1|");
    ClientOptions options = f.options();
    options.store = Endpoint{"127.0.0.1", store_port};
    f.client = std::make_unique<Client>(options, f.setup);
    Client& c = *f.client;
    c.app().config.setInt(CONFIGIDX::FIRST_TOU, 1);
    c.app().config.setInt(CONFIGIDX::FIRST_MARKETING, 1);
    c.app().config.setString(CONFIGIDX::LOGIN_ID, "alice");
    // The login form is filled in only once the client holds a main port.
    ASSERT_TRUE(f.pump([&] { return c.app().globals.m_MainPort != 0; }));
    f.login().login.input_Id.set_text("alice");
    f.login().login.input_Pwd.set_text("pw1234");
    f.login().login.btn_Login.click();
    ASSERT_TRUE(f.pump_until_scene(Client::kLobby));
    // 156000 is the last answer scripted above. Waiting for it and then settling lets the lobby's
    // opening requests finish, so that tests comparing request counts start from a quiet client.
    ASSERT_TRUE(f.pump([&] { return c.app().log.contains("Rec = 156000"); }));
    f.settle();
  }
  lobby::LobbyScreen& lobby() { return *f.client->lobby().g_Instance; }
  lobby::ShopManager& shop() { return *lobby().pages.find<lobby::ShopManager>(); }
  // Goes through the lobby's own button, found by name in the tree, so the wiring from the button
  // to the shop is tested too.
  void open_shop() {
    platform::Button* button = lobby().root.find_as<platform::Button>("btn_Shop");
    ASSERT_NE(button, nullptr);
    button->click();
    f.settle(2);
  }
  // Needed between steps: several waits end as soon as f.message() is not empty, and a box left
  // open would end them at once with the old text.
  void close_message() {
    if (f.screen().msg.is_open()) f.screen().msg.EnablePOP(false);
  }
  ClientFixture f;
};

// The chosen tab is the disabled one: it cannot be clicked again, and it stands one unit taller
// (73 against 72). The same holds one level down, where only the sub-tab with index 0 may be on,
// show its page and refuse clicks.
void expect_money_tab(lobby::ShopManager& s) {
  EXPECT_TRUE(s.is_open());
  EXPECT_FALSE(s.btn_Money.enabled());
  EXPECT_EQ(s.btn_Money.sprite_name(), "Shop_tap01");
  EXPECT_EQ(s.btn_Money.height(), 73);
  EXPECT_EQ(s.btn_Profile.height(), 72);
  EXPECT_TRUE(s.btn_Profile.enabled());
  EXPECT_TRUE(s.obj_Money.active_self());
  EXPECT_FALSE(s.obj_Profile.active_self());
  for (const auto& tap : s.TapList) {
    EXPECT_EQ(tap->bOn, tap->index == 0) << tap->index;
    EXPECT_EQ(tap->obj_CurrShop.active_self(), tap->index == 0) << tap->index;
    EXPECT_EQ(tap->btn_Tap.enabled(), tap->index != 0) << tap->index;
  }
}

// Moves the shop away from its opening state, closes it and expects a fresh start on reopening;
// then checks that a tab that is not open yet answers with a message and leaves the selection
// alone.
TEST_F(ShopFlow, OpensOnTheMoneyTabEveryTimeAndKeepsItsStateForClosedTabs) {
  enter();
  open_shop();
  expect_money_tab(shop());
  // The shop and its entries come from the catalogue the server charges by.
  EXPECT_EQ(shop().TapList[0]->items.size(), f.client->catalogue().of_kind(shop::ItemKind::Money).size());
  EXPECT_GT(shop().TapList[7]->items.size(), 10u);
  // Changes the tab, the sub-tab and the page before closing. Pages count from 0, so one step
  // forward gives page 1, and reopening must bring it back to 0.
  shop().OnDecorate();
  shop().TapList[7]->OnTap();
  shop().OnNextPage();
  EXPECT_EQ(shop().TapList[7]->page, 1);
  shop().OnClose();
  EXPECT_FALSE(shop().is_open());
  open_shop();
  expect_money_tab(shop());
  EXPECT_EQ(shop().TapList[7]->page, 0);

  shop().TapList[2]->OnTap();  // a sub-tab not yet open
  EXPECT_EQ(f.message(), "오픈 준비중입니다.");
  close_message();
  expect_money_tab(shop());
  shop().btn_Premium.click();
  EXPECT_EQ(f.message(), "오픈 예정중 입니다.");
  close_message();
  expect_money_tab(shop());
  // The lobby's top bar (the player's money) stays above the shop.
  EXPECT_GT(lobby().manager.p_Top_UI.depth(), shop().p_Pop.depth());
}

// Checks the texts of store entries, which carry a won price, and then opens the item dialog for
// one or more entries of several kinds, cancelling each time.
TEST_F(ShopFlow, EntriesPrintPricesAndBonusesAndTheDialogDescribesEveryKind) {
  enter();
  open_shop();
  lobby::ItemInfo* cash = shop().find_item(1, 1);
  ASSERT_NE(cash, nullptr);
  EXPECT_EQ(cash->lb_Cost.text(), "￦ 3,300");
  ASSERT_NE(cash->lb_PlusMoney, nullptr);
  EXPECT_EQ(cash->lb_PlusMoney->text(), "구매시 +2100만냥 즉시 지급");
  lobby::ItemInfo* top = shop().find_item(1, 5);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->lb_Cost.position().x, -22);  // level 3 moves the price
  EXPECT_EQ(top->lb_Cost.position().y, 2);

  // `type` and `idx` are the arguments of find_item. `info_start` is only the beginning of the
  // description, so the rest of the text may change without breaking the test.
  struct Case {
    int type, idx;
    const char* picture;
    bool animated;
    float scale;
    const char* info_start;
  };
  // Type 7 comes three times because its entries differ among themselves: 24 is animated at 0.5,
  // 25 is still at 0.8 and 7 is still at 0.5. Type 0 is the one case that runs for a period (7
  // days).
  const Case cases[] = {
      {0, 1, "pig01", false, 1, "구매 시, 7일 동안"},
      {3, 2, "Outline2", false, 1, "구매 시, "},
      {4, 3, "Avatar3", false, 1, "구매 시, "},
      {6, 5, "입장_반짝이1_1", true, 0.8f, "구매 시, "},
      {7, 24, "리트리_신난다01", true, 0.5f, "구매 시, "},
      {7, 25, "이모티콘_025", false, 0.8f, "구매 시, "},
      {7, 7, "이모티콘_007", false, 0.5f, "구매 시, "},
  };
  for (const Case& k : cases) {
    lobby::ItemInfo* item = shop().find_item(k.type, k.idx);
    ASSERT_NE(item, nullptr) << k.type << "/" << k.idx;
    // Game items are paid in game money, so their price must not carry the won sign.
    EXPECT_EQ(item->lb_Cost.text().find("￦"), std::string::npos);
    item->OnBuy();
    lobby::P_ITEMINFO& d = shop().item_dialog;
    ASSERT_TRUE(d.is_open());
    EXPECT_EQ(d.lb_Item_Title.text(), item->lb_Name.text());
    EXPECT_EQ(d.details.picture, k.picture) << k.type << "/" << k.idx;
    EXPECT_EQ(d.spr_Ani.active_self(), k.animated) << k.type << "/" << k.idx;
    EXPECT_FLOAT_EQ(d.details.scale, k.scale) << k.type << "/" << k.idx;
    EXPECT_EQ(d.lb_Item_Info.text().rfind(k.info_start, 0), 0u) << d.lb_Item_Info.text();
    // Compares two truths, so it checks both ways: the notice about the period running out must be
    // there for type 0 and must be missing for the other types.
    EXPECT_EQ(d.lb_Item_Notice.text().find("※ 기간 소진 시") != std::string::npos, k.type == 0);
    d.OnCancel();
    EXPECT_FALSE(d.is_open());
  }
  EXPECT_EQ(f.peer.count("160000"), 0u);  // nothing is bought by looking
}

// Buys the same outline once per result code. The peer's answer is scripted, so the result does
// not depend on the price or on what an earlier round bought.
TEST_F(ShopFlow, AGameItemIsBoughtThroughTheServerAndEachResultHasItsMessage) {
  // `result` is the status the peer answers with, and `refreshes` tells whether the client must
  // then ask for its money again with 110000.
  struct Case {
    std::uint8_t result;
    const char* body;
    const char* message;
    bool refreshes;
  };
  const Case cases[] = {
      {0, "734567|", "구매가 완료 되었습니다.", true},
      {1, "", "금액이 부족하여 구매가 되지 않습니다.", false},
      {3, "", "이미 보유한 아이템입니다.", false},
      {2, "", "판매하지 않는 아이템입니다.", false},
      {4, "", "성인 인증 후 구매할 수 있습니다.", false},
  };
  enter();
  open_shop();
  shop().OnProfile();
  shop().TapList[5]->OnTap();
  // Lives across the rounds: insert() reports false for a key seen before, so a purchase that
  // reused an earlier key would fail.
  std::set<std::string> keys;
  for (const Case& k : cases) {
    f.peer.reply("160000", k.result, k.body);
    f.peer.reply("110000", 0, "734567|20|");
    // Counts are taken before the click and compared as differences, because requests from earlier
    // rounds stay in the peer's list.
    const std::size_t bought = f.peer.count("160000");
    const std::size_t money_asked = f.peer.count("110000");
    lobby::ItemInfo* outline = shop().find_item(3, 4);
    ASSERT_NE(outline, nullptr);
    ASSERT_TRUE(outline->btn_Buy.click());
    ASSERT_TRUE(shop().item_dialog.is_open());
    ASSERT_TRUE(shop().item_dialog.btn_Buy.click());
    // The dialog closes with the click itself, before the server's answer has been pumped in.
    EXPECT_FALSE(shop().item_dialog.is_open());
    ASSERT_TRUE(f.pump_until_sent("160000", bought + 1));
    ASSERT_TRUE(f.pump([&] { return !f.message().empty(); }));
    EXPECT_EQ(f.message(), k.message) << int(k.result);
    SeenRequest sent;
    // Each match overwrites the one before, which leaves the newest 160000 request, the one of
    // this round.
    for (const SeenRequest& r : f.peer.requests()) {
      if (r.code == "160000") sent = r;
    }
    const std::vector<std::string> fields = sent.fields();
    ASSERT_EQ(fields.size(), 4u) << sent.text;
    EXPECT_EQ(fields[0], "77");
    // Fields 1 and 2 are the type and index given to find_item(3, 4); field 3 is the key of the
    // purchase.
    EXPECT_EQ(fields[1], "3");
    EXPECT_EQ(fields[2], "4");
    EXPECT_TRUE(keys.insert(fields[3]).second) << "a new purchase has a new key";
    if (k.refreshes) {
      ASSERT_TRUE(f.pump_until_sent("110000", money_asked + 1));
      // The label groups by ten thousand: 734567 is 73 times 10000 and 4567.
      ASSERT_TRUE(f.pump([&] { return lobby().manager.Lb_Money.text() == "73만 4567냥"; }));
    } else {
      // Settling first gives an unwanted money request time to go out; without it the count could
      // match merely because it was read too early.
      f.settle();
      EXPECT_EQ(f.peer.count("110000"), money_asked) << int(k.result);
    }
    EXPECT_FALSE(f.screen().loading.IsLoadingActive());
    close_message();
  }
}

// enter() without a port leaves the store unreachable. The player must see neither a sheet nor a
// message, and the server must get no receipt.
TEST_F(ShopFlow, StoreFailuresOnlyWriteDebugLines) {
  enter();  // no store answers
  // Matches the start of the line only, as the failure reason follows it.
  const auto init_failed = [&] {
    for (const std::string& line : f.client->app().log.lines()) {
      if (line.rfind("OnInitializeFailed InitializationFailureReason:", 0) == 0) return true;
    }
    return false;
  };
  ASSERT_TRUE(f.pump(init_failed));
  open_shop();
  shop().find_item(1, 1)->btn_Buy.click();
  EXPECT_TRUE(f.client->app().log.contains("BuyProductID FAIL. Not initialized."));
  EXPECT_FALSE(shop().purchaser.sheet_open());
  EXPECT_EQ(f.message(), "");
  EXPECT_EQ(f.peer.count("161000"), 0u);
}

// Uses the real store with a scripted server: first a purchase cancelled on the sheet, then one
// confirmed and followed to the money label.
TEST_F(ShopFlow, AStorePurchaseConfirmedOnTheSheetHandsItsReceiptToTheServer) {
  Store store(f.dir.path);
  ASSERT_NE(store.port(), 0);
  enter(store.port());
  // Buying before this line would only log "Not initialized", as in the test above, and no sheet
  // would open.
  ASSERT_TRUE(f.pump([&] { return f.client->app().log.contains("OnInitialized : PASS"); }));
  open_shop();

  // Cancelled on the sheet: nothing bought, nothing sent.
  shop().find_item(1, 2)->btn_Buy.click();
  ASSERT_TRUE(shop().purchaser.sheet_open());
  EXPECT_EQ(shop().purchaser.lb_SheetPrice.text(), "￦ 5,500");
  shop().purchaser.btn_SheetCancel.click();
  EXPECT_TRUE(f.client->app().log.contains(
      "OnPurchaseFailed: FAIL. Product: 'cash5500', PurchaseFailureReason: UserCancelled"));
  EXPECT_EQ(f.peer.count("161000"), 0u);

  // The scripted balance is what the purchase would give: 1,234,567 plus 33,000,000 and the bonus
  // of 21,000,000 make 55,234,567.
  f.peer.reply("161000", 0, "55234567|");
  f.peer.reply("110000", 0, "55234567|20|");
  shop().find_item(1, 1)->btn_Buy.click();
  ASSERT_TRUE(shop().purchaser.sheet_open());
  shop().purchaser.btn_SheetBuy.click();
  EXPECT_TRUE(f.client->app().log.contains("Purchasing product asychronously: 'cash3300'"));
  // The receipt goes out only after the store has answered, so the log lines below are checked
  // without further waiting.
  ASSERT_TRUE(f.pump_until_sent("161000"));
  EXPECT_TRUE(f.client->app().log.contains("ProcessPurchase: PASS. Product: 'cash3300'"));
  EXPECT_TRUE(f.client->app().log.contains("Receipt is valid. Contets:"));
  SeenRequest receipt;
  // The cancelled purchase sent no 161000, so the request found here belongs to the confirmed one.
  for (const SeenRequest& r : f.peer.requests()) {
    if (r.code == "161000") receipt = r;
  }
  const std::vector<std::string> fields = receipt.fields();
  ASSERT_EQ(fields.size(), 6u) << receipt.text;
  EXPECT_EQ(fields[0], "77");
  EXPECT_FALSE(fields[1].empty());
  EXPECT_EQ(fields[2], "cash3300");
  EXPECT_EQ(fields[3], "77");
  EXPECT_EQ(fields[5].size(), 128u);
  ASSERT_TRUE(f.pump([&] { return lobby().manager.Lb_Money.text() == "5523만 4567냥"; }));
  EXPECT_EQ(f.message(), "구매가 완료 되었습니다.");
  EXPECT_FALSE(f.screen().loading.IsLoadingActive());
}

// The store sells each time, but the server refuses the receipt. Each refusal must show its own
// text, leave the label at the login's amount and ask for no new balance.
TEST_F(ShopFlow, ReceiptRefusalsShowTheirMessageAndCreditNothing) {
  const std::pair<std::uint8_t, const char*> cases[] = {
      {1, "결제 정보를 확인할 수 없습니다."}, {2, "이미 지급된 결제입니다."}, {4, "성인 인증 후 구매할 수 있습니다."}};
  Store store(f.dir.path);
  ASSERT_NE(store.port(), 0);
  enter(store.port());
  ASSERT_TRUE(f.pump([&] { return f.client->app().log.contains("OnInitialized : PASS"); }));
  open_shop();
  for (const auto& [result, text] : cases) {
    f.peer.reply("161000", result, "");
    // Taken anew in each round, since the requests of earlier refusals remain counted.
    const std::size_t sent = f.peer.count("161000");
    const std::size_t money_asked = f.peer.count("110000");
    shop().find_item(1, 3)->btn_Buy.click();
    ASSERT_TRUE(shop().purchaser.sheet_open());
    shop().purchaser.btn_SheetBuy.click();
    ASSERT_TRUE(f.pump_until_sent("161000", sent + 1));
    ASSERT_TRUE(f.pump([&] { return !f.message().empty(); }));
    EXPECT_EQ(f.message(), text);
    // Gives a wrong refresh the time to happen before the count and the label are compared.
    f.settle();
    EXPECT_EQ(f.peer.count("110000"), money_asked);
    EXPECT_EQ(lobby().manager.Lb_Money.text(), "123만 4567냥");
    close_message();
  }
}

}  // namespace
}  // namespace gostop::client::testing
