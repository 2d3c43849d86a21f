// The shop against the real gostop-server and gostop-store: a game item the money does not reach is
// refused, a store product bought on the purchase sheet is credited by the server and shown in the
// lobby's money label, a game item is charged once, and owning it already is answered as such.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "client/tests/client_fixture.h"
#include "lobby/lobby_screen.h"
#include "lobby/shop/shop_manager.h"
#include "testing/child_program.h"
#include "testing/server_program.h"

namespace gostop::client::testing {
namespace {

bool pump(Client& c, const std::function<bool()>& done, double wall_seconds = 60) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wall_seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    if (done()) return true;
    c.runtime().advance_frames(2);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return done();
}

TEST(ShopEndToEnd, BuyFromTheStoreAndForGameMoneyThroughTheRealServer) {
  TempFolder dir;
  gostop::testing::ChildProgram store(gostop::testing::our_program("gostop-store"),
                                      {.args = {"--port", "0", "--key", (dir.path / "store.key").string()}});
  const std::string line = store.wait_for_line("public key", 20);
  std::smatch m;
  ASSERT_TRUE(std::regex_search(line, m, std::regex(":(\\d+) public key ([0-9a-f]{64})"))) << line;
  const int store_port = std::stoi(m[1]);
  const std::string store_key = m[2];
  const fs::path config = dir.path / "server.json";
  std::ofstream(config) << R"({"start_money": 1234567})";
  gostop::testing::ServerProgram server(std::vector<std::string>{
      "--port", "0", "--gateway-port", "0", "--db", (dir.path / "server.db").string(), "--config", config.string(),
      "--hash-cost", "minimum", "--adult-check", "off", "--store-public-key", store_key, "--log-level", "warn"});
  ASSERT_GT(server.gateway_port(), 0) << server.program().tail(10);

  ClientOptions o;
  o.headless = true;
  o.data_dir = dir.path / "client";
  o.gateway = Endpoint{"127.0.0.1", server.gateway_port()};
  o.store = Endpoint{"127.0.0.1", store_port};
  o.id = "shop-player";
  o.pwd = "secret-99";
  o.register_first = true;
  ClientSetup setup;
  setup.log_in_memory = true;
  // The scripted player answers every message dialog and reports its text.
  std::vector<std::string> reports;
  setup.report = [&](const std::string& report) { reports.push_back(report); };
  Client c(o, setup);
  ASSERT_TRUE(pump(c, [&] { return c.scripted()->lobby_reported(); }));
  ASSERT_TRUE(pump(c, [&] { return c.app().log.contains("OnInitialized : PASS"); }));
  lobby::LobbyScreen& lobby = *c.lobby().g_Instance;
  lobby::ShopManager& shop = *lobby.pages.find<lobby::ShopManager>();
  const auto messages = [&] {
    std::vector<std::string> out;
    for (const std::string& r : reports) {
      if (r.rfind("message: ", 0) == 0) out.push_back(r.substr(9));
    }
    return out;
  };
  std::size_t seen = 0;
  // The next message the player was shown; empty when none came.
  const auto next_message = [&] {
    if (!pump(c, [&] { return messages().size() > seen; }, 20)) return std::string();
    return messages()[seen++];
  };
  ASSERT_EQ(lobby.manager.Lb_Money.text(), "123만 4567냥");
  lobby.manager.OnShop();
  if (lobby.marketing.is_open()) lobby.marketing.EnablePOP(false);

  // A profile image of 10,000,000 with 1,234,567: refused by the server.
  shop.OnProfile();
  ASSERT_TRUE(shop.find_item(4, 1)->btn_Buy.click());
  ASSERT_TRUE(shop.item_dialog.btn_Buy.click());
  EXPECT_EQ(next_message(), "금액이 부족하여 구매가 되지 않습니다.");
  EXPECT_EQ(lobby.manager.Lb_Money.text(), "123만 4567냥");

  // 3,300 won of money from the store: 33,000,000 and the bonus of 21,000,000, credited by the server.
  shop.OnMoney();
  ASSERT_TRUE(shop.find_item(1, 1)->btn_Buy.click());
  ASSERT_TRUE(shop.purchaser.btn_SheetBuy.click());
  ASSERT_TRUE(pump(c, [&] { return lobby.manager.Lb_Money.text() == "5523만 4567냥"; })) << lobby.manager.Lb_Money.text();
  EXPECT_EQ(next_message(), "구매가 완료 되었습니다.");
  EXPECT_EQ(c.app().globals.nGameMoney, 55'234'567);

  // An outline of 5,000,000: charged once; bought again it is owned already and costs nothing.
  shop.OnProfile();
  shop.TapList[5]->OnTap();
  ASSERT_TRUE(shop.find_item(3, 2)->btn_Buy.click());
  ASSERT_TRUE(shop.item_dialog.btn_Buy.click());
  ASSERT_TRUE(pump(c, [&] { return lobby.manager.Lb_Money.text() == "5023만 4567냥"; })) << lobby.manager.Lb_Money.text();
  EXPECT_EQ(next_message(), "구매가 완료 되었습니다.");
  ASSERT_TRUE(shop.find_item(3, 2)->btn_Buy.click());
  ASSERT_TRUE(shop.item_dialog.btn_Buy.click());
  EXPECT_EQ(next_message(), "이미 보유한 아이템입니다.");
  for (int i = 0; i < 20; ++i) c.runtime().advance_frames(2);
  EXPECT_EQ(c.app().globals.nGameMoney, 50'234'567);
}

}  // namespace
}  // namespace gostop::client::testing
