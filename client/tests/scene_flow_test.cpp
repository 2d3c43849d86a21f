// Scenes through "Loading" with its gauge, the fade layer, the warning overlay's timing, the back key
// in each scene and the connection-loss dialog.
#include <gtest/gtest.h>

#include "app/dialogs/connection_lost_notice.h"
#include "app/scenes/loading_scene_manager.h"
#include "client/tests/client_fixture.h"

namespace gostop::client::testing {
namespace {

using app::CONFIGIDX;

// Samples the gauge and the moving light once a frame during "Loading" and checks that neither
// goes back. The last sample must be exactly 1, which shows that the lobby waits for a full gauge.
TEST(SceneFlow, LoadingFillsTheGaugeToFullBeforeTheNextSceneActivates) {
  ClientFixture f;
  Client& c = f.start();
  c.advance(0.1);
  c.app().control.call_load_scene(Client::kLobby);
  std::vector<float> fills;
  std::vector<float> lights;
  int frames = 0;
  while (c.runtime().scenes().current_name() != Client::kLobby && frames < 200) {
    c.runtime().advance_frames(1);
    ++frames;
    // There may be no current scene during a change, and find_object() may give null outside
    // "Loading"; such frames add no sample.
    if (auto* loading = c.runtime().scenes().current() ? c.runtime().scenes().current()->find_object<app::LoadingSceneManager>() : nullptr) {
      fills.push_back(loading->spr_Gage.fill_amount());
      lights.push_back(loading->spr_Light.position().x);
    }
  }
  ASSERT_EQ(c.runtime().scenes().current_name(), Client::kLobby);
  ASSERT_GT(fills.size(), 10u);
  for (std::size_t i = 1; i < fills.size(); ++i) {
    EXPECT_GE(fills[i], fills[i - 1]) << i;
    EXPECT_GE(lights[i], lights[i - 1]) << i;
  }
  EXPECT_EQ(fills.back(), 1.0f);
  // A quarter of the way through, for example sample 10 of 40, the gauge must not be full yet, so
  // a jump straight to the end fails.
  EXPECT_LT(fills[fills.size() / 4], 1.0f);
  EXPECT_GT(lights.back(), app::LoadingSceneManager::kLightStartX);
  EXPECT_LE(lights.back(), app::LoadingSceneManager::kLightEndX);
  EXPECT_EQ(c.flow().nextScene(), Client::kLobby);
}

TEST(SceneFlow, AnUnknownNextSceneFallsBackToTheLoginScreen) {
  ClientFixture f;
  Client& c = f.start();
  c.advance(0.1);
  c.flow().LoadScene("Nowhere");
  c.advance(3);
  EXPECT_EQ(c.runtime().scenes().current_name(), Client::kLogin);
  // The client starts in Login as well, so the scene name alone would hold even if nothing had
  // been loaded. The log line proves the fallback.
  EXPECT_TRUE(c.app().log.contains("Loading: no scene named 'Nowhere'; going to Login"));
}

TEST(SceneFlow, FadeLayerStartsOpaqueFadesInAndFadeThenLoadLoadsInTheBackground) {
  ClientFixture f;
  Client& c = f.start();
  c.runtime().advance_frames(1);
  EXPECT_LT(c.fader().alpha(), 1.0f);
  EXPECT_GT(c.fader().alpha(), 0.9f);
  c.advance(2);
  EXPECT_EQ(c.fader().alpha(), 0.0f);
  EXPECT_FALSE(c.fader()._texFadeTexture.active_self());
  EXPECT_FALSE(c.fader().IsDoneLoadScene());
  // Direction 1 goes towards opaque and -1 back to clear. Half a second after the call the layer
  // is still darkening; 1.5 seconds after it the game scene is current and the layer clears again.
  c.fader().LoadLevel(Client::kGame, 1.0f);
  EXPECT_TRUE(c.fader().Fading());
  c.advance(0.5);
  EXPECT_EQ(c.fader().fade_dir(), 1);
  EXPECT_GT(c.fader().alpha(), 0.0f);
  c.advance(1.0);
  EXPECT_TRUE(c.fader().IsDoneLoadScene());
  EXPECT_EQ(c.runtime().scenes().current_name(), Client::kGame);
  EXPECT_EQ(c.fader().fade_dir(), -1);  // each scene load fades back in
}

// The times fit a full picture until 3 seconds and a fade that ends at 5: at 4.0 the alpha is 1 -
// (4 - 3) / 2 = 0.5. The automatic login must not go out before the overlay has finished.
TEST(SceneFlow, WarningShowsOnceFadesAfterItsTimeAndTheAutomaticLoginFollows) {
  ClientFixture f([](ClientSetup& s) { s.warning.desktop_build = false; });
  script_happy_server(f.peer);
  Client& c = f.start();
  // 0 means that automatic login is on: the request follows below without a click, and the
  // lost-connection test expects 1 once the tick is gone.
  c.app().config.setInt(CONFIGIDX::AUTO_LOGIN, 0);
  c.app().config.setInt(CONFIGIDX::FIRST_TOU, 1);
  c.app().config.setString(CONFIGIDX::LOGIN_ID, "alice");
  c.app().config.setString(CONFIGIDX::LOGIN_PWD, "pw1234");
  ASSERT_TRUE(f.pump([&] { return c.app().globals.m_MainPort != 0; }));
  auto& warning = f.login().warning;
  EXPECT_TRUE(warning.p_Waring.active_self());
  EXPECT_TRUE(warning.Tex_Img.active_self());
  EXPECT_TRUE(c.app().globals.bFirstWarning);
  // Steps to a point on the clock, not by a fixed amount, since pump() may already have used some
  // of the time. It must have ended before 2.95 for the difference to stay positive.
  c.runtime().advance(2.95 - c.runtime().real_clock().time());
  EXPECT_EQ(warning.Tex_Img.alpha(), 1.0f);
  c.runtime().advance(4.0 - c.runtime().real_clock().time());
  EXPECT_NEAR(warning.Tex_Img.alpha(), 0.5f, 0.03f);
  c.runtime().advance(4.9 - c.runtime().real_clock().time());
  EXPECT_FALSE(warning.finished());
  EXPECT_FALSE(c.app().log.contains("Req Main = 1000001"));
  c.runtime().advance(5.1 - c.runtime().real_clock().time());
  EXPECT_TRUE(warning.finished());
  EXPECT_FALSE(warning.Tex_Img.active_self());
  EXPECT_TRUE(c.app().log.contains("Req Main = 1000001"));
}

TEST(SceneFlow, TheReservedAccountSkipsTheWarningButTheLoginStillWaits) {
  ClientFixture f([](ClientSetup& s) {
    s.warning.desktop_build = false;
    s.warning.reserved_account = "tester";
  });
  script_happy_server(f.peer);
  Client& c = f.start();
  c.app().config.setInt(CONFIGIDX::AUTO_LOGIN, 0);
  c.app().config.setInt(CONFIGIDX::FIRST_TOU, 1);
  // Must equal reserved_account above, as this match is what hides the warning.
  c.app().config.setString(CONFIGIDX::LOGIN_ID, "tester");
  c.app().config.setString(CONFIGIDX::LOGIN_PWD, "pw1234");
  ASSERT_TRUE(f.pump([&] { return c.app().globals.m_MainPort != 0; }));
  EXPECT_FALSE(f.login().warning.p_Waring.active_self());
  EXPECT_FALSE(f.login().warning.Tex_Img.active_self());
  // The overlay is hidden from the start, yet the request still falls between 4.9 and 5.1 seconds,
  // as it does with the overlay shown.
  c.runtime().advance(4.9 - c.runtime().real_clock().time());
  EXPECT_FALSE(c.app().log.contains("Req Main = 1000001"));
  c.runtime().advance(5.1 - c.runtime().real_clock().time());
  EXPECT_TRUE(c.app().log.contains("Req Main = 1000001"));
}

TEST(SceneFlow, BackKeyInEachScene) {
  ClientFixture f;
  Client& c = f.start();
  c.app().config.setInt(CONFIGIDX::FIRST_MARKETING, 1);
  c.advance(0.2);
  // Login with a dialog open: the key closes it; with none: the app quits.
  f.screen().msg.EnablePOP(true, "안내", "OnExit");
  c.runtime().keys().tap(platform::Key::back);
  c.runtime().advance_frames(1);
  EXPECT_FALSE(f.screen().msg.is_open());
  EXPECT_FALSE(c.quitting());
  c.runtime().keys().tap(platform::Key::back);
  c.runtime().advance_frames(1);
  EXPECT_TRUE(c.quitting());

  struct Case {
    const char* scene;
    const char* question;
  };
  for (const Case& k : {Case{Client::kLobby, app::ScreenServices::kQuitGameQuestion},
                        Case{Client::kGame, app::ScreenServices::kLogOutQuestion}}) {
    // A new client for each row, because the one above is already quitting.
    ClientFixture g;
    Client& other = g.start();
    // Without this the marketing consent would open in the lobby, and the key would meet that
    // dialog first instead of asking the question.
    other.app().config.setInt(CONFIGIDX::FIRST_MARKETING, 1);
    other.advance(0.1);
    other.app().control.call_load_scene(k.scene);
    other.runtime().advance_frames(2);
    // In "Loading" the key does nothing: no dialog, no quitting, the load goes on.
    ASSERT_EQ(other.runtime().scenes().current_name(), Client::kLoading);
    other.runtime().keys().tap(platform::Key::back);
    other.advance(3);
    EXPECT_FALSE(other.quitting());
    ASSERT_EQ(other.runtime().scenes().current_name(), k.scene);
    g.screen().msg.EnablePOP(false);  // the connection-loss dialog of a client without a server
    other.runtime().keys().tap(platform::Key::back);
    other.runtime().advance_frames(1);
    EXPECT_TRUE(g.screen().choice.is_open()) << k.scene;
    EXPECT_EQ(g.screen().choice.lb_Msg.text(), k.question);
    EXPECT_FALSE(other.quitting());
  }
}

TEST(SceneFlow, LostConnectionInTheLobbyLeadsBackToLoginWithTheLogoutFlag) {
  ClientFixture f;
  script_happy_server(f.peer);
  Client& c = f.start();
  c.app().config.setInt(CONFIGIDX::FIRST_TOU, 1);
  c.app().config.setInt(CONFIGIDX::FIRST_MARKETING, 1);
  c.app().config.setInt(CONFIGIDX::AUTO_LOGIN, 0);
  ASSERT_TRUE(f.pump([&] { return c.app().globals.m_MainPort != 0; }));
  f.login().login.input_Id.set_text("alice");
  f.login().login.input_Pwd.set_text("pw1234");
  f.login().login.btn_Login.click();
  ASSERT_TRUE(f.pump_until_scene(Client::kLobby));
  // With no message open here, the one that appears later can only come from the dropped
  // connection.
  f.settle();
  EXPECT_FALSE(f.screen().msg.is_open());
  f.peer.drop_connection();
  ASSERT_TRUE(f.pump([&] { return f.screen().msg.is_open(); }));
  EXPECT_EQ(f.message(), app::kConnectionLost);
  EXPECT_EQ(f.screen().msg.action(), "OnGoLogin");
  f.screen().msg.btn_OK.click();
  ASSERT_TRUE(f.pump_until_scene(Client::kLogin));
  // Going back this way counts as a logout: the ID stays filled in, the password is emptied and
  // automatic login changes from 0 to 1, so the client does not log straight in again.
  EXPECT_TRUE(c.protocol().bLogout);
  EXPECT_EQ(f.login().login.input_Id.text(), "alice");
  EXPECT_EQ(f.login().login.input_Pwd.text(), "");
  EXPECT_EQ(c.app().config.getInt(CONFIGIDX::AUTO_LOGIN), 1);
  EXPECT_FALSE(f.login().login.sp_Check.active_self());
  // The gateway is not asked again: the main server's address survived.
  f.settle();
  EXPECT_EQ(f.peer.count("001000"), 1u);
}

}  // namespace
}  // namespace gostop::client::testing
