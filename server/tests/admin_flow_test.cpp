// The operator's tool against the real server: gostop-admin run as a program, talking to the admin
// endpoint of a running gostop-server, with players on real connections.
#include <gtest/gtest.h>

#include <signal.h>

#include <fstream>
#include <map>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "net/codec/replies/support_replies.h"
#include "net/codec/requests/account_requests.h"
#include "net/codec/requests/lobby_requests.h"
#include "net/codec/requests/notice_requests.h"
#include "net/codec/requests/support_requests.h"
#include "server/tests/server_fixture.h"
#include "testing/child_program.h"
#include "testing/port_in_line.h"
#include "testing/server_program.h"

namespace gostop::server::testing {
namespace {

using gostop::testing::ChildProgram;
using gostop::testing::ChildSetup;
using gostop::testing::ServerProgram;
using Json = nlohmann::json;

// Ends up in the server's config file, in the tool's environment and in the search through the
// server's output, so all three have to use this one constant.
constexpr const char* kToken = "operator-token-0123456789";

// Result of one gostop-admin run; status keeps -1 until admin() stores the exit status.
struct ToolRun {
  int status = -1;
  std::string out;  // standard output and error together
  // Cuts the output after its last closing brace, so text following the JSON does no harm, while
  // text in front of it makes the parse fail. Without a brace, rfind gives npos, npos + 1 wraps to
  // 0 and an empty string is parsed. Exceptions are off, so a failure yields a discarded value
  // instead of a throw.
  Json json() const { return Json::parse(out.substr(0, out.rfind('}') + 1), nullptr, false); }
};

// Gives each test its own directory, database and server process, so accounts and notices from one
// test can't show up in another.
class AdminFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The stream is a temporary, closed at the end of this statement, so the settings are on disk
    // before the server starts. Port 0 lets the system pick a free one.
    std::ofstream(config) << Json{{"admin_token", kToken}, {"admin_port", 0}}.dump();
    // Standard error is merged in, so the lines searched for the admin port, and later for the
    // token, cover both output streams.
    server.emplace(ChildSetup{.args = {"--db", (dir.path() / "server.db").string(), "--hash-cost", "minimum",
                                       "--adult-check", "off", "--config", config.string(), "--log-level", "info"},
                              .merge_stderr = true});
    ASSERT_TRUE(server->started());
    // The chosen port is known only from the line the server prints. A failed assertion here makes
    // the test body be skipped, so tests can rely on a usable admin_port.
    admin_port = gostop::testing::port_after(server->program().wait_for_line("admin 127.0.0.1:", 5), "admin 127.0.0.1:");
    ASSERT_GT(admin_port, 0);
  }

  // gostop-admin with these arguments and the token in its environment (`token` empty: none).
  ToolRun admin(std::vector<std::string> args, const std::string& token = kToken) {
    // Must come before the setup copies args: {"notices"} is run as --port N notices.
    args.insert(args.begin(), {"--port", std::to_string(admin_port)});
    ChildSetup setup{.args = args, .merge_stderr = true};
    if (!token.empty()) setup.env.push_back("GOSTOP_ADMIN_TOKEN=" + token);
    ChildProgram tool(gostop::testing::our_program("gostop-admin"), setup);
    ToolRun run;
    // Waits for the exit first, then collects the lines, so a test judges a finished run.
    run.status = tool.wait(20);
    for (const auto& line : tool.lines()) run.out += line + "\n";
    return run;
  }

  // Registers and logs in a player on its own connection; its account id.
  std::int64_t join(TestClient& client, const std::string& id) {
    // Registration uses a connection of its own that closes with the inner scope; the caller's
    // client carries just the login and stays open for the test. Any failure gives 0, which is why
    // callers assert an id above 0.
    net::RegisterFields r;
    r.strID = id;
    r.strPwd = "pass1234";
    {
      TestClient registration(server->port());
      auto reply = registration.call(*net::req_Register(r));
      if (!reply || reply->result != 0) return 0;
    }
    net::LoginFields f;
    f.strID = id;
    f.strPwd = "pass1234";
    f.m_strMainVersion = "108";
    auto reply = client.call(*net::req_Login(f));
    if (!reply || reply->result != 0) return 0;
    return net::parse_int64(reply->fields.at(0)).value_or(0);
  }

