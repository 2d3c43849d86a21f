// The verification stand-in: its two paths and JSON answers, percent-decoded queries, each behaviour,
// and the server's own question.
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include "server/verify/adult_verifier.h"
#include "server/verify/verify_standin.h"

namespace gostop::server {
namespace {

using Json = nlohmann::json;

class VerifyStandInTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Port 0 lets the system pick a free port, so base can only be built from the port that
    // start() returns.
    port = standin.start("127.0.0.1", 0);
    base = "http://127.0.0.1:" + std::to_string(port);
  }
  // A failed request is recorded and gives an empty object, on which a caller's at() then throws.
  // The HTTP status is not looked at: refusals are read from the JSON code.
  Json get(const std::string& path) {
    httplib::Client client(base);
    auto res = client.Get(path.c_str());
    EXPECT_TRUE(res);
    return res ? Json::parse(res->body) : Json::object();
  }
  // The values are pasted into the query as they are, so anything outside plain URL characters
  // must arrive percent-encoded, as the name here already is. The default birth date belongs to an
  // adult.
  Json request(const std::string& user, const std::string& birth = "19840215") {
    return get("/cert/requestverifyauth.asp?uBirth=" + birth + "&uHP=01012345678&uName=%ED%99%8D%EA%B8%B8%EB%8F%99&uTk=" + user);
  }
  Json status(const std::string& receipt, const std::string& user) {
    return get("/cert/getverifyauthstate.asp?rID=" + receipt + "&uTk=" + user);
  }

  // The default for users without a behaviour of their own: confirm on the second status poll.
  // Users 42, 4 and 8 rely on it.
  VerifyStandIn standin{VerifyBehaviour{VerifyBehaviour::Mode::Confirm, 2, "거절"}};
  int port = 0;
  std::string base;
};

TEST_F(VerifyStandInTest, ConfirmsAfterTheConfiguredPollsAndTellsTheServer) {
  const auto answer = request("42");
  EXPECT_EQ(answer.at("code"), "0");
  const std::string receipt = answer.at("receiptId");
  EXPECT_FALSE(receipt.empty());
  HttpAdultVerifier verifier(base, std::chrono::milliseconds(2000));
  // The result is optional, so comparing with false also requires that the service answered;
  // nullopt would fail here.
  EXPECT_EQ(verifier.has_confirmed(42), false);
  auto first = status(receipt, "42");
  EXPECT_EQ(first.at("code"), "0");
  EXPECT_EQ(first.at("state"), "0");
  auto second = status(receipt, "42");
  EXPECT_EQ(second.at("state"), "1");
  EXPECT_EQ(second.at("vstate"), "1");
  EXPECT_EQ(verifier.has_confirmed(42), true);
  EXPECT_EQ(verifier.has_confirmed(43), false);
}

TEST_F(VerifyStandInTest, PerUserBehaviours) {
  standin.set_behaviour("1", {VerifyBehaviour::Mode::Expire, 1, ""});
  standin.set_behaviour("2", {VerifyBehaviour::Mode::Refuse, 1, "명의가 일치하지 않습니다."});
  standin.set_behaviour("3", {VerifyBehaviour::Mode::UnderAge, 1, ""});
  // An expiring verification still gets a receipt, and the expiry shows at the first poll as state
  // 2. Refusal and under-age come back from the request itself, so those cases have no receipt to
  // poll.
  const std::string expired = request("1").at("receiptId");
  EXPECT_EQ(status(expired, "1").at("state"), "2");
  EXPECT_FALSE(standin.confirmed("1"));
  const auto refused = request("2");
  EXPECT_NE(refused.at("code"), "0");
  EXPECT_EQ(refused.at("message"), "명의가 일치하지 않습니다.");
  EXPECT_NE(request("3").at("code"), "0");
  // A birth date under nineteen is refused whatever the behaviour.
  EXPECT_NE(request("4", "20200101").at("code"), "0");
}

TEST_F(VerifyStandInTest, BehaviourCanBeSetOverHttpWithAPercentEncodedMessage) {
  EXPECT_EQ(get("/control/behaviour?uTk=7&mode=refuse&message=%EB%B6%88%EA%B0%80").at("code"), "0");
  EXPECT_EQ(request("7").at("message"), "불가");
  // An unknown mode must be reported as an error, so a mistyped control call does not pass
  // unnoticed.
  EXPECT_NE(get("/control/behaviour?uTk=7&mode=nonsense").at("code"), "0");
}

TEST_F(VerifyStandInTest, BadQueriesAndForeignReceiptsAreRefused) {
  // Birth date, phone and name are all bad in this one query, so it shows that such a request is
  // refused but not which field caused it.
  EXPECT_NE(get("/cert/requestverifyauth.asp?uBirth=1984&uHP=010&uName=&uTk=1").at("code"), "0");
  const std::string receipt = request("8").at("receiptId");
  EXPECT_NE(status(receipt, "9").at("code"), "0");  // someone else's receipt
  EXPECT_NE(status("R999", "8").at("code"), "0");
}

TEST(HttpAdultVerifier, AnUnreachableServiceIsNoAnswer) {
  HttpAdultVerifier verifier("http://127.0.0.1:1", std::chrono::milliseconds(300));
  // Unreachable must stay distinct from not confirmed: the check is for a missing value, since an
  // answer of false would mean the service had replied.
  EXPECT_FALSE(verifier.has_confirmed(1).has_value());
}

}  // namespace
}  // namespace gostop::server
