// The shop end to end on the real gostop-server and the real gostop-store: money bought from the store
// credited once per receipt, forged receipts refused and logged, game items bought once per operation
// key and still owned after a restart, the piggy bank's period extended, and the free refill's daily count.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <nlohmann/json.hpp>
#include <regex>

#include "net/codec/replies/shop_replies.h"
#include "net/codec/requests/account_requests.h"
#include "net/codec/requests/item_requests.h"
#include "net/codec/requests/lobby_requests.h"
#include "net/codec/requests/shop_requests.h"
#include "server/storage/sqlite_storage.h"
#include "server/store/store_receipt.h"
#include "server/tests/server_fixture.h"
#include "testing/server_program.h"

namespace gostop::server::testing {
namespace {

using gostop::testing::ChildProgram;
using gostop::testing::ServerProgram;

constexpr std::int64_t kStartMoney = 1'000'000;
constexpr std::int64_t kCash3300 = 33'000'000 + 21'000'000;  // the product's money and its level-1 bonus
constexpr std::int32_t kOutline = 3;
constexpr std::int32_t kPiggyBank = 0;

std::int64_t login(TestClient& client, const std::string& id) {
  net::LoginFields f;
  f.strID = id;
  f.strPwd = "pass1234";
  f.m_strMainVersion = "108";
  auto reply = client.call(*net::req_Login(f));
  if (!reply || reply->result != 0) return 0;
  return net::parse_int64(reply->fields.at(0)).value_or(0);
}

std::int64_t register_and_login(std::uint16_t port, TestClient& client, const std::string& id) {
  {
    TestClient registration(port);
    net::RegisterFields f;
    f.strID = id;
    f.strPwd = "pass1234";
    auto reply = registration.call(*net::req_Register(f));
    if (!reply || reply->result != 0) return 0;
  }
  return login(client, id);
}

// The real store stand-in with its key in `dir`; the port and public key it prints.
class Store {
 public:
  explicit Store(const std::filesystem::path& dir)
      : program_(gostop::testing::our_program("gostop-store"),
                 {.args = {"--port", "0", "--key", (dir / "store.key").string()}}) {
    const std::string line = program_.wait_for_line("public key", 20);
    std::smatch m;
    if (std::regex_search(line, m, std::regex(":(\\d+) public key ([0-9a-f]{64})"))) {
      port_ = std::stoi(m[1]);
      key_ = m[2];
    }
  }
  bool started() const { return port_ != 0; }
  const std::string& public_key() const { return key_; }
  // Buys `product` for `account` from the store: the receipt it signed.
  std::optional<net::StoreReceiptFields> buy(const std::string& product, std::int64_t account) {
    httplib::Client http("127.0.0.1", port_);
    const nlohmann::json body = {{"product", product}, {"account", account}};
    auto res = http.Post("/purchase", body.dump(), "application/json");
    if (!res || res->status != 200) return std::nullopt;
    const auto j = nlohmann::json::parse(res->body);
    return net::StoreReceiptFields{account, j["transaction"], j["product"], j["account"], j["time"], j["signature"]};
  }
  int status_of(const std::string& body) {
    httplib::Client http("127.0.0.1", port_);
    auto res = http.Post("/purchase", body, "application/json");
    return res ? res->status : 0;
  }

 private:
  ChildProgram program_;
  int port_ = 0;
  std::string key_;
};

class ShopProgram : public ::testing::Test {
 protected:
  std::vector<std::string> args(const std::string& key) const {
    return {"--db", db, "--hash-cost", "minimum", "--adult-check", "off", "--store-public-key", key, "--log-level", "info"};
  }
  std::int64_t money(TestClient& client, std::int64_t id) {
    auto reply = client.call(net::req_TavroMoney(id));
    return reply ? net::parse_int64(reply->fields.at(0)).value_or(-1) : -1;
  }
  std::optional<Reply> send_receipt(TestClient& client, const net::StoreReceiptFields& r) {
    auto request = net::req_StoreReceipt(r);
    if (!request) return std::nullopt;
    return client.call(*request);
  }
  std::optional<Reply> buy(TestClient& client, std::int64_t id, std::int32_t kind, std::int32_t idx, const std::string& key) {
    return client.call(*net::req_BuyItem({id, kind, idx, key}));
  }

