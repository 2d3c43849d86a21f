// Registration, login with each of its results, throttling, the unique-id check and the adult checks,
// end to end over loopback with the project's request builders.
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <map>
#include <memory>
#include <thread>

#include "net/codec/requests/account_requests.h"
#include "net/codec/requests/lobby_requests.h"
#include "net/codec/wire.h"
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

// Five free failures, then the address waits 2 s, 4 s, ... for that account and is told so with
// result 8 and the wait, even for the right password; the owner on another address logs in meanwhile.
TEST_F(AccountFlow, RepeatedFailuresMakeTheirAddressWaitAndTellItSo) {
  ASSERT_EQ(register_account("alice", "pass1234"), 0);
  TestClient attacker(server->port(), "127.0.0.1");
  for (int i = 0; i < 6; ++i) EXPECT_EQ(attacker.call(login_request("alice", "bad"))->result, 3) << i;
  auto refused = attacker.call(login_request("alice", "pass1234"));
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->result, 8);
  EXPECT_EQ(refused->fields, std::vector<std::string>{"2"});
  EXPECT_EQ(attacker.call(login_request("alice", "bad"))->result, 8);  // no check while waiting

  TestClient owner(server->port(), "127.0.0.2");
  EXPECT_EQ(owner.call(login_request("alice", "pass1234"))->result, 0);

  now += 2;
  TestClient later(server->port(), "127.0.0.1");
  EXPECT_EQ(later.call(login_request("alice", "bad"))->result, 3);
  EXPECT_EQ(later.call(login_request("alice", "pass1234"))->fields, std::vector<std::string>{"4"});
}

// The attack of sending every guess at once: 20 connections each send 49 wrong passwords and then
// the right one in a single write. Every request is answered, at most the free failures and one more
// are checked, and none logs in; the owner on another address still does.
TEST_F(AccountFlow, PipelinedGuessesAreThrottledAndTheRightOneInTheBurstDoesNotLogIn) {
  ASSERT_EQ(register_account("alice", "pass1234"), 0);
  constexpr int kConnections = 20;
  constexpr int kPerConnection = 50;
  net::Bytes burst;
  for (int i = 0; i < kPerConnection; ++i) {
    const auto frame = net::encode_request(login_request("alice", i + 1 < kPerConnection ? "guess" + std::to_string(i)
                                                                                          : "pass1234"));
    burst.insert(burst.end(), frame.begin(), frame.end());
  }
  std::vector<std::unique_ptr<TestClient>> attackers;
  for (int c = 0; c < kConnections; ++c) attackers.push_back(std::make_unique<TestClient>(server->port()));
  for (auto& a : attackers) a->send_raw(burst);

  std::map<int, int> results;
  for (auto& a : attackers) {
    for (int i = 0; i < kPerConnection; ++i) {
      auto reply = a->receive(std::chrono::seconds(20));
      ASSERT_TRUE(reply) << "an answer is missing";
      ASSERT_EQ(reply->code, "100000");
      ++results[reply->result];
      if (i + 1 == kPerConnection) {
        EXPECT_EQ(reply->result, 8) << "the right password at the end of a burst";
      }
    }
  }
  EXPECT_EQ(results[0], 0);
  EXPECT_LE(results[3], config.throttle_failures + 1);
  EXPECT_EQ(results[3] + results[8], kConnections * kPerConnection);

  TestClient owner(server->port(), "127.0.0.2");
  EXPECT_EQ(owner.call(login_request("alice", "pass1234"))->result, 0);
}

