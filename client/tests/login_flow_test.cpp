// The login screen against a scripted gateway and main server: the gateway request, the warning's
// timing and the automatic login, every login answer, the adult check, the test switch, keys and
// malformed answers.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "account/login/login_texts.h"
#include "app/dialogs/connection_lost_notice.h"
#include "client/tests/client_fixture.h"

namespace gostop::client::testing {
namespace {

using app::CONFIGIDX;

// The whole file as bytes; a file that cannot be opened gives an empty string.
std::string file_text(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Types the credentials and presses login (terms already accepted).
void press_login(ClientFixture& f, const std::string& id = "alice", const std::string& pwd = "pw1234") {
  f.login().login.input_Id.set_text(id);
  f.login().login.input_Pwd.set_text(pwd);
  f.login().login.btn_Login.click();
}

// Follows the first exchange after start-up: one request to the gateway, whose answer names the
// main server, after which the client hangs up.
TEST(LoginFlow, GatewayIsAskedOnceAndItsAnswerNamesTheMainServer) {
  ClientFixture f;
  script_happy_server(f.peer);
  f.start();
  ASSERT_TRUE(f.pump_until_sent("001000"));
  ASSERT_TRUE(f.pump([&] { return f.client->app().globals.m_MainPort == f.peer.port(); }));
  const SeenRequest getip = f.peer.requests().front();
  EXPECT_EQ(getip.flag, '0');
  EXPECT_EQ(getip.text, "2001|");
  // The code and flag are plain bytes, the text two bytes a character with the low byte first: 5
  // characters, 10 bytes. The length is given because of the zeros inside, and the literals are
  // split because "\0" followed by a digit would read as one longer octal escape.
  EXPECT_EQ(getip.frame, std::string("0010000") + std::string("2\0" "0\0" "0\0" "1\0" "|\0", 10));
  EXPECT_EQ(f.client->app().globals.m_MainIP, "127.0.0.1");
  // The gateway connection is closed by the client; the login opens its own.
  EXPECT_TRUE(f.pump([&] { return !f.client->socket().IsConnected(); }));
  EXPECT_EQ(f.login().login.lb_Version.text(), "Server - 108\nClient - 20210126");
}

TEST(LoginFlow, AutomaticLoginWaitsForTheWarningAndSendsTheLoginFields) {
  ClientFixture f([](ClientSetup& s) {
    s.device.phone = true;
    s.device.device_id = "dev-1";
    s.device.phone_number = "+821012345678";
    s.device.account_email = "alice@example.com";
  });
  script_happy_server(f.peer);
  Client& c = f.start();
  // For this setting 0 means that automatic login is on and 1 that it is off.
  c.app().config.setInt(CONFIGIDX::AUTO_LOGIN, 0);
  c.app().config.setInt(CONFIGIDX::FIRST_TOU, 1);
  // The stored credentials fill the input fields, as the checks below confirm, and are what the
  // automatic login sends.
  c.app().config.setString(CONFIGIDX::LOGIN_ID, "alice");
  c.app().config.setString(CONFIGIDX::LOGIN_PWD, "pw1234");
  ASSERT_TRUE(f.pump_until_sent("001000"));
  // The gateway's answer is read before the warning ends (on a busy machine it can take a few frames).
  ASSERT_TRUE(f.pump([&] { return c.app().globals.m_MainPort == f.peer.port(); }));
  EXPECT_EQ(f.login().login.input_Pwd.text(), "pw1234");
  EXPECT_TRUE(f.login().login.sp_Check.active_self());
  // The warning stays 3 s and fades for 2 s; only then does the login start.
  c.runtime().advance(4.9 - c.runtime().real_clock().time());
  // The log line holds the request code 100000 followed by its flag 1.
  EXPECT_FALSE(c.app().log.contains("Req Main = 1000001"));
  c.runtime().advance(5.1 - c.runtime().real_clock().time());
  EXPECT_TRUE(c.app().log.contains("Req Main = 1000001"));
  ASSERT_TRUE(f.pump_until_sent("100000"));
  // Index 0 is the gateway request, index 1 the login and index 2 the adult check.
  const SeenRequest login = f.peer.requests().at(1);
  EXPECT_EQ(login.flag, '1');
  // The fields in order: phone number, device id, login id, password, the client's version 108,
  // account e-mail.
  EXPECT_EQ(login.text, "+821012345678|dev-1|alice|pw1234|108|alice@example.com|");
  ASSERT_TRUE(f.pump_until_sent("100100"));
  EXPECT_EQ(f.peer.requests().at(2).text, "77|");
  EXPECT_EQ(c.app().globals.nUniqueID, 77);
  EXPECT_TRUE(f.pump_until_scene(Client::kLobby));
}

// Runs each login result in a client of its own and checks the message, the action behind its
// button and whether the connection stays open. What must hold for all of them is checked without
// regard to the case.
TEST(LoginFlow, EveryLoginAnswer) {
  struct Case {
    std::uint8_t result;
    std::string fields;
    std::string message;
    std::string action;
    // Whether the client keeps the connection to the main server after this answer.
    bool connected_after;
  };
  // Result 8 carries the seconds to wait: an empty field leaves that sentence out, 5 is told in
  // seconds, and 61 is rounded up to 2 minutes. 42 stands for a result the client does not know,
  // which shows nothing.
  const Case cases[] = {
      {1, "109|", "버전이 일치하지 않습니다.\n현재 버전 : 109", "OnDownload", true},
      {2, "", "아이디가 존재하지 않습니다.", "OnExit", false},
      {3, "", "비밀번호가 일치하지 않습니다.", "OnExit", false},
      {4, "W-1|010-1|", "중복접속상태입니다.\n\n지갑주소 : W-1\n\n휴대폰번호 : 010-1", "OnExit", true},
      {5, "", "중복접속상태입니다.(M)", "OnExit", false},
      {6, "", "접속자가 많아 잠시후에 다시 접속해주세요.", "OnExit", false},
      {7, "", "아직 이전 게임결과 처리중입니다.\n잠시후에 다시 접속해주세요.", "OnExit", false},
      {8, "|", "로그인 시도가 너무 많습니다.\n잠시 후 다시 시도해 주세요.", "OnExit", false},
      {8, "5|",
       "로그인 시도가 너무 많습니다.\n잠시 후 다시 시도해 주세요.\n"
       "약 5초 후에 다시 시도할 수 있습니다.",
       "OnExit", false},
      {8, "61|",
       "로그인 시도가 너무 많습니다.\n잠시 후 다시 시도해 주세요.\n"
       "약 2분 후에 다시 시도할 수 있습니다.",
       "OnExit", false},
      {250, "", "통신이 원활하지 않아 잠시후에 다시 시도해주세요.(DB)", "OnExit", true},
      {42, "", "", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.result));
    ClientFixture f;
    script_happy_server(f.peer);
    // Replaces the login answer of the happy script.
    f.peer.reply("100000", c.result, c.fields);
    Client& client = f.start();
    client.app().config.setInt(CONFIGIDX::FIRST_TOU, 1);
    // Waits for the gateway connection to be gone as well, so that IsConnected() below speaks of
    // the main server.
    ASSERT_TRUE(f.pump([&] { return client.app().globals.m_MainPort != 0 && !client.socket().IsConnected(); }));
    press_login(f);
    // The button is off while a login is under way, which keeps a second press from sending
    // another; every answer, the unknown one included, must turn it on again.
    EXPECT_FALSE(f.login().login.btn_Login.enabled());
    ASSERT_TRUE(f.pump([&] { return client.app().log.contains("Rec = 100000"); }));
    f.settle();
    EXPECT_EQ(f.message(), c.message);
    if (!c.action.empty()) {
      EXPECT_EQ(f.screen().msg.action(), c.action);
    }
    EXPECT_EQ(client.socket().IsConnected(), c.connected_after);
    EXPECT_TRUE(f.login().login.btn_Login.enabled());
    EXPECT_FALSE(f.screen().loading.IsLoadingActive());
    // The adult check follows only a login that was accepted.
    EXPECT_EQ(f.peer.count("100100"), 0u);
    // A rejected login still saved what was typed; the password only in the credential store.
    EXPECT_EQ(client.app().config.getString(CONFIGIDX::LOGIN_ID), "alice");
    EXPECT_EQ(file_text(f.dir.path / "data" / "settings.json").find("pw1234"), std::string::npos);
    // Finding the password here shows that it was saved, so its absence from the settings file
    // above is not due to nothing having been written.
    EXPECT_NE(file_text(f.dir.path / "data" / "credentials.json").find("pw1234"), std::string::npos);
    // The log must not hold the password in any line, the request lines included.
    for (const std::string& line : client.app().log.lines()) EXPECT_EQ(line.find("pw1234"), std::string::npos) << line;
  }
}

TEST(LoginFlow, DownloadActionOpensTheStorePage) {
  ClientFixture f;
  script_happy_server(f.peer);
  f.peer.reply("100000", 1, "109|");
  Client& client = f.start();
  client.app().config.setInt(CONFIGIDX::FIRST_TOU, 1);
  ASSERT_TRUE(f.pump([&] { return client.app().globals.m_MainPort != 0; }));
  press_login(f);
  ASSERT_TRUE(f.pump([&] { return f.screen().msg.is_open(); }));
  // Result 1 gives the OK button the action "OnDownload", which opens the store page instead of
  // leaving.
  f.screen().msg.btn_OK.click();
  // The test device records the addresses it is asked to open.
  ASSERT_EQ(client.device().opened_urls().size(), 1u);
  EXPECT_EQ(client.device().opened_urls()[0], client.account().settings.store_page);
}

TEST(LoginFlow, EmptyFieldsTheSeparatorAndTheTermsGate) {
  ClientFixture f;
  script_happy_server(f.peer);
  Client& client = f.start();
  // With the server known, whatever holds the login back below is the screen's own checks.
  ASSERT_TRUE(f.pump([&] { return client.app().globals.m_MainPort != 0; }));
  // The id is checked before the password, and each missing field has its own message.
  press_login(f, "", "x");
  EXPECT_EQ(f.message(), account::texts::kEnterId);
  f.screen().msg.btn_OK.click();
  press_login(f, "alice", "");
  EXPECT_EQ(f.message(), account::texts::kEnterPassword);
  f.screen().msg.btn_OK.click();
  // First login: the terms come first; agreeing stores the mark and logs in at once.
  press_login(f);
  EXPECT_TRUE(f.login().terms.is_open());
  // The press alone sent nothing; the request waits for the agreement.
  EXPECT_EQ(f.peer.count("100000"), 0u);
  f.login().terms.btn_Agree.click();
  EXPECT_EQ(client.app().config.getInt(CONFIGIDX::FIRST_TOU), 1);
  // No second press is needed: agreeing carries on with the login that was held back.
  EXPECT_TRUE(f.pump_until_sent("100000"));
  // A "|" in the password would shift the fields: refused with a message, nothing sent or saved.
  ClientFixture g;
  // A second client and server, so that the login sent above does not enter the count below.
  script_happy_server(g.peer);
  Client& other = g.start();
  other.app().config.setInt(CONFIGIDX::FIRST_TOU, 1);
  ASSERT_TRUE(g.pump([&] { return other.app().globals.m_MainPort != 0; }));
  press_login(g, "bob", "a|b");
  EXPECT_EQ(g.message(), account::texts::kSeparatorInText);
  // The text is refused before anything is saved, unlike a login that the server rejects, which
  // keeps what was typed.
  EXPECT_EQ(other.app().config.getString(CONFIGIDX::LOGIN_ID), "");
  g.settle();
  EXPECT_EQ(g.peer.count("100000"), 0u);
}

TEST(LoginFlow, AdultCheckNotAcceptedOffersTheVerificationDialog) {
  ClientFixture f;
  script_happy_server(f.peer);
  // Result 1 to the adult check, after a login that was accepted.
  f.peer.reply("100100", 1, "");
  Client& client = f.start();
  client.app().config.setInt(CONFIGIDX::FIRST_TOU, 1);
  ASSERT_TRUE(f.pump([&] { return client.app().globals.m_MainPort != 0; }));
  press_login(f);
  ASSERT_TRUE(f.pump([&] { return f.login().adult.is_open(); }));
  // The player stays on the login screen, with the dialog open, the button usable and no message
  // box over it.
  EXPECT_EQ(client.runtime().scenes().current_name(), Client::kLogin);
  EXPECT_TRUE(f.login().login.btn_Login.enabled());
  EXPECT_FALSE(f.screen().msg.is_open());
}

TEST(LoginFlow, LateLoginAnswersInTheLobbyShowNothing) {
  ClientFixture f;
  script_happy_server(f.peer);
  Client& client = f.start();
  client.app().config.setInt(CONFIGIDX::FIRST_TOU, 1);
  client.app().config.setInt(CONFIGIDX::FIRST_MARKETING, 1);
  ASSERT_TRUE(f.pump([&] { return client.app().globals.m_MainPort != 0; }));
  press_login(f);
  ASSERT_TRUE(f.pump_until_scene(Client::kLobby));
  f.settle();
  // Clears whatever the lobby has opened, so that the message read at the end comes from the
  // pushed answers.
  f.screen().msg.EnablePOP(false);
  // On the login screen this result would show the double-login message with its two fields.
  f.peer.push(reply_frame("100000", 4, "W|P|"));
  // Result 7 closes the connection, and that is what ends the wait below.
  f.peer.push(reply_frame("100000", 7));
  ASSERT_TRUE(f.pump([&] { return client.app().log.lines().size() > 0 && !client.socket().IsConnected(); }));
  f.settle();
  // Result 7 disconnected; what shows is the connection-loss dialog, not the login answer's texts.
  EXPECT_EQ(f.message(), app::kConnectionLost);
}

TEST(LoginFlow, TenTapsOnTheHiddenSwitchAskForTheTestGate) {
  ClientFixture f;
  script_happy_server(f.peer);
  Client& client = f.start();
  // The gateway exchange must be over, so that the request counted below can come only from the
  // taps.
  ASSERT_TRUE(f.pump([&] { return client.app().globals.m_MainPort != 0 && !client.socket().IsConnected(); }));
  for (int i = 0; i < 9; ++i) f.login().login.btn_TestServer.click();
  f.settle();
  // Nine taps are one short: the single request is the one from start-up.
  EXPECT_EQ(f.peer.count("001000"), 1u);
  f.login().login.btn_TestServer.click();
  ASSERT_TRUE(f.pump([&] { return f.peer.count("001000") == 2; }));
  // The gateway is asked for 2101 where the start-up request asks for 2001.
  EXPECT_EQ(f.peer.requests().back().text, "2101|");
  EXPECT_EQ(client.app().globals.m_MainGateWay, 2101);
  // The counter starts again, so another ten taps would be needed for the next request.
  EXPECT_EQ(f.login().login.nDevelopCount, 0);
}

TEST(LoginFlow, GatewayAnswersOtherThanSuccess) {
  struct Case {
    std::uint8_t result;
    std::string message;
    std::string action;
  };
  // A missing server quits the program through "OnQuit", a database failure uses "OnExit", and 9,
  // a result the client does not know, shows nothing.
  for (const Case& c : {Case{1, "서버를 찾을 수 없습니다.", "OnQuit"},
                        Case{250, "통신이 원활하지 않아 잠시후에 다시 시도해주세요.(DB)", "OnExit"}, Case{9, "", ""}}) {
    ClientFixture f;
    f.peer.reply("001000", c.result);
    Client& client = f.start();
    ASSERT_TRUE(f.pump([&] { return client.app().log.contains("Rec = 001000"); }));
    // Gives a message a few frames to appear, or for result 9 to stay away.
    f.settle(3);
    EXPECT_EQ(f.message(), c.message);
    if (!c.action.empty()) {
      EXPECT_EQ(f.screen().msg.action(), c.action);
    }
    // A failed answer leaves the main server unset, so a later login press has to ask the gateway
    // again.
    EXPECT_EQ(client.app().globals.m_MainIP, "");
  }
}

TEST(LoginFlow, AnUnreachableGatewayLeavesTheScreenQuiet) {
  ClientFixture f;
  ClientOptions o = f.options();
  o.gateway = Endpoint{"127.0.0.1", 1};  // nothing listens on port 1
  // Built directly and not through f.start(), because the gateway address in the options has been
  // changed.
  f.client = std::make_unique<Client>(o, f.setup);
  f.settle(5);
  // The failed attempt at start-up must neither leave the waiting overlay up nor open a message:
  // the player has not asked for anything yet.
  EXPECT_FALSE(f.screen().loading.IsLoadingActive());
  EXPECT_FALSE(f.screen().msg.is_open());
}

// Pressing login when the gateway (or the main server it named) does not answer tells the player so,
// instead of leaving the screen as if nothing had been pressed.
TEST(LoginFlow, ALoginPressedWhileTheServerCannotBeReachedSaysSo) {
  struct Case {
    const char* what;
    bool gateway_reachable;
  };
  // The two places where the way to the login can break: at the gateway, or at the main server it
  // names.
  for (const Case c : {Case{"no gateway", false}, Case{"gateway names a main server that is down", true}}) {
    SCOPED_TRACE(c.what);
    ClientFixture f;
    f.peer.reply("001000", 0, "2001|127.0.0.1|1|");  // port 1: nothing listens there
    ClientOptions o = f.options();
    if (!c.gateway_reachable) o.gateway = Endpoint{"127.0.0.1", 1};
    f.client = std::make_unique<Client>(o, f.setup);
    f.client->app().config.setInt(CONFIGIDX::FIRST_TOU, 1);
    // Only a gateway that answers sets the port, so the other case has nothing to wait for.
    if (c.gateway_reachable) {
      ASSERT_TRUE(f.pump([&] { return f.client->app().globals.m_MainPort == 1; }));
    }
    f.settle(5);
    // Silent until the press, so the message that follows is the answer to it.
    EXPECT_FALSE(f.screen().msg.is_open());
    press_login(f);
    ASSERT_TRUE(f.pump([&] { return f.screen().msg.is_open(); }));
    EXPECT_EQ(f.message(), account::texts::kServerUnreachable);
    EXPECT_EQ(f.screen().msg.action(), "OnExit");
    EXPECT_FALSE(f.screen().loading.IsLoadingActive());
    // The player can try again without restarting.
    EXPECT_TRUE(f.login().login.btn_Login.enabled());
  }
}

// A gateway that did not answer when the screen opened is asked again by the login press, and the
// login goes out as soon as it names the main server: the player presses once.
TEST(LoginFlow, ALoginPressedBeforeTheGatewayAnsweredAsksItAgainAndLogsIn) {
  ClientFixture f;
  // The handler returns no frames: the request arrives and is counted but gets no answer.
  f.peer.on("001000", [](const SeenRequest&) { return std::vector<std::string>{}; });  // silent at first
  f.peer.reply("100000", 0, "77|");
  f.peer.reply("100100", 0, "1|");
  Client& c = f.start();
  c.app().config.setInt(CONFIGIDX::FIRST_TOU, 1);
  ASSERT_TRUE(f.pump_until_sent("001000"));
  f.settle(5);
  // Confirms that the press below starts without a known main server.
  EXPECT_EQ(c.app().globals.m_MainIP, "");
  // Replaces the silent handler, so the next request gets the address of this same scripted peer.
  f.peer.reply("001000", 0, "2001|127.0.0.1|" + std::to_string(f.peer.port()) + "|");
  press_login(f);
  ASSERT_TRUE(f.pump_until_sent("100000"));
  // One gateway request from start-up and one from the press, yet a single login: the press is
  // remembered while the gateway is asked.
  EXPECT_EQ(f.peer.count("001000"), 2u);
  EXPECT_EQ(f.peer.count("100000"), 1u);
  EXPECT_FALSE(f.screen().msg.is_open());
}

TEST(LoginFlow, MalformedAnswersAreDroppedAndTheNextOneIsRead) {
  ClientFixture f;
  script_happy_server(f.peer);
  // One login request is answered with four frames in a row, three unusable and one good, so the
  // client must find the start of each frame after a bad one.
  f.peer.on("100000", [](const SeenRequest&) {
    return std::vector<std::string>{
        "1000001" + std::string("\x01\x02garbage-not-deflate") + "<End>",  // a broken DEFLATE stream
        reply_frame("100000", 0, "not-a-number|"),                          // an id that does not parse
        reply_frame("100000", 0, "99999999999|"),                           // outside 32 bits
        reply_frame("100000", 3),                                           // and then a good answer
    };
  });
  Client& client = f.start();
  client.app().config.setInt(CONFIGIDX::FIRST_TOU, 1);
  ASSERT_TRUE(f.pump([&] { return client.app().globals.m_MainPort != 0; }));
  press_login(f);
  // The first three frames open no dialog, so the one awaited here comes from the fourth, result
  // 3.
  ASSERT_TRUE(f.pump([&] { return f.screen().msg.is_open(); }));
  EXPECT_EQ(f.message(), account::texts::kWrongPassword);
  // Neither bad id was stored, not even in part; 99999999999 is larger than a 32-bit number can
  // hold.
  EXPECT_EQ(client.app().globals.nUniqueID, 0);
  EXPECT_EQ(f.peer.count("100100"), 0u);
  EXPECT_TRUE(f.login().login.btn_Login.enabled());
}

TEST(LoginFlow, AutomaticLoginBoxAndTabEnterKeys) {
  ClientFixture f;
  script_happy_server(f.peer);
  Client& client = f.start();
  client.app().config.setInt(CONFIGIDX::FIRST_TOU, 1);
  ASSERT_TRUE(f.pump([&] { return client.app().globals.m_MainPort != 0; }));
  {
    auto& login = f.login().login;
    EXPECT_FALSE(login.sp_Check.active_self());
    login.btn_AutoLogin.click();
    // The stored value runs against the check mark: 0 with the mark shown, 1 without it.
    EXPECT_EQ(client.app().config.getInt(CONFIGIDX::AUTO_LOGIN), 0);
    EXPECT_TRUE(login.sp_Check.active_self());
    login.btn_AutoLogin.click();
    EXPECT_EQ(client.app().config.getInt(CONFIGIDX::AUTO_LOGIN), 1);
    EXPECT_FALSE(login.sp_Check.active_self());
    login.input_Id.set_text("alice");
    login.input_Pwd.set_text("pw1234");
    login.input_Id.set_focus(true);
    // Tab moves between the two fields and, from the password, back to the id. Each key is
    // followed by a settle, so that it is handled before the focus is read.
    client.runtime().keys().tap(platform::Key::tab);
    f.settle(1);
    EXPECT_TRUE(login.input_Pwd.focused());
    EXPECT_FALSE(login.input_Id.focused());
    client.runtime().keys().tap(platform::Key::tab);
    f.settle(1);
    EXPECT_TRUE(login.input_Id.focused());
    // Enter in the id field only moves on to the password; Enter in the password field logs in.
    client.runtime().keys().tap(platform::Key::enter);
    f.settle(1);
    EXPECT_TRUE(login.input_Pwd.focused());
    client.runtime().keys().tap(platform::Key::enter);
  }
  // Only the last Enter can have caused this request, as the login button was not clicked.
  EXPECT_TRUE(f.pump_until_sent("100000"));
}

TEST(LoginFlow, PasswordRecoveryLinkOpensTheSitePage) {
  // The site address ends in "/", and the page's path is joined to it with a single slash.
  ClientFixture f([](ClientSetup& s) { s.account.web_site = "https://play.example.org/"; });
  script_happy_server(f.peer);
  Client& client = f.start();
  // No wait for the gateway's answer: the link works without a main server.
  f.settle(2);
  f.login().login.btn_FindPwd.click();
  ASSERT_EQ(client.device().opened_urls().size(), 1u);
  EXPECT_EQ(client.device().opened_urls()[0], "https://play.example.org/find/password");
}

}  // namespace
}  // namespace gostop::client::testing
