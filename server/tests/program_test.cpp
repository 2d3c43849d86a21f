// The real gostop-server program: its gateway, its configuration file, a clean stop on SIGTERM, and a
// kill in the middle of a stream of money writes that leaves the ledger whole.
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <map>

#include "net/codec/requests/account_requests.h"
#include "net/codec/requests/item_requests.h"
#include "net/codec/requests/lobby_requests.h"
#include "server/storage/sqlite_storage.h"
#include "server/tests/server_fixture.h"
#include "testing/server_program.h"

namespace gostop::server::testing {
namespace {

using gostop::testing::ServerProgram;

// Runs the built server as a separate process, talks to it over sockets and judges it by its
// replies, its exit status and the database file it leaves behind; one test instead runs two
// servers inside the test process. The Program fixture's args() name one database path per test,
// so a second run can pick up the first one's accounts. login() and register_id() share one fixed
// password, and login() returns 0 for a refusal or a missing reply, so a test that needs the
// refusal's details sends the request itself.
std::int64_t login(TestClient& client, const std::string& id, const std::string& version = "108") {
  net::LoginFields f;
  f.strID = id;
  f.strPwd = "pass1234";
  f.m_strMainVersion = version;
  auto reply = client.call(*net::req_Login(f));
  if (!reply || reply->result != 0) return 0;
  return net::parse_int64(reply->fields.at(0)).value_or(0);
}

bool register_id(std::uint16_t port, const std::string& id) {
  TestClient client(port);
  net::RegisterFields f;
  f.strID = id;
  f.strPwd = "pass1234";
  auto reply = client.call(*net::req_Register(f));
  return reply && reply->result == 0;
}

class Program : public ::testing::Test {
 protected:
  std::vector<std::string> args() const { return {"--db", db, "--hash-cost", "minimum", "--adult-check", "off"}; }
  TempDir dir;
  // Members are initialised in the order they are declared, so dir has to stay above db.
  std::string db = (dir.path() / "server.db").string();
};

TEST_F(Program, GatewayHandsOutThePublicAddressForItsGates) {
  auto a = args();
  a.insert(a.end(), {"--public-host", "10.1.2.3"});
  ServerProgram server(a);
  ASSERT_TRUE(server.started());
  const std::string port = std::to_string(server.port());
  struct Case {
    std::int32_t gate;
    std::uint8_t result;
    std::vector<std::string> fields;
  };
  // Both known gates lead to the same public host and to the server's own port, not the gateway's.
  // Gate 7 is unknown: result 1 and no fields.
  const Case cases[] = {{2001, 0, {"2001", "10.1.2.3", port}}, {2101, 0, {"2101", "10.1.2.3", port}}, {7, 1, {}}};
  for (const auto& c : cases) {
    TestClient gateway(server.gateway_port());
    auto reply = gateway.call(net::req_GetIP(c.gate));
    ASSERT_TRUE(reply) << c.gate;
    EXPECT_EQ(reply->result, c.result) << c.gate;
    EXPECT_EQ(reply->fields, c.fields) << c.gate;
  }
  EXPECT_EQ(server.stop(SIGTERM), 0);
}

TEST_F(Program, ConfigurationFileSetsTheVersionAndSigtermStopsCleanly) {
  const auto path = (dir.path() / "server.json").string();
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the program reads it.
  std::ofstream(path) << R"({"version": "109", "start_money": 777})";
  auto a = args();
  a.insert(a.end(), {"--config", path});
  ServerProgram server(a);
  ASSERT_TRUE(server.started());
  ASSERT_TRUE(register_id(server.port(), "alice"));
  TestClient client(server.port());
  net::LoginFields f;
  f.strID = "alice";
  f.strPwd = "pass1234";
  f.m_strMainVersion = "108";
  auto reply = client.call(*net::req_Login(f));
  ASSERT_TRUE(reply);
  // A client version that differs from the configured one gets result 1 and the expected version
  // as the only field.
  EXPECT_EQ(reply->result, 1);
  EXPECT_EQ(reply->fields, std::vector<std::string>{"109"});
  const auto id = login(client, "alice", "109");
  ASSERT_NE(id, 0);
  EXPECT_EQ(client.call(net::req_TavroMoney(id))->fields.at(0), "777");
  EXPECT_EQ(server.stop(SIGTERM), 0);
}

TEST_F(Program, APortInUseIsAClearFailureNotAHang) {
  ServerProgram first(args());
  ASSERT_TRUE(first.started());
  TempDir other;
  // Its own database leaves the port as the only thing the two programs can clash over.
  ServerProgram second({"--db", (other.path() / "b.db").string(), "--hash-cost", "minimum", "--port",
                        std::to_string(first.port())});
  EXPECT_FALSE(second.started());
  // Status 1 is the program's own exit; one ended by a signal reports 128 plus its number, as the
  // kill test below shows.
  EXPECT_EQ(second.stop(SIGTERM), 1);
  EXPECT_EQ(first.stop(SIGTERM), 0);
}

TEST(TwoServers, RunSideBySideInOneProcessWithTheirOwnAccounts) {
  TempDir dir;
  auto a = test_config(dir.path() / "a.db");
  auto b = test_config(dir.path() / "b.db");
  Server first(a);
  Server second(b);
  first.start();
  second.start();
  EXPECT_NE(first.port(), second.port());
  EXPECT_TRUE(register_id(first.port(), "alice"));
  EXPECT_TRUE(register_id(second.port(), "alice"));
  // The same name was free on the second server but is taken on the first, so the accounts are
  // separate.
  EXPECT_FALSE(register_id(first.port(), "alice"));
}

TEST_F(Program, KilledInTheMiddleOfMoneyWritesLosesNoAcknowledgedWriteAndNoHalfMovement) {
  std::int64_t id = 0;
  int acknowledged = 0;
  {
    ServerProgram server(args());
    ASSERT_TRUE(server.started());
    ASSERT_TRUE(register_id(server.port(), "alice"));
    TestClient client(server.port());
    id = login(client, "alice");
    ASSERT_NE(id, 0);
    {
      // Fund the exchangeable balance from outside while the server runs (WAL lets both write).
      SqliteStorage side(db);
      const Movement m[] = {{id, Currency::Exchangeable, 100'000}};
      ASSERT_EQ(side.apply_movements("fund", "test", m, 1), MoveOutcome::Applied);
    }
    constexpr int kRequests = 400;
    // Sent without waiting for replies, so that work can still be queued when the kill comes. Each
    // request costs one unit, and the 100'000 units funded cover all 400.
    for (int i = 0; i < kRequests; ++i) client.send(net::req_ChangeGameMoney(id, 100));
    while (acknowledged < 40) {
      auto reply = client.receive();
      ASSERT_TRUE(reply);
      if (reply->code == "111600" && reply->result == 0) ++acknowledged;
    }
    EXPECT_EQ(server.stop(SIGKILL), 128 + SIGKILL);
    // Replies already in the socket were acknowledged too.
    while (auto reply = client.receive(std::chrono::milliseconds(200))) {
      if (reply->code == "111600" && reply->result == 0) ++acknowledged;
    }
  }

  SqliteStorage storage(db);
  const auto wallet = *storage.wallet(id);
  std::map<Currency, std::int64_t> sums;
  std::map<std::string, int> rows_per_op;
  for (const auto& e : storage.ledger(id)) {
    sums[e.currency] += e.amount;
    ++rows_per_op[e.op_key];
  }
  EXPECT_EQ(sums[Currency::GameMoney], wallet.game_money);
  EXPECT_EQ(sums[Currency::Exchangeable], wallet.exchangeable);
  int exchanges = 0;
  for (const auto& [key, rows] : rows_per_op) {
    if (key.rfind("exchange:", 0) != 0) continue;
    ++exchanges;
    EXPECT_EQ(rows, 2) << key;  // both sides of every exchange, never one
  }
  // The count may be higher than the replies seen: an exchange can be stored and its reply lost in
  // the kill. A lower count would be an acknowledged write gone.
  EXPECT_GE(exchanges, acknowledged);
  // Each exchange moves one unit out and 100 game money in: after 40 of them the balances would be
  // 99'960 and 1'004'000.
  EXPECT_EQ(wallet.exchangeable, 100'000 - exchanges);
  EXPECT_EQ(wallet.game_money, 1'000'000 + 100 * exchanges);

  // The restarted server serves the same figures.
  ServerProgram again(args());
  ASSERT_TRUE(again.started());
  TestClient client(again.port());
  ASSERT_EQ(login(client, "alice"), id);
  EXPECT_EQ(client.call(net::req_TavroMoney(id))->fields.at(0), std::to_string(wallet.game_money));
  EXPECT_EQ(again.stop(SIGTERM), 0);
}

}  // namespace
}  // namespace gostop::server::testing