  // Gives -1 both when no reply comes and when the first field isn't a number.
  std::int64_t game_money(TestClient& client, std::int64_t id) {
    auto reply = client.call(net::req_TavroMoney(id));
    return reply ? net::parse_int64(reply->fields.at(0)).value_or(-1) : -1;
  }

  TempDir dir;
  // Built from dir, so it has to stay declared after it: members are initialised in declaration
  // order. The server comes later still and is therefore destroyed before the directory holding
  // its database.
  std::filesystem::path config = dir.path() / "server.json";
  // Optional because the process can't be started until SetUp has written its settings.
  std::optional<ServerProgram> server;
  int admin_port = 0;
};

TEST_F(AdminFlow, RequestsWithoutTheTokenOrWithAWrongOneAreRefusedAndTheTokenIsNeverLogged) {
  // No token at all ends with status 2 and the tool's message, unlike the status 1 of a request
  // the endpoint refuses.
  const ToolRun none = admin({"notices"}, "");
  EXPECT_EQ(none.status, 2) << none.out;
  EXPECT_NE(none.out.find("no admin token"), std::string::npos) << none.out;

  // One character too long, which a comparison stopping at the end of the expected token would
  // accept.
  const ToolRun wrong = admin({"notices"}, std::string(kToken) + "x");
  EXPECT_EQ(wrong.status, 1) << wrong.out;
  EXPECT_NE(wrong.out.find("refused (401)"), std::string::npos) << wrong.out;

  // Straight to the endpoint: no header, another scheme, a prefix of the token, and a money request.
  httplib::Client http("127.0.0.1", admin_port);
  struct Case {
    const char* name;
    httplib::Headers headers;
  };
  // The prefix case sends "operator-t", the first ten characters, under the right scheme, so a
  // match on part of the token would show up here.
  const Case cases[] = {{"no header", {}},
                        {"basic scheme", {{"Authorization", std::string("Basic ") + kToken}}},
                        {"prefix", {{"Authorization", std::string("Bearer ") + std::string(kToken).substr(0, 10)}}},
                        {"empty bearer", {{"Authorization", "Bearer "}}}};
  for (const auto& c : cases) {
    auto listed = http.Get("/v1/notices", c.headers);
    ASSERT_TRUE(listed) << c.name;
    EXPECT_EQ(listed->status, 401) << c.name;
    // The login "x" isn't registered, so a 401 shows that the token is judged ahead of the
    // request's contents.
    auto granted = http.Post("/v1/money", c.headers,
                             R"({"login":"x","amount":5,"reason":"r","operation":"o"})", "application/json");
    ASSERT_TRUE(granted) << c.name;
    EXPECT_EQ(granted->status, 401) << c.name;
  }
  // The right token still works after the refusals, so they neither blocked the endpoint nor came
  // from a broken one.
  EXPECT_EQ(admin({"notices"}).status, 0);
  // Stopping first lets the search include what the server prints while shutting down. The
  // overlong and Basic attempts contain the whole token too, so logging either of them would fail
  // the search; the ten-character prefix wouldn't be noticed.
  server->stop(SIGTERM);
  for (const auto& line : server->program().lines()) EXPECT_EQ(line.find(kToken), std::string::npos) << line;
}

// Doesn't use AdminFlow, whose SetUp writes a token. A port is requested on purpose: asking for
// one isn't enough to open the endpoint.
TEST(AdminEndpointOff, WithoutATokenTheServerOpensNoAdminEndpoint) {
  TempDir dir;
  ServerProgram server(ChildSetup{.args = {"--db", (dir.path() / "server.db").string(), "--hash-cost", "minimum",
                                           "--admin-port", "0"}});
  ASSERT_TRUE(server.started());
  for (const auto& line : server.program().lines()) EXPECT_EQ(line.find("admin "), std::string::npos) << line;
}

