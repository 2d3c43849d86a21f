// Attacks on the real gostop-server program over loopback, each of which worked before the server
// checked for it: guesses sent all at once, the owner locked out by someone else's guesses, a flood
// of fresh accounts, and an account never verified as adult playing for money.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <fstream>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "net/codec/requests/account_requests.h"
#include "net/codec/requests/item_requests.h"
#include "net/codec/requests/match_requests.h"
#include "net/codec/requests/room_requests.h"
#include "server/tests/server_fixture.h"
#include "server/verify/verify_standin.h"
#include "testing/server_program.h"

namespace gostop::server::testing {
namespace {

using gostop::testing::ServerProgram;

net::Request login_request(const std::string& id, const std::string& password) {
  net::LoginFields f;
  f.strID = id;
  f.strPwd = password;
  f.m_strMainVersion = "108";
  return *net::req_Login(f);
}

std::uint8_t register_from(std::uint16_t port, const char* address, const std::string& id) {
  TestClient client(port, address);
  net::RegisterFields f;
  f.strID = id;
  f.strPwd = "pass1234";
  auto reply = client.call(*net::req_Register(f));
  return reply ? reply->result : std::uint8_t{255};
}

class AttackProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    verify = std::make_unique<VerifyStandIn>(VerifyBehaviour{});
    verify_port = verify->start("127.0.0.1", 0);
  }
  void TearDown() override { verify->stop(); }

  // The server with the adult check on and the settings of `json` (the defaults when empty).
  std::unique_ptr<ServerProgram> start(const std::string& json = "{}") {
    const auto path = (dir.path() / "server.json").string();
    std::ofstream(path) << json;
    auto server = std::make_unique<ServerProgram>(std::vector<std::string>{
        "--db", db, "--hash-cost", "minimum", "--adult-check", "on", "--config", path, "--verify-url",
        "http://127.0.0.1:" + std::to_string(verify_port)});
    EXPECT_TRUE(server->started()) << server->program().tail(10);
    return server;
  }

  TempDir dir;
  std::string db = (dir.path() / "server.db").string();
  std::unique_ptr<VerifyStandIn> verify;
  int verify_port = 0;
};

// 1,000 guesses on 20 connections in one burst, the right password last on each: none logs in, at
// most the free failures and one more are checked, and the owner logs in from another address while
// the attacker's address waits.
TEST_F(AttackProgram, PipelinedGuessesAreThrottledWhileTheOwnerLogsInFromAnotherAddress) {
  // A first wait of a minute, so that no wait can run out while the burst is answered.
  auto server = start(R"({"throttle_first_wait_seconds": 60})");
  ASSERT_EQ(register_from(server->port(), "127.0.0.2", "alice"), 0);
  constexpr int kConnections = 20;
  constexpr int kPerConnection = 50;
  net::Bytes burst;
  for (int i = 0; i < kPerConnection; ++i) {
    const auto frame = net::encode_request(
        login_request("alice", i + 1 < kPerConnection ? "guess" + std::to_string(i) : "pass1234"));
    burst.insert(burst.end(), frame.begin(), frame.end());
  }
  std::vector<std::unique_ptr<TestClient>> attackers;
  for (int c = 0; c < kConnections; ++c) attackers.push_back(std::make_unique<TestClient>(server->port()));
  for (auto& a : attackers) a->send_raw(burst);

  // The owner, from another address, while the burst is being answered: a login that meets one of
  // the attacker's checks running is told to wait a moment and tries again, as a player would.
  TestClient owner(server->port(), "127.0.0.2");
  std::uint8_t owner_result = 255;
  for (int attempt = 0; attempt < 20; ++attempt) {
    auto reply = owner.call(login_request("alice", "pass1234"));
    ASSERT_TRUE(reply);
    owner_result = reply->result;
    if (owner_result != 8) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(owner_result, 0);

  std::map<int, int> results;
  for (auto& a : attackers) {
    for (int i = 0; i < kPerConnection; ++i) {
      auto reply = a->receive(std::chrono::seconds(30));
      ASSERT_TRUE(reply) << "an answer is missing";
      ++results[reply->result];
    }
  }
  EXPECT_EQ(results[0] + results[4] + results[5], 0) << "a guess logged in";
  EXPECT_LE(results[3], 6);
  EXPECT_EQ(results[3] + results[8], kConnections * kPerConnection);

  TestClient again(server->port(), "127.0.0.1");
  auto refused = again.call(login_request("alice", "pass1234"));
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->result, 8);
  ASSERT_EQ(refused->fields.size(), 1u);
  EXPECT_GT(net::parse_int64(refused->fields[0]).value_or(0), 0);
  EXPECT_EQ(server->stop(SIGTERM), 0);
}

