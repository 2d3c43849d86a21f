// Against the real gostop-server and gostop-verify: a headless client registers, logs in, passes the
// identity verification and reaches the lobby, which shows the money and record the server holds.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "client/tests/client_fixture.h"
#include "client/tests/server_books.h"
#include "lobby/lobby_screen.h"
#include "lobby/options/option_dialog.h"
#include "testing/child_program.h"
#include "testing/port_in_line.h"
#include "testing/server_program.h"

namespace gostop::client::testing {
namespace {

// Starts the verification program and the game server anew for each test. Port 0 lets the system
// choose free ports, which are then read back from the running programs, so the order is fixed:
// the verification port has to be known before the server's --verify-url can be written, and the
// gateway port before a client's options can be made.
class EndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    verify = std::make_unique<gostop::testing::ChildProgram>(gostop::testing::our_program("gostop-verify"),
                                                             gostop::testing::ChildSetup{.args = {"--port", "0"}});
    // If the line does not come within 20 seconds or holds no usable port, the check below fails
    // and prints the last ten lines the program wrote.
    verify_port = gostop::testing::port_after(verify->wait_for_line("listening on ", 20), "listening on ");
    ASSERT_GT(verify_port, 0) << verify->tail(10);
    const fs::path config = dir.path / "server.json";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the server reads it. The lobby tests expect this sum: 1234567 is 123 times 10000 (만) plus
    // 4567, shown as "123만 4567냥".
    std::ofstream(config) << R"({"start_money": 1234567})";
    // Kept as a member so that a test can start a second server on the same database and settings.
    server_args = {"--port", "0", "--gateway-port", "0", "--db", (dir.path / "server.db").string(),
                   "--config", config.string(), "--hash-cost", "minimum", "--adult-check", "on",
                   "--verify-url", "http://127.0.0.1:" + std::to_string(verify_port), "--log-level", "warn"};
    server = std::make_unique<gostop::testing::ServerProgram>(server_args);
    gateway_port = server->gateway_port();
    ASSERT_GT(gateway_port, 0) << server->program().tail(10);
  }

  // The name picks a subfolder of the test's folder. Clients given the same name share saved
  // credentials, and other names start fresh.
  ClientOptions options(const std::string& data) const {
    ClientOptions o;
    o.headless = true;
    o.data_dir = dir.path / data;
    o.gateway = Endpoint{"127.0.0.1", gateway_port};
    o.verify = Endpoint{"127.0.0.1", verify_port};
    return o;
  }

  // Runs frames with short real pauses until `done` or the wall-clock limit.
  static bool pump(Client& c, const std::function<bool()>& done, double wall_seconds = 60) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wall_seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      if (done()) return true;
      // Client time advances by frames while the servers answer in real time, so the short sleep
      // gives them a chance to reply between frames.
      c.runtime().advance_frames(2);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // One last look, because the final frames may have met the condition just as the deadline
    // passed.
    return done();
  }

  // Members are destroyed in reverse order, so the server goes first, then the verification
  // program, and the folder with the database and settings last.
  TempFolder dir;
  std::vector<std::string> server_args;
  std::unique_ptr<gostop::testing::ChildProgram> verify;
  std::unique_ptr<gostop::testing::ServerProgram> server;
  int verify_port = 0;
  int gateway_port = 0;
};

TEST_F(EndToEnd, RegisterLogInVerifyAndSeeTheServersMoneyInTheLobby) {
  std::vector<std::string> reports;
  ClientSetup setup;
  setup.log_in_memory = true;
  // The callback keeps a reference to the list, which is declared before both clients and so
  // outlives them. It also serves the second client, since both are built from the same setup.
  setup.report = [&](const std::string& line) { reports.push_back(line); };
  ClientOptions o = options("first");
  o.id = "e2e-player";
  o.pwd = "secret-99";
  o.register_first = true;
  {
    Client c(o, setup);
    ASSERT_TRUE(pump(c, [&] { return c.scripted()->lobby_reported(); }));
    const lobby::LobbyManager& lobby = c.lobby().g_Instance->manager;
    EXPECT_EQ(lobby.Lb_Money.text(), "123만 4567냥");
    EXPECT_EQ(lobby.Lb_WinRate.text(), "0승 / 0패");
    EXPECT_EQ(lobby.Lb_UserLv.text(), "하수");
    EXPECT_EQ(lobby.Lb_UserID.text(), "e2e-player");
    EXPECT_EQ(c.app().globals.nGameMoney, 1234567);
    EXPECT_GT(c.app().globals.nUniqueID, 0);
    // The whole list is compared, so a missing, repeated or reordered step fails, not just a wrong
    // text.
    const std::vector<std::string> expected = {"registered", "verification requested", "verified", "reached the lobby",
                                               "lobby money 1234567 (123만 4567냥), record 0승 / 0패"};
    EXPECT_EQ(reports, expected);
    // The password must not appear in any line of the log, which is held in memory for this
    // search.
    for (const std::string& line : c.app().log.lines()) EXPECT_EQ(line.find("secret-99"), std::string::npos) << line;
  }
  // The next start logs in by itself with the saved credentials; the server remembers the verification.
  reports.clear();
  // No id or password is given here; the same data folder has to supply them. The first client has
  // left its scope by now, so the two do not use the folder at the same time.
  ClientOptions again = options("first");
  again.auto_login = true;
  Client c(again, setup);
  ASSERT_TRUE(pump(c, [&] { return c.scripted()->lobby_reported(); }));
  // With "reached the lobby" as the first report, neither a registration nor a new verification
  // came before it.
  EXPECT_EQ(reports.front(), "reached the lobby");
  EXPECT_EQ(c.lobby().g_Instance->manager.Lb_Money.text(), "123만 4567냥");
}