TEST_F(AdminFlow, AnEnquiryAnsweredWithTheToolShowsItsAnswerInThePlayersList) {
  TestClient client(server->port());
  const std::int64_t id = join(client, "alice");
  ASSERT_GT(id, 0);

  // The body contains "|", the character that ends a field on the wire. It comes back as the
  // full-width "｜", so the text can't be split into extra fields.
  auto sent = client.call(net::req_EnquirySend({id, "게임 문의", "SM-G991N", "충전이 안 돼요", "무료충전을 눌러도 | 반응이 없습니다."}));
  ASSERT_TRUE(sent);
  ASSERT_EQ(sent->result, 0);
  const auto stored = net::parse_EnquirySend_reply(sent->text);
  ASSERT_TRUE(stored);

  auto before = client.call(net::req_EnquiryList(id));
  ASSERT_TRUE(before);
  auto rows = net::parse_EnquiryList_reply(before->text);
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->rows.size(), 1U);
  EXPECT_FALSE(rows->rows[0].bAnswered);
  EXPECT_EQ(rows->rows[0].strText, "무료충전을 눌러도 ｜ 반응이 없습니다.");

  const ToolRun open = admin({"--json", "enquiries", "--open"});
  ASSERT_EQ(open.status, 0) << open.out;
  const Json listed = open.json();
  ASSERT_EQ(listed["enquiries"].size(), 1U) << open.out;
  EXPECT_EQ(listed["enquiries"][0]["login"], "alice");
  // The id the player's reply gave must be the one the operator sees, since the answer below is
  // addressed by it.
  EXPECT_EQ(listed["enquiries"][0]["id"], stored->nUnique);

  const std::string answer = "확인 후 지급해 드렸습니다.";
  const ToolRun answered = admin({"enquiry-answer", std::to_string(stored->nUnique), answer});
  ASSERT_EQ(answered.status, 0) << answered.out;
  // An enquiry takes one answer: the second attempt fails, and the player's list further down must
  // still show the first text.
  const ToolRun again = admin({"enquiry-answer", std::to_string(stored->nUnique), "두 번째 답변"});
  EXPECT_EQ(again.status, 1) << again.out;
  EXPECT_EQ(admin({"enquiry-answer", "999", answer}).status, 1);
  EXPECT_EQ(admin({"enquiry-answer", std::to_string(stored->nUnique), std::string(1001, 'a')}).status, 1);

  auto after = client.call(net::req_EnquiryList(id));
  ASSERT_TRUE(after);
  rows = net::parse_EnquiryList_reply(after->text);
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->rows.size(), 1U);
  EXPECT_TRUE(rows->rows[0].bAnswered);
  EXPECT_EQ(rows->rows[0].strAnswer, answer);
  EXPECT_EQ(rows->rows[0].strTitle, "충전이 안 돼요");

  // Without --open, answered enquiries are listed as well; with it, this one has gone.
  const ToolRun table = admin({"enquiries"});
  ASSERT_EQ(table.status, 0);
  EXPECT_NE(table.out.find("충전이 안 돼요"), std::string::npos) << table.out;
  EXPECT_EQ(admin({"--json", "enquiries", "--open"}).json()["enquiries"].size(), 0U);
}

// Fills every field to its limit at once, so the list reply carries the largest row these limits
// allow; comparing whole texts would reveal any cut.
TEST_F(AdminFlow, TheLongestEnquiryWithTheLongestAnswerStillShowsInTheList) {
  TestClient client(server->port());
  const std::int64_t id = join(client, "carol");
  ASSERT_GT(id, 0);
  // Grows by three bytes, the UTF-8 size of one syllable, and stops before passing the limit, so
  // no character is split.
  std::string korean;
  while (korean.size() + 3 <= net::kEnquiryBodyMax) korean += "가";
  auto sent = client.call(net::req_EnquirySend({id, std::string(net::kEnquiryCategoryMax, 'k'),
                                                std::string(net::kEnquiryPhoneMax, 'p'),
                                                std::string(net::kEnquiryTitleMax, 't'), korean}));
  ASSERT_TRUE(sent);
  ASSERT_EQ(sent->result, 0);
  const auto stored = net::parse_EnquirySend_reply(sent->text);
  ASSERT_TRUE(stored);
  // Ends at 333 syllables, 999 bytes, the most that fits into 1000.
  std::string answer;
  while (answer.size() + 3 <= 1000) answer += "답";
  ASSERT_EQ(admin({"enquiry-answer", std::to_string(stored->nUnique), answer}).status, 0);
  auto list = client.call(net::req_EnquiryList(id));
  ASSERT_TRUE(list);
  const auto rows = net::parse_EnquiryList_reply(list->text);
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->rows.size(), 1U);
  EXPECT_EQ(rows->rows[0].strText, korean);
  EXPECT_EQ(rows->rows[0].strAnswer, answer);
}

