// Registration, login with each of its results, throttling, the unique-id check and the adult checks,
// end to end over loopback with the project's request builders.
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "net/codec/requests/account_requests.h"
#include "net/codec/requests/lobby_requests.h"
#include "server/tests/server_fixture.h"

namespace gostop::server::testing {
namespace {

net::Request login_request(const std::string& id, const std::string& password, const std::string& version = "108") {
  net::LoginFields f;
  f.strID = id;
  f.strPwd = password;
  f.m_strMainVersion = version;
  return *net::req_Login(f);
}

class AccountFlow : public ServerFixture {};

TEST_F(AccountFlow, RegisterResultsForTakenIdPhoneAndDevice) {
  EXPECT_EQ(register_account("alice", "pass1234", "01012345678", "device-1"), 0);
  struct Case {
    const char* id;
    const char* phone;
    const char* device;
    std::uint8_t expected;
  };
  const Case cases[] = {
      {"alice", "", "", 1},                      // id taken
      {"bob", "01012345678", "", 2},             // phone taken
      {"bob", "", "device-1", 3},                // device taken
      {"bob", "", "", 0},                        // empty phone and device are never taken
      {"carol", "", "", 0},
      {"x", "", "", 4},                          // an id shorter than two characters is refused
  };
  for (const auto& c : cases) {
    EXPECT_EQ(register_account(c.id, "pass1234", c.phone, c.device), c.expected) << c.id;
  }
}

TEST_F(AccountFlow, LoginResults) {
  ASSERT_EQ(register_account("alice", "pass1234"), 0);
  TestClient client(server->port());
  struct Case {
    const char* id;
    const char* password;
    const char* version;
    std::uint8_t expected;
  };
  const Case cases[] = {
      {"alice", "pass1234", "107", 1},
      {"nobody", "pass1234", "108", 2},
      {"alice", "wrong", "108", 3},
      {"alice", "pass1234", "108", 0},
  };
  for (const auto& c : cases) {
    auto reply = client.call(login_request(c.id, c.password, c.version));
    ASSERT_TRUE(reply) << c.id;
    EXPECT_EQ(reply->result, c.expected) << c.id << " " << c.password << " " << c.version;
    if (c.expected == 1) {
      EXPECT_EQ(reply->fields, std::vector<std::string>{"108"});
    }
    if (c.expected == 0) {
      ASSERT_EQ(reply->fields.size(), 1u);
      const auto id = net::parse_int64(reply->fields[0]);
      ASSERT_TRUE(id);
      EXPECT_GT(*id, 0);
      EXPECT_LE(*id, INT32_MAX);
    }
  }
}

TEST_F(AccountFlow, PasswordIsStoredOnlyAsArgon2id) {
  ASSERT_EQ(register_account("alice", "secret-pw-1"), 0);
  auto account = server->storage().find_account_by_login("alice");
  ASSERT_TRUE(account);
  EXPECT_EQ(account->password_hash.rfind("$argon2id$", 0), 0u);
  EXPECT_EQ(account->password_hash.find("secret-pw-1"), std::string::npos);
}

TEST_F(AccountFlow, SecondConnectionOfALoggedInAccountGetsResult4WithWalletAndPhone) {
  TestClient first(server->port());
  ASSERT_NE(register_and_login(first, "alice", "pass1234", "01099998888"), 0);
  TestClient second(server->port());
  auto reply = second.call(login_request("alice", "pass1234"));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->result, 4);
  EXPECT_EQ(reply->fields, (std::vector<std::string>{"", "01099998888"}));
}

TEST_F(AccountFlow, AfterTheFirstConnectionClosesTheAccountLogsInAgain) {
  {
    TestClient first(server->port());
    ASSERT_NE(register_and_login(first, "alice"), 0);
  }
  for (int attempt = 0; attempt < 50; ++attempt) {
    TestClient again(server->port());
    auto reply = again.call(login_request("alice", "pass1234"));
    ASSERT_TRUE(reply);
    if (reply->result == 0) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the close is still on its way
  }
  FAIL() << "the account stayed bound to a closed connection";
}

TEST_F(AccountFlow, SettlingAccountGetsResult7) {
  ASSERT_EQ(register_account("alice", "pass1234"), 0);
  const auto id = server->storage().find_account_by_login("alice")->id;
  server->online().begin_settlement(id);
  TestClient client(server->port());
  EXPECT_EQ(client.call(login_request("alice", "pass1234"))->result, 7);
  server->online().end_settlement(id);
  EXPECT_EQ(client.call(login_request("alice", "pass1234"))->result, 0);
}

TEST_F(AccountFlow, TenFailuresLockTheAccountEvenForTheRightPassword) {
  ASSERT_EQ(register_account("alice", "pass1234"), 0);
  TestClient client(server->port());
  for (int i = 0; i < 10; ++i) EXPECT_EQ(client.call(login_request("alice", "bad"))->result, 3);
  EXPECT_EQ(client.call(login_request("alice", "pass1234"))->result, 3);
  now += 15 * 60 + 1;
  EXPECT_EQ(client.call(login_request("alice", "pass1234"))->result, 0);
}

TEST_F(AccountFlow, RequestsWithAnotherUsersIdOrBeforeLoginAreRefused) {
  TestClient alice(server->port());
  const auto alice_id = register_and_login(alice, "alice");
  TestClient bob(server->port());
  const auto bob_id = register_and_login(bob, "bob");
  ASSERT_NE(alice_id, 0);
  ASSERT_NE(bob_id, 0);

  auto stolen = alice.call(net::req_TavroMoney(bob_id));
  ASSERT_TRUE(stolen);
  EXPECT_EQ(stolen->result, 1);
  EXPECT_TRUE(stolen->fields.empty());

  TestClient stranger(server->port());
  EXPECT_EQ(stranger.call(net::req_TavroMoney(alice_id))->result, 1);

  auto own = alice.call(net::req_TavroMoney(alice_id));
  ASSERT_TRUE(own);
  EXPECT_EQ(own->result, 0);
  EXPECT_EQ(own->fields, (std::vector<std::string>{"1000000", "0"}));
}

class FullServer : public ServerFixture {
  bool start_in_set_up() const override { return false; }
};

TEST_F(FullServer, LoginBeyondTheCapacityGetsResult6AndDuplicateCanBeResult5) {
  config.max_sessions = 1;
  config.duplicate_login_result = 5;
  start_server();
  TestClient a(server->port());
  ASSERT_NE(register_and_login(a, "alice"), 0);
  ASSERT_EQ(register_account("bob", "pass1234"), 0);
  TestClient b(server->port());
  EXPECT_EQ(b.call(login_request("bob", "pass1234"))->result, 6);
  EXPECT_EQ(b.call(login_request("alice", "pass1234"))->result, 5);
}

TEST_F(AccountFlow, AdultCheckFollowsTheVerificationServiceNotTheClientsWord) {
  TestClient client(server->port());
  const auto id = register_and_login(client, "alice");
  ASSERT_NE(id, 0);
  EXPECT_EQ(client.call(net::req_AdultCheck(id))->result, 1);
  // The client claims a finished verification the service never saw.
  EXPECT_EQ(client.call(net::req_AdultSuc(id))->result, 1);
  EXPECT_EQ(client.call(net::req_AdultCheck(id))->result, 1);

  // A verification that the service confirms after its status poll.
  httplib::Client web(config.verify_url);
  auto request = web.Get(("/cert/requestverifyauth.asp?uBirth=19840215&uHP=01012345678&uName=%ED%99%8D%EA%B8%B8%EB%8F%99&uTk=" +
                          std::to_string(id)).c_str());
  ASSERT_TRUE(request);
  const auto receipt = nlohmann::json::parse(request->body).at("receiptId").get<std::string>();
  web.Get(("/cert/getverifyauthstate.asp?rID=" + receipt + "&uTk=" + std::to_string(id)).c_str());

  EXPECT_EQ(client.call(net::req_AdultSuc(id))->result, 0);
  auto check = client.call(net::req_AdultCheck(id));
  EXPECT_EQ(check->result, 0);
  EXPECT_EQ(check->fields.size(), 1u);
}

TEST_F(AccountFlow, AdultSucAnswers250WhenTheServiceIsDown) {
  TestClient client(server->port());
  const auto id = register_and_login(client, "alice");
  verify->stop();
  EXPECT_EQ(client.call(net::req_AdultSuc(id))->result, 250);
}

class AdultCheckOff : public ServerFixture {
  bool start_in_set_up() const override { return false; }
};

TEST_F(AdultCheckOff, EveryAccountPassesTheAdultCheck) {
  config.adult_check = false;
  start_server();
  TestClient client(server->port());
  const auto id = register_and_login(client, "alice");
  EXPECT_EQ(client.call(net::req_AdultCheck(id))->result, 0);
}

}  // namespace
}  // namespace gostop::server::testing