TEST_F(EndToEnd, AlarmConsentsAreStoredWithTheAccountAndSurviveARestart) {
  ClientSetup setup;
  setup.log_in_memory = true;
  ClientOptions o = options("consent");
  o.id = "consent-player";
  o.pwd = "secret-77";
  o.register_first = true;
  // Declared outside the client's scope because the account is looked up in the database after the
  // client is gone.
  std::int64_t id = 0;
  {
    Client c(o, setup);
    ASSERT_TRUE(pump(c, [&] { return c.scripted() && c.scripted()->lobby_reported(); }));
    id = c.app().globals.nUniqueID;
    // Counts over the whole log, each matching line adding 1. The number never starts again, so
    // the first save is awaited as 1 and the second as 2.
    auto stored = [&c] {
      std::size_t n = 0;
      for (const std::string& line : c.app().log.lines()) n += line == "Rec AlarmConsent stored";
      return n;
    };
    // The first-visit consent: everything on.
    lobby::LobbyScreen& lobby = *c.lobby().g_Instance;
    lobby.marketing.OnAllStart();
    ASSERT_TRUE(pump(c, [&] { return stored() == 1; }));
    // Then in the options the expiry-date alarms go off, and the dialog closes.
    lobby.manager.OnOption();
    // The reference stays within the client's scope. The dialog is operated through its own
    // buttons without frames in between; the frames that let the server answer are run by the pump
    // after the close.
    lobby::P_OPTION& options = *lobby.pages.find<lobby::P_OPTION>();
    options.btn_AlarmSetting.click();
    options.ETCList[1].btn_ETC->click();
    options.btn_Close.click();
    ASSERT_TRUE(pump(c, [&] { return stored() == 2; }));
  }
  ServerBooks books(dir.path / "server.db");
  // The text is read from the server's own database, not from the client's state. The second and
  // fourth numbers are 0 and the others 1, and the same text is expected after the restart.
  EXPECT_EQ(books.alarm_consent(id), std::optional<std::string>("1 0 1 0 1 1")) << books.error();
  // A restarted server keeps them.
  ASSERT_EQ(server->stop(SIGTERM), 0);
  // The assignment builds the new server before it destroys the old object. The stop above must
  // therefore have ended the old process first, or two servers would have the same database open.
  server = std::make_unique<gostop::testing::ServerProgram>(server_args);
  ASSERT_GT(server->gateway_port(), 0) << server->program().tail(10);
  EXPECT_EQ(books.alarm_consent(id), std::optional<std::string>("1 0 1 0 1 1")) << books.error();
}

// Covers the path from command line to output that the tests with a Client object leave out. The
// program prints its reports with the prefix "gostop: ", and the password given as an argument
// must not show up among them.
TEST_F(EndToEnd, TheProgramRegistersAndReachesTheLobbyHeadless) {
  const fs::path out = dir.path / "out.txt";
  const fs::path dump = dir.path / "ui.json";
  const std::string command = std::string(GOSTOP_BIN_DIR) + "/gostop --headless --seconds 20 --data-dir " +
                              (dir.path / "program").string() + " --gateway 127.0.0.1:" +
                              std::to_string(gateway_port) + " --verify 127.0.0.1:" + std::to_string(verify_port) +
                              " --id prog-player --pwd pw-5678 --register --dump-ui " + dump.string() + " > " +
                              out.string() + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("gostop: registered"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("gostop: lobby money 1234567"), std::string::npos) << text.str();
  EXPECT_EQ(text.str().find("pw-5678"), std::string::npos);
  std::ifstream ui(dump);
  std::stringstream ui_text;
  ui_text << ui.rdbuf();
  // The dump is searched as plain text, which is enough to show that the money reached a visible
  // label's text and not only the report.
  EXPECT_NE(ui_text.str().find("123만 4567냥"), std::string::npos);
}

}  // namespace
}  // namespace gostop::client::testing