TEST_F(AdminFlow, AnEnquiryWithAnEmptyOrOverlongTextIsRefusedAndNothingIsStored) {
  TestClient client(server->port());
  const std::int64_t id = join(client, "bob");
  ASSERT_GT(id, 0);
  // Category, title and body are each left empty in turn, then the body is one byte over its
  // limit. The phone field is filled throughout, so no case tests an empty one.
  const net::EnquirySendFields cases[] = {
      {id, "", "폰", "제목", "본문"},
      {id, "분류", "폰", "", "본문"},
      {id, "분류", "폰", "제목", ""},
      {id, "분류", "폰", "제목", std::string(net::kEnquiryBodyMax + 1, 'a')},
  };
  for (const auto& c : cases) {
    auto reply = client.call(net::req_EnquirySend(c));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->result, net::kEnquiryRefused);
  }
  auto list = client.call(net::req_EnquiryList(id));
  ASSERT_TRUE(list);
  // An empty reply text means a list without rows, so none of the four was stored.
  EXPECT_EQ(list->text, "");
}

TEST_F(AdminFlow, ABannerSentWithTheToolReachesEveryPlayerOnline) {
  TestClient alice(server->port());
  TestClient bob(server->port());
  ASSERT_GT(join(alice, "alice"), 0);
  ASSERT_GT(join(bob, "bob"), 0);
  TestClient stranger(server->port());  // connected, not logged in

  const ToolRun sent = admin({"--json", "banner", "서버 점검이 10분 후 시작됩니다."});
  ASSERT_EQ(sent.status, 0) << sent.out;
  // Three clients are connected but two are logged in, and the count covers just those two.
  EXPECT_EQ(sent.json()["delivered"], 2);
  for (TestClient* client : {&alice, &bob}) {
    // The banner arrives unasked, so it is read with receive() and not as the answer to a call.
    auto pushed = client->receive();
    ASSERT_TRUE(pushed);
    EXPECT_EQ(pushed->code, "133000");
    const auto banner = net::parse_EmergencyBanner_reply(pushed->text);
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->strText, "서버 점검이 10분 후 시작됩니다.");
  }
  // Checked after both players have their banner, when a copy for this connection would be due as
  // well; 300 ms of silence counts as none sent.
  EXPECT_FALSE(stranger.receive(std::chrono::milliseconds(300)));
  EXPECT_EQ(admin({"banner", ""}).status, 1);
}

