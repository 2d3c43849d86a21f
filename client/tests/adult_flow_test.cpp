// Adult verification: the dialog's checks, the birth-year rule, the HTTP request and its polling
// against a stub of the verification service, and every failure message.
#include <gtest/gtest.h>
#include <httplib.h>

#include <deque>
#include <mutex>

#include "account/adult/adult_texts.h"
#include "client/tests/client_fixture.h"

namespace gostop::client::testing {
namespace {

using app::CONFIGIDX;

// The verification service as the test scripts it: one answer for the request, a queue of answers for
// the status polls (the last one repeats).
class VerifyStub {
 public:
  // The handlers run on the server's threads while the test runs on its own, so both take the
  // mutex before touching the shared members. The constructor returns only once the server is
  // running, so a test can use the port straight away.
  VerifyStub() {
    server_.Get("/cert/requestverifyauth.asp", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      // Kept in the order birth, number, name, user, which the test of the whole flow compares
      // against.
      request_query = {req.get_param_value("uBirth"), req.get_param_value("uHP"), req.get_param_value("uName"),
                       req.get_param_value("uTk")};
      res.status = request_status;
      res.set_content(request_answer, "application/json");
    });
    server_.Get("/cert/getverifyauthstate.asp", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      ++polls;
      status_receipt = req.get_param_value("rID");
      status_user = req.get_param_value("uTk");
      std::pair<int, std::string> answer = statuses.empty() ? std::pair<int, std::string>{200, "{}"} : statuses.front();
      // The last answer is never removed: with pending and confirmed queued, the first poll gets
      // pending and every later one confirmed. An empty queue answers with an empty JSON object.
      if (statuses.size() > 1) statuses.pop_front();
      res.status = answer.first;
      res.set_content(answer.second, "application/json");
    });
    // Binding comes before the thread starts, so the port is known here, and letting the system
    // choose it avoids clashes with other programs.
    port = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~VerifyStub() {
    // Stopping makes listen_after_bind return; without it the join would wait forever.
    server_.stop();
    thread_.join();
  }
  // Takes the lock because a test may swap the answers while the server is already running.
  void set_statuses(std::deque<std::pair<int, std::string>> s) {
    std::lock_guard lock(mutex_);
    statuses = std::move(s);
  }
  int poll_count() {
    std::lock_guard lock(mutex_);
    return polls;
  }

  std::mutex mutex_;
  int request_status = 200;
  std::string request_answer = R"({"receiptId":"R-1","code":"0","message":""})";
  std::deque<std::pair<int, std::string>> statuses;
  std::vector<std::string> request_query;
  std::string status_receipt, status_user;
  int polls = 0;
  int port = 0;