// Ids that differ from a taken one only by case, width or invisible characters are taken too;
// control characters and noncharacters are refused.
TEST_F(AccountFlow, LookAlikeIdsAreTakenAndControlOrNoncharacterIdsRefused) {
  ASSERT_EQ(register_account("alice", "pass1234"), 0);
  struct Case {
    const char* what;
    std::string id;
    std::uint8_t expected;
  };
  const Case cases[] = {
      {"upper case", "ALICE", 1},
      {"mixed case", "Alice", 1},
      {"full width", "\xEF\xBD\x81\xEF\xBD\x8C\xEF\xBD\x89\xEF\xBD\x83\xEF\xBD\x85", 1},  // U+FF41..
      {"full width capitals", "\xEF\xBC\xA1LICE", 1},                                        // U+FF21 A
      {"zero width joiner", "ali\xE2\x80\x8D" "ce", 1},                                    // U+200D
      {"zero width space", "\xE2\x80\x8B" "alice", 1},                                     // U+200B
      {"soft hyphen", "ali\xC2\xAD" "ce", 1},                                               // U+00AD
      {"control character", "ali\x01" "ce", 4},
      {"delete character", "alice\x7F", 4},
      {"C1 control", "ali\xC2\x85" "ce", 4},                                               // U+0085
      {"noncharacter", "ali\xEF\xB7\x90" "ce", 4},                                        // U+FDD0
      {"plane-end noncharacter", "alice\xF0\x9F\xBF\xBF", 4},                           // U+1FFFF
      {"only invisible", "\xE2\x80\x8B\xE2\x80\x8D", 4},
      {"a different id", "alice2", 0},
      {"a Korean id", "\xEA\xB3\xA0\xEC\x8A\xA4\xED\x86\xB1", 0},                              // 고스톱
  };
  for (const auto& c : cases) {
    EXPECT_EQ(register_account(c.id, "pass1234"), c.expected) << c.what;
  }
  // The look-alike names no account of its own: logging in with it finds none.
  TestClient client(server->port());
  EXPECT_EQ(client.call(login_request("Alice", "pass1234"))->result, 2);
}

class RegistrationFlood : public ServerFixture {
  bool start_in_set_up() const override { return false; }
};

// 20 registrations sent at once from one address create the address's five; another address gets
// its own until the total of eight is reached, which frees up when its window has passed.
TEST_F(RegistrationFlood, AccountsPerAddressAndInTotalAreLimited) {
  config.register_per_address = 5;
  config.register_address_window_seconds = 3600;
  config.register_total = 8;
  config.register_total_window_seconds = 60;
  start_server();
  std::vector<std::unique_ptr<TestClient>> clients;
  for (int i = 0; i < 20; ++i) {
    clients.push_back(std::make_unique<TestClient>(server->port(), "127.0.0.1"));
    net::RegisterFields f;
    f.strID = "flood" + std::to_string(i);
    f.strPwd = "pass1234";
    clients.back()->send(*net::req_Register(f));
  }
  std::map<int, int> results;
  for (auto& c : clients) {
    auto reply = c->receive(std::chrono::seconds(20));
    ASSERT_TRUE(reply);
    ++results[reply->result];
  }
  EXPECT_EQ(results[0], 5);
  EXPECT_EQ(results[5], 15);

  auto from = [&](const char* address, const std::string& id) {
    TestClient client(server->port(), address);
    net::RegisterFields f;
    f.strID = id;
    f.strPwd = "pass1234";
    auto reply = client.call(*net::req_Register(f));
    return reply ? reply->result : std::uint8_t{255};
  };
  EXPECT_EQ(from("127.0.0.2", "second0"), 0);
  EXPECT_EQ(from("127.0.0.2", "second1"), 0);
  EXPECT_EQ(from("127.0.0.2", "flood0"), 1);  // a taken id uses up no place
  EXPECT_EQ(from("127.0.0.2", "second2"), 0);
  EXPECT_EQ(from("127.0.0.3", "third0"), 5);  // eight in total within the minute
  now += 60;
  EXPECT_EQ(from("127.0.0.3", "third0"), 0);
  EXPECT_EQ(from("127.0.0.1", "flood99"), 5);  // the address's hour has not passed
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
  const auto id = register_and_login(client, "alice", "pass1234", "", "", Adult::unverified);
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
  const auto id = register_and_login(client, "alice", "pass1234", "", "", Adult::unverified);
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
  const auto id = register_and_login(client, "alice", "pass1234", "", "", Adult::unverified);
  EXPECT_EQ(client.call(net::req_AdultCheck(id))->result, 0);
}

}  // namespace
}  // namespace gostop::server::testing