TEST_F(AdminFlow, MoneyGrantedOrTakenWithTheToolIsInTheLedgerWithItsReasonAndMovesOncePerOperation) {
  TestClient client(server->port());
  const std::int64_t id = join(client, "alice");
  ASSERT_GT(id, 0);
  // Later balances are compared with this one, so the test doesn't depend on how much a new
  // account starts with.
  const std::int64_t start = game_money(client, id);

  const ToolRun grant = admin({"money", "alice", "50000", "--reason", "점검 보상", "--operation", "comp-1225"});
  ASSERT_EQ(grant.status, 0) << grant.out;
  // Repeating an operation key reports success but moves nothing: the balance is start + 50000,
  // not start + 100000. This lets an operator safely repeat a command whose outcome is unclear.
  EXPECT_EQ(admin({"money", "alice", "50000", "--reason", "점검 보상", "--operation", "comp-1225"}).status, 0);
  EXPECT_EQ(game_money(client, id), start + 50000);

  const ToolRun take = admin({"money", "alice", "-20000", "--reason", "중복 지급 회수", "--operation", "fix-1"});
  ASSERT_EQ(take.status, 0) << take.out;
  // 50000 granted less 20000 taken leaves start + 30000.
  EXPECT_EQ(game_money(client, id), start + 30000);

  struct Refused {
    std::vector<std::string> args;
  };
  // More than the player has, an unknown login and a zero amount. Each has a fresh operation key,
  // so none can pass as a repeat of an earlier one.
  const Refused refused[] = {
      {{"money", "alice", "-999999999999", "--reason", "r", "--operation", "too-much"}},
      {{"money", "nobody", "10", "--reason", "r", "--operation", "nobody-1"}},
      {{"money", "alice", "0", "--reason", "r", "--operation", "zero"}},
  };
  for (const auto& r : refused) EXPECT_EQ(admin(r.args).status, 1) << r.args[2];
  EXPECT_NE(admin({"money", "alice", "10", "--operation", "no-reason"}).status, 0);
  EXPECT_EQ(game_money(client, id), start + 30000);

  const ToolRun ledger = admin({"--json", "ledger", "alice"});
  ASSERT_EQ(ledger.status, 0) << ledger.out;
  std::map<std::string, std::pair<std::int64_t, std::string>> admin_rows;
  // Kept in a named variable because the loop refers into it; looping over ledger.json()["ledger"]
  // would leave a reference into a destroyed temporary.
  const Json rows = ledger.json();
  for (const auto& row : rows["ledger"]) {
    // Rows from other sources are skipped. The tool's operation name is stored behind this prefix,
    // so comp-1225 becomes admin:comp-1225.
    if (row["op_key"].get<std::string>().starts_with("admin:")) {
      admin_rows[row["op_key"]] = {row["amount"].get<std::int64_t>(), row["note"].get<std::string>()};
    }
  }
  EXPECT_EQ(admin_rows, (std::map<std::string, std::pair<std::int64_t, std::string>>{
                            {"admin:comp-1225", {50000, "점검 보상"}}, {"admin:fix-1", {-20000, "중복 지급 회수"}}}))
      << ledger.out;
  EXPECT_NE(admin({"ledger", "alice"}).out.find("점검 보상"), std::string::npos);
}

TEST_F(AdminFlow, ANoticePublishedWithTheToolIsListedToPlayersUntilItIsWithdrawn) {
  TestClient client(server->port());
  const std::int64_t id = join(client, "alice");
  ASSERT_GT(id, 0);
  const ToolRun published =
      admin({"--json", "notice-publish", "--title", "연말 이벤트 안내", "--body", "12월 31일까지 진행합니다.", "--lobby"});
  ASSERT_EQ(published.status, 0) << published.out;
  const std::int64_t notice = published.json()["id"].get<std::int64_t>();

  auto lobby = client.call(net::req_NoticeLobbySet(id));
  ASSERT_TRUE(lobby);
  EXPECT_EQ(lobby->fields.at(0), "연말 이벤트 안내");

  ASSERT_EQ(admin({"notice-withdraw", std::to_string(notice)}).status, 0);
  // A notice can be withdrawn once; the second attempt finds nothing to withdraw and fails.
  EXPECT_EQ(admin({"notice-withdraw", std::to_string(notice)}).status, 1);
  lobby = client.call(net::req_NoticeLobbySet(id));
  ASSERT_TRUE(lobby);
  // Checks just that this title is gone, as the lobby field may then hold something else.
  EXPECT_NE(lobby->fields.at(0), "연말 이벤트 안내");
  const Json notices = admin({"--json", "notices"}).json();
  // Needed before the loop: on a const Json, operator[] requires the key to exist.
  ASSERT_TRUE(notices.contains("notices"));
  for (const auto& n : notices["notices"]) EXPECT_NE(n["id"], notice);
}

}  // namespace
}  // namespace gostop::server::testing