  TempDir dir;
  std::string db = (dir.path() / "server.db").string();
};

TEST_F(ShopProgram, AStoreReceiptCreditsOnceAndAnItemBoughtIsChargedOnceAndOwnedAfterARestart) {
  Store store(dir.path());
  ASSERT_TRUE(store.started());
  std::int64_t id = 0;
  {
    ServerProgram server(args(store.public_key()));
    ASSERT_TRUE(server.started());
    TestClient client(server.port());
    id = register_and_login(server.port(), client, "alice");
    ASSERT_NE(id, 0);

    // Without the money the purchase is refused and nothing is taken.
    EXPECT_EQ(buy(client, id, kOutline, 2, "op-1")->result, net::buy_results::kShort);
    EXPECT_EQ(money(client, id), kStartMoney);

    // Money from the store: credited once, the same receipt again credits nothing.
    const auto receipt = store.buy("cash3300", id);
    ASSERT_TRUE(receipt);
    auto credited = send_receipt(client, *receipt);
    ASSERT_TRUE(credited);
    ASSERT_EQ(credited->result, net::receipt_results::kCredited);
    EXPECT_EQ(net::parse_StoreReceipt_reply(credited->text)->nGameMoney, kStartMoney + kCash3300);
    EXPECT_EQ(send_receipt(client, *receipt)->result, net::receipt_results::kAlreadyCredited);
    EXPECT_EQ(money(client, id), kStartMoney + kCash3300);

    // An outline at the catalogue's 5,000,000, its request sent twice under one key: charged once.
    std::int64_t expected = kStartMoney + kCash3300 - 5'000'000;
    for (int i = 0; i < 2; ++i) {
      auto bought = buy(client, id, kOutline, 2, "op-1");
      ASSERT_TRUE(bought);
      ASSERT_EQ(bought->result, net::buy_results::kBought);
      EXPECT_EQ(net::parse_BuyItem_reply(bought->text)->nGameMoney, expected);
    }
    // Owned already: a new key buys nothing; the old key for another item is refused.
    EXPECT_EQ(buy(client, id, kOutline, 2, "op-2")->result, net::buy_results::kAlreadyOwned);
    EXPECT_EQ(buy(client, id, kOutline, 3, "op-1")->result, net::buy_results::kAbnormal);
    EXPECT_EQ(buy(client, id, kOutline, 99, "op-3")->result, net::buy_results::kNoSuchItem);
    EXPECT_EQ(buy(client, id, 1, 1, "op-4")->result, net::buy_results::kNoSuchItem);  // money is sold by the store
    // Two 7-day piggy banks: the period adds up.
    EXPECT_EQ(buy(client, id, kPiggyBank, 1, "bank-1")->result, net::buy_results::kBought);
    EXPECT_EQ(buy(client, id, kPiggyBank, 1, "bank-2")->result, net::buy_results::kBought);
    expected -= 2 * 3'000'000;
    EXPECT_EQ(money(client, id), expected);

    // The free refill: the day's three, then refused.
    EXPECT_EQ(client.call(net::req_FreeRefillSet(id))->fields, (std::vector<std::string>{"3", "10000"}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(client.call(net::req_FreeRefill(id, 10000))->result, 0);
    EXPECT_EQ(client.call(net::req_FreeRefill(id, 10000))->result, 1);
    EXPECT_EQ(client.call(net::req_FreeRefillSet(id))->fields.at(0), "0");
    EXPECT_EQ(server.stop(SIGTERM), 0);
  }
  {
    // Every movement is in the ledger exactly once.
    SqliteStorage storage(db);
    std::int64_t sum = 0;
    int purchases = 0, credits = 0;
    for (const auto& e : storage.ledger(id)) {
      if (e.currency != Currency::GameMoney) continue;
      sum += e.amount;
      purchases += e.kind == "purchase";
      credits += e.kind == "store";
    }
    EXPECT_EQ(sum, storage.wallet(id)->game_money);
    EXPECT_EQ(purchases, 3);
    EXPECT_EQ(credits, 1);
  }
  ServerProgram again(args(store.public_key()));
  ASSERT_TRUE(again.started());
  TestClient client(again.port());
  ASSERT_EQ(login(client, "alice"), id);
  auto owned = client.call(net::req_OwnedItems(id));
  ASSERT_TRUE(owned);
  const auto list = net::parse_OwnedItems_reply(owned->text);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->items, (std::vector<net::OwnedItem>{{4, 1001, true}, {4, 1002, false}, {kOutline, 2, false}}));
  EXPECT_GT(list->nBankLeft, 13 * 86400);
  EXPECT_LE(list->nBankLeft, 14 * 86400);
}

TEST_F(ShopProgram, ForgedAlteredAndOtherAccountsReceiptsCreditNothingAndAreLogged) {
  Store store(dir.path());
  ASSERT_TRUE(store.started());
  ServerProgram server(gostop::testing::ChildSetup{.args = args(store.public_key()), .merge_stderr = true});
  ASSERT_TRUE(server.started());
  TestClient client(server.port());
  const std::int64_t id = register_and_login(server.port(), client, "alice");
  TestClient other_client(server.port());
  const std::int64_t other = register_and_login(server.port(), other_client, "bob");
  ASSERT_NE(id, 0);
  ASSERT_NE(other, 0);

  const auto genuine = store.buy("cash3300", id);
  ASSERT_TRUE(genuine);
  // A receipt signed with a key that is not the store's.
  net::StoreReceiptFields foreign = *genuine;
  {
    StoreReceipt r{foreign.strTransaction, foreign.strProduct, foreign.nAccount, foreign.nTime, ""};
    sign_receipt(r, load_or_create_store_key((dir.path() / "not-the-store.key").string()));
    foreign.strSignature = r.signature_hex;
  }
  auto with = [&](auto change) {
    net::StoreReceiptFields r = *genuine;
    change(r);
    return r;
  };
  const struct {
    const char* what;
    net::StoreReceiptFields receipt;
  } cases[] = {
      {"a digit of the signature changed",
       with([](auto& r) { r.strSignature[5] = r.strSignature[5] == '0' ? '1' : '0'; })},
      {"the product changed to a dearer one", with([](auto& r) { r.strProduct = "cash55000"; })},
      {"the transaction changed", with([](auto& r) { r.strTransaction += "0"; })},
      {"the time changed", with([](auto& r) { r.nTime += 1; })},
      {"signed by another key", foreign},
  };
  for (const auto& c : cases) {
    auto reply = send_receipt(client, c.receipt);
    ASSERT_TRUE(reply) << c.what;
    EXPECT_EQ(reply->result, net::receipt_results::kInvalid) << c.what;
  }
  // Bob's genuine receipt, handed in by Alice under her own id (under his, the request itself is refused).
  const auto bobs = store.buy("cash5500", other);
  ASSERT_TRUE(bobs);
  net::StoreReceiptFields handed = *bobs;
  handed.nUniqueID = id;
  EXPECT_EQ(send_receipt(client, handed)->result, net::receipt_results::kInvalid);
  EXPECT_EQ(send_receipt(client, *bobs)->result, net::receipt_results::kAbnormal);
  EXPECT_EQ(money(client, id), kStartMoney);
  EXPECT_EQ(money(other_client, other), kStartMoney);
  // Bob's own is still good, once.
  EXPECT_EQ(send_receipt(other_client, *bobs)->result, net::receipt_results::kCredited);
  EXPECT_EQ(money(other_client, other), kStartMoney + 55'000'000 + 59'000'000);

  // The store sells only its products.
  EXPECT_EQ(store.status_of(R"({"product":"cash1","account":1})"), 404);
  EXPECT_EQ(store.status_of(R"({"product":"cash3300"})"), 400);

  EXPECT_FALSE(server.program().wait_for_line("store receipt of account " + std::to_string(id) + " refused: bad signature", 5).empty());
  EXPECT_FALSE(server.program().wait_for_line("sold to account " + std::to_string(other), 5).empty());

  // A flood of forgeries: every one refused, the log holds about twenty of them a minute.
  for (int i = 0; i < 40; ++i) EXPECT_EQ(send_receipt(client, cases[0].receipt)->result, net::receipt_results::kInvalid);
  int logged = 0;
  for (const auto& line : server.program().lines()) logged += line.find("store receipt of account") != std::string::npos;
  EXPECT_GE(logged, 20);
  EXPECT_LE(logged, 24);
  EXPECT_EQ(money(client, id), kStartMoney);
}

}  // namespace
}  // namespace gostop::server::testing
