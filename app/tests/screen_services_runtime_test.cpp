/*
 * Runs the screen services inside a platform runtime, where frames, keys and the game clock drive
 * them instead of direct calls to update. The fixture attaches the app to the runtime and
 * registers two scenes, each of which adds its own services when it is loaded. A test first calls
 * enter() and then advances the runtime, and key presses, overlay timeouts and booked sounds take
 * effect during those frames.
 */
#include <gtest/gtest.h>

#include "app/app_context.h"
#include "app/screen_services.h"
#include "platform/audio/recording_audio_device.h"
#include "platform/runtime/runtime.h"

namespace gostop::app {
namespace {

// A client's app frame on a runtime stepped by hand: the scene's services run every frame from the
// runtime's game clock and keys.
class RuntimeFixture : public ::testing::Test {
 protected:
  RuntimeFixture() {
    AppOptions options;
    options.settings_seed = 1;
    app = std::make_unique<AppContext>(audio, [this] { return runtime.game_clock().time(); }, options);
    app->attach(runtime);
    for (const char* name : {"Login", "Lobby"}) {
      runtime.scenes().register_scene(name, [this](platform::Scene& scene) { add_screen_services(*app, scene); });
    }
  }

  // Loads the scene and runs one frame before asking for its services. Use the result only until
  // the next scene is entered, when the old one's nodes leave the tree.
  ScreenServices& enter(const std::string& scene) {
    runtime.scenes().load_scene(scene);
    runtime.advance_frames(1);
    auto* services = current_screen_services(runtime);
    EXPECT_NE(services, nullptr);
    return *services;
  }

  // Declared first so that it is destroyed last: the audio device and the app both read its clock.
  platform::Runtime runtime{[](const std::string&) {}};
  platform::RecordingAudioDevice audio{[this] { return runtime.game_clock().time(); }};
  std::unique_ptr<AppContext> app;
};

TEST_F(RuntimeFixture, TheBackKeyReachesTheCurrentScenesServices) {
  EXPECT_EQ(current_screen_services(runtime), nullptr);
  ScreenServices& lobby = enter("Lobby");
  EXPECT_NE(runtime.ui_root().find_path("Lobby/P_ChoiceMsg/p_Pop/btn_OK"), nullptr);
  runtime.keys().tap(platform::Key::back);
  runtime.advance_frames(1);
  EXPECT_TRUE(lobby.choice.is_open());
  EXPECT_EQ(lobby.choice.action(), "OnQuitGame");
  // The same key now finds a dialog open, so it closes the question instead of asking again.
  runtime.keys().tap(platform::Key::back);
  runtime.advance_frames(1);
  EXPECT_FALSE(lobby.choice.is_open());
}

TEST_F(RuntimeFixture, EachSceneGetsAFreshSet) {
  ScreenServices& lobby = enter("Lobby");
  lobby.msg.EnablePOP(true, "x", "OnExit");
  ScreenServices& login = enter("Login");
  EXPECT_FALSE(login.msg.is_open());
  EXPECT_TRUE(login.popups.lPanel().empty());
  EXPECT_EQ(runtime.ui_root().find("Lobby"), nullptr);
  int quits = 0;
  // The login scene ends the app without a question, so one press must reach this hook once.
  app->control.end_app = [&] { ++quits; };
  runtime.keys().tap(platform::Key::back);
  runtime.advance_frames(1);
  EXPECT_EQ(quits, 1);
}

TEST_F(RuntimeFixture, TheOverlayTimesOutOnTheGameClock) {
  ScreenServices& lobby = enter("Lobby");
  lobby.loading.EnableShow(PANEL_Loading::LOADING_TYPE::ONLY_CIRCLE, true, "");
  // 14.8 seconds stay under the overlay's limit of fifteen; the next 0.5 bring the total to 15.3.
  runtime.advance(14.8);
  EXPECT_TRUE(lobby.loading.IsLoadingActive());
  runtime.advance(0.5);
  EXPECT_FALSE(lobby.loading.IsLoadingActive());
}

TEST_F(RuntimeFixture, BookedSoundsPlayFromTheFrameStep) {
  enter("Lobby");
  // True means the sound was accepted, not that it has played: it is booked 0.5 seconds ahead, so
  // nothing is heard at 0.45 and one clip has played by 0.55.
  EXPECT_TRUE(app->sound.play(1, SOUNDIDX::NS_POPUP, 0.5f, false, -1));
  runtime.advance(0.45);
  EXPECT_TRUE(audio.plays().empty());
  runtime.advance(0.1);
  ASSERT_EQ(audio.plays().size(), 1u);
  EXPECT_EQ(audio.plays()[0].clip, "Sound/popup");
}

}  // namespace
}  // namespace gostop::app