// Registrations sent at once from one address stop at the address's limit; another address still
// registers until the total is reached.
TEST_F(AttackProgram, ARegistrationFloodIsLimited) {
  auto server = start(R"({"register_per_address": 3, "register_total": 5})");
  std::vector<std::unique_ptr<TestClient>> clients;
  for (int i = 0; i < 30; ++i) {
    clients.push_back(std::make_unique<TestClient>(server->port(), "127.0.0.1"));
    net::RegisterFields f;
    f.strID = "flood" + std::to_string(i);
    f.strPwd = "pass1234";
    clients.back()->send(*net::req_Register(f));
  }
  std::map<int, int> results;
  for (auto& c : clients) {
    auto reply = c->receive(std::chrono::seconds(30));
    ASSERT_TRUE(reply);
    ++results[reply->result];
  }
  EXPECT_EQ(results[0], 3);
  EXPECT_EQ(results[5], 27);
  EXPECT_EQ(register_from(server->port(), "127.0.0.2", "other0"), 0);
  EXPECT_EQ(register_from(server->port(), "127.0.0.2", "other1"), 0);
  EXPECT_EQ(register_from(server->port(), "127.0.0.3", "other2"), 5);
  EXPECT_EQ(server->stop(SIGTERM), 0);
}

// With the adult check on, an account never verified is refused room entry and every money request,
// whatever its client does; once the verification service confirms it, it enters.
TEST_F(AttackProgram, AnUnverifiedAccountCannotEnterARoomOrMoveMoney) {
  auto server = start();
  ASSERT_EQ(register_from(server->port(), "127.0.0.1", "minor"), 0);
  TestClient client(server->port());
  auto login = client.call(login_request("minor", "pass1234"));
  ASSERT_TRUE(login);
  ASSERT_EQ(login->result, 0);
  const std::int64_t id = net::parse_int64(login->fields.at(0)).value_or(0);
  ASSERT_NE(id, 0);

  struct Case {
    const char* what;
    net::Request request;
    std::uint8_t refusal;
  };
  const Case cases[] = {
      {"room entry", net::req_RoomEntryStay(id, 2), 1},  // the start money admits room type 2
      {"exchange", net::req_ChangeGameMoney(id, 100), 11},
      {"free refill", net::req_FreeRefill(id, 10'000), 1},
      {"pay-out", net::req_InventoryItemGet(id, 1), 11},
  };
  for (const auto& c : cases) {
    auto reply = client.call(c.request);
    ASSERT_TRUE(reply) << c.what;
    EXPECT_EQ(reply->result, c.refusal) << c.what;
  }
  // A steal has no refusal code: it is dropped, and the next request is answered.
  client.send(net::req_MoneySteal(id, "1", 0, 1'000));
  EXPECT_EQ(client.call(net::req_RoomEntryStay(id, 2))->result, 1);

  httplib::Client web("http://127.0.0.1:" + std::to_string(verify_port));
  auto asked = web.Get(("/cert/requestverifyauth.asp?uBirth=19840215&uHP=01012345678&uName=%ED%99%8D%EA%B8%B8%EB%8F%99&uTk=" +
                        std::to_string(id)).c_str());
  ASSERT_TRUE(asked);
  const auto receipt = nlohmann::json::parse(asked->body).at("receiptId").get<std::string>();
  web.Get(("/cert/getverifyauthstate.asp?rID=" + receipt + "&uTk=" + std::to_string(id)).c_str());
  ASSERT_EQ(client.call(net::req_AdultSuc(id))->result, 0);
  auto entry = client.call(net::req_RoomEntryStay(id, 2));
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->result, 0);
  EXPECT_EQ(server->stop(SIGTERM), 0);
}

}  // namespace
}  // namespace gostop::server::testing