 private:
  httplib::Server server_;
  std::thread thread_;
};

// The three answers differ only in state and vstate: 1 and 0 keep the polling going, 1 and 1
// confirm, and state 2 means expired.
const std::string kPending = R"({"receiptId":"R-1","code":"0","message":"","state":"1","vstate":"0"})";
const std::string kConfirmed = R"({"receiptId":"R-1","code":"0","message":"","state":"1","vstate":"1"})";
const std::string kExpired = R"({"receiptId":"R-1","code":"0","message":"","state":"2","vstate":"0"})";

class AdultFlow : public ::testing::Test {
 protected:
  // Logs in against a server whose adult check refuses, so the verification dialog opens.
  void open(int verify_port) {
    // A new fixture replaces the previous one, so a test may call open again to get a fresh client
    // with an untouched dialog.
    f = std::make_unique<ClientFixture>([verify_port](ClientSetup& s) {
      s.account.verify_port = verify_port;
      s.account.verify_timeout = std::chrono::milliseconds(3000);
    });
    script_happy_server(f->peer);
    f->peer.reply("100100", 1);
    // The tests count requests with this code to see whether the client told the game server about
    // a successful verification.
    f->peer.reply("100200", 0);
    Client& c = f->start();
    c.app().config.setInt(CONFIGIDX::FIRST_TOU, 1);
    c.app().config.setInt(CONFIGIDX::FIRST_MARKETING, 1);
    // The login is typed only after m_MainPort has been set.
    ASSERT_TRUE(f->pump([&] { return c.app().globals.m_MainPort != 0; }));
    f->login().login.input_Id.set_text("alice");
    f->login().login.input_Pwd.set_text("pw1234");
    f->login().login.btn_Login.click();
    ASSERT_TRUE(f->pump([&] { return f->login().adult.is_open(); }));
  }
  account::P_ADULT_AUTH& dialog() { return f->login().adult; }
  // The sex flag only says whether a choice is made: true clicks btn_Woman, false clicks neither
  // button. The consents are compared with the dialog's state first, so filling the same dialog
  // twice does not untick them.
  void fill(const std::string& name = "홍길동", const std::string& birth = "19840215",
            const std::string& number = "01012345678", bool sex = true, bool privacy = true, bool unique = true) {
    dialog().ip_Name.set_text(name);
    dialog().ip_Day.set_text(birth);
    dialog().ip_PN.set_text(number);
    if (sex) dialog().btn_Woman.click();
    if (privacy != dialog().bPrivacy) dialog().btn_Privacy.click();
    if (unique != dialog().bUnique) dialog().btn_Unique.click();
  }
  std::unique_ptr<ClientFixture> f;
};

TEST_F(AdultFlow, DialogChecksInOrderAndTheNumberFieldCleansItself) {
  VerifyStub stub;
  open(stub.port);
  struct Case {
    std::string name, birth, number;
    bool sex, privacy, unique;
    const char* message;
  };
  // Each row fails at a later check than the row before: no name, seven digits of birth, ten
  // digits of number, no sex, then the consents. The fifth row lacks both consents and expects the
  // privacy message, which shows that privacy is checked first.
  const Case cases[] = {
      {"", "19840215", "01012345678", true, true, true, account::texts::kEnterName},
      {"홍길동", "1984021", "01012345678", true, true, true, account::texts::kBadBirth},
      {"홍길동", "19840215", "0101234567", true, true, true, account::texts::kBadPhone},
      {"홍길동", "19840215", "01012345678", false, true, true, account::texts::kChooseSex},
      {"홍길동", "19840215", "01012345678", true, false, false, account::texts::kPrivacyConsent},
      {"홍길동", "19840215", "01012345678", true, true, false, account::texts::kUniqueConsent},
  };
  for (const Case& c : cases) {
    // Opened anew for each row, because fill cannot take back a sex chosen earlier.
    open(stub.port);
    fill(c.name, c.birth, c.number, c.sex, c.privacy, c.unique);
    dialog().btn_ReqAuth.click();
    EXPECT_EQ(f->message(), c.message);
  }
  // Hyphen, dot, space and slash are dropped as the text is set, leaving the eleven digits.
  dialog().ip_PN.set_text("010-1234.5678 /");
  EXPECT_EQ(dialog().ip_PN.text(), "01012345678");
  // The last row left the privacy consent ticked, so this is the ticked sprite and the click below
  // changes it to the other one.
  EXPECT_EQ(dialog().spr_Check_Privacy.sprite_name(), "Adult_btn05");
  dialog().btn_Privacy.click();
  EXPECT_EQ(dialog().spr_Check_Privacy.sprite_name(), "Adult_btn06");
  dialog().btn_Man.click();
  // The chosen button is disabled and the other one enabled, so the choice can be changed but not
  // cleared by a second click.
  EXPECT_FALSE(dialog().btn_Man.enabled());
  EXPECT_TRUE(dialog().btn_Woman.enabled());
  EXPECT_TRUE(dialog().bMan);
}

TEST_F(AdultFlow, BirthYearMustBeMoreThanEighteenYearsBack) {
  VerifyStub stub;
  open(stub.port);
  // 2003 is refused here and 2002 is accepted below: the two years on either side of the limit.
  fill("홍길동", "20030101");
  dialog().btn_ReqAuth.click();
  EXPECT_EQ(f->message(), account::texts::kAdultFailed);
  f->screen().msg.btn_OK.click();
  f->settle();
  // The refusal came from the dialog itself: even after settling, the service has received no
  // request.
  EXPECT_TRUE(stub.request_query.empty());
  // Eight characters long, so the length alone would pass; the letters must give the birth
  // message, not the age one.
  fill("홍길동", "abcd0101");
  dialog().btn_ReqAuth.click();
  EXPECT_EQ(f->message(), account::texts::kBadBirth);
  f->screen().msg.btn_OK.click();
  stub.set_statuses({{200, kConfirmed}});
  fill("홍길동", "20020101");
  dialog().btn_ReqAuth.click();
  // A poll can only follow an accepted request, so one poll is proof enough that the year passed.
  ASSERT_TRUE(f->pump([&] { return stub.poll_count() > 0; }));
}

TEST_F(AdultFlow, PollsUntilConfirmedThenTellsTheServerAndGoesToTheLobby) {
  VerifyStub stub;
  // Two pending answers and a confirmation must make exactly three polls: fewer would mean
  // stopping early, more would mean polling on after the confirmation.
  stub.set_statuses({{200, kPending}, {200, kPending}, {200, kConfirmed}});
  open(stub.port);
  fill();
  dialog().btn_ReqAuth.click();
  ASSERT_TRUE(f->pump([&] { return f->peer.count("100200") == 1; }, 20));
  EXPECT_EQ(stub.poll_count(), 3);
  // The user value 77 goes out with the request, with each status poll, and again in the message
  // to the game server checked below.
  EXPECT_EQ((stub.request_query), (std::vector<std::string>{"19840215", "01012345678", "홍길동", "77"}));
  EXPECT_EQ(stub.status_receipt, "R-1");
  EXPECT_EQ(stub.status_user, "77");
  EXPECT_EQ(f->peer.requests().back().text, "77|");
  EXPECT_FALSE(dialog().is_open());
  ASSERT_TRUE(f->pump([&] { return f->screen().msg.is_open(); }));
  EXPECT_EQ(f->message(), account::texts::kVerified);
  // The lobby is reached through this action, so the message has to be confirmed before the scene
  // changes.
  EXPECT_EQ(f->screen().msg.action(), "OnAdultSuc");
  f->screen().msg.btn_OK.click();
  EXPECT_TRUE(f->pump_until_scene(Client::kLobby));
}

TEST_F(AdultFlow, FailuresEndThePollingWithTheirMessages) {
  struct Case {
    const char* what;
    int request_status;
    std::string request_answer;
    std::deque<std::pair<int, std::string>> statuses;
    std::string message;
    std::string action;
  };
  // When the service gives a non-zero code, its own message is shown to the player word for word.
  const std::string refused = R"({"receiptId":"","code":"7","message":"명의가 일치하지 않습니다."})";
  // The rows cover both halves of the exchange. A bad HTTP status or an answer that is not JSON
  // gives the client's own text, one for the request and another for the status. Only a refusal
  // during polling carries OnOffAdult; the other rows end with OnExit.
  const Case cases[] = {
      {"request refused", 200, refused, {}, "명의가 일치하지 않습니다.", "OnExit"},
      {"request broken", 500, "", {}, account::texts::kWebLostRequest, "OnExit"},
      {"request not json", 200, "<html>", {}, account::texts::kWebLostRequest, "OnExit"},
      {"expired", 200, R"({"receiptId":"R-1","code":"0"})", {{200, kPending}, {200, kExpired}}, account::texts::kExpired,
       "OnExit"},
      {"status broken", 200, R"({"receiptId":"R-1","code":"0"})", {{503, ""}}, account::texts::kWebLostStatus, "OnExit"},
      {"status refused", 200, R"({"receiptId":"R-1","code":"0"})", {{200, R"({"code":"9","message":"오류"})"}}, "오류",
       "OnOffAdult"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VerifyStub stub;
    stub.request_status = c.request_status;
    stub.request_answer = c.request_answer;
    stub.set_statuses(c.statuses);
    open(stub.port);
    fill();
    dialog().btn_ReqAuth.click();
    ASSERT_TRUE(f->pump([&] { return f->screen().msg.is_open(); }, 20));
    EXPECT_EQ(f->message(), c.message);
    EXPECT_EQ(f->screen().msg.action(), c.action);
    EXPECT_FALSE(f->screen().loading.IsLoadingActive());
    EXPECT_FALSE(f->login().web.running());
    // The count is taken after the failure and compared again once the client has been advanced,
    // so a poll still scheduled would show up. For the rows whose request fails, both counts
    // should be zero.
    const int polls = stub.poll_count();
    f->client->advance(12);
    f->settle();
    EXPECT_EQ(stub.poll_count(), polls);  // nothing polls any more
    EXPECT_EQ(f->peer.count("100200"), 0u);
  }
}

TEST_F(AdultFlow, AStatusRefusalClosesTheDialogThroughItsAction) {
  VerifyStub stub;
  stub.set_statuses({{200, R"({"code":"9","message":"오류"})"}});
  open(stub.port);
  fill();
  dialog().btn_ReqAuth.click();
  ASSERT_TRUE(f->pump([&] { return f->screen().msg.is_open(); }, 20));
  // Confirming runs OnOffAdult, the action of the message, and that is what closes the
  // verification dialog behind it.
  f->screen().msg.btn_OK.click();
  EXPECT_FALSE(f->screen().msg.is_open());
  EXPECT_FALSE(dialog().is_open());
  EXPECT_FALSE(f->screen().loading.IsLoadingActive());
}

TEST_F(AdultFlow, AnUnreachableServiceGivesTheRequestMessage) {
  // The probe is given a free port and releases it at the end of the block, so the client then
  // connects to a port where nothing listens.
  int closed_port = 0;
  {
    httplib::Server probe;
    closed_port = probe.bind_to_any_port("127.0.0.1");
  }
  open(closed_port);
  fill();
  dialog().btn_ReqAuth.click();
  ASSERT_TRUE(f->pump([&] { return f->screen().msg.is_open(); }, 20));
  EXPECT_EQ(f->message(), account::texts::kWebLostRequest);
}

TEST_F(AdultFlow, ASecondVerificationAfterExpiryStartsClean) {
  VerifyStub stub;
  stub.set_statuses({{200, kExpired}});
  open(stub.port);
  fill();
  dialog().btn_ReqAuth.click();
  ASSERT_TRUE(f->pump([&] { return f->screen().msg.is_open(); }, 20));
  EXPECT_EQ(f->message(), account::texts::kExpired);
  f->screen().msg.btn_OK.click();
  // Replaced before the second request, because the single expired answer would otherwise repeat
  // and end the new attempt too.
  stub.set_statuses({{200, kPending}, {200, kConfirmed}});
  // The fields are not filled again: the reopened dialog still holds the values and consents of
  // the first attempt.
  dialog().EnablePOP(true);
  dialog().btn_ReqAuth.click();
  // Checked right after the click, before any answer can be handled, so the new attempt must begin
  // with this state cleared.
  EXPECT_FALSE(f->login().web.bAuthState);
  ASSERT_TRUE(f->pump([&] { return f->peer.count("100200") == 1; }, 20));
}

}  // namespace
}  // namespace gostop::client::testing
