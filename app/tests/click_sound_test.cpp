// A click on a button of a scene plays the button's click sound once on the effects channel, and
// nothing while the effects are switched off.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "app/screen_services.h"
#include "app/sound/sound_settings.h"
#include "platform/audio/recording_audio_device.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/button.h"

namespace gostop::app {
namespace {

// Runs a real context inside a runtime with two registered scenes and starts in the lobby. Member
// order matters: the audio device and the context read the runtime's clock, and the context uses
// the audio device, so the runtime is declared first and destroyed last.
class ClickSound : public ::testing::Test {
 protected:
  ClickSound() {
    AppOptions options;
    options.settings_seed = 1;
    app = std::make_unique<AppContext>(audio, [this] { return runtime.game_clock().time(); }, options);
    app->attach(runtime);
    // Each scene gets its own screen services when it is loaded, which the last test relies on.
    for (const char* name : {"Lobby", "Login"}) {
      runtime.scenes().register_scene(name, [this](platform::Scene& scene) { add_screen_services(*app, scene); });
    }
    services = &enter("Lobby");
  }

  // Loads a scene, runs one frame and returns the services that are then current. A caller must
  // store the result in `services`, or later clicks go to the previous scene's dialog.
  ScreenServices& enter(const std::string& scene) {
    runtime.scenes().load_scene(scene);
    runtime.advance_frames(1);
    return *current_screen_services(runtime);
  }

  // The message dialog's button, which carries the screens' click sound, clicked on an open dialog.
  void click_the_message_button() {
    // Opened again for each click, because a click on the button closes the dialog.
    services->msg.EnablePOP(true, "확인해주세요", "OnExit");
    // Cleared after opening, so only calls caused by the click itself are on record.
    audio.clear_calls();
    ASSERT_TRUE(services->msg.btn_OK.click());
  }

  // The accepted plays since the last clear, as "1 Sound/button".
  std::vector<std::string> plays() const {
    std::vector<std::string> out;
    for (const platform::AudioCall& call : audio.plays()) out.push_back(std::to_string(call.channel) + " " + call.clip);
    return out;
  }

  platform::Runtime runtime{[](const std::string&) {}};
  platform::RecordingAudioDevice audio{[this] { return runtime.game_clock().time(); }};
  std::unique_ptr<AppContext> app;
  ScreenServices* services = nullptr;
};

TEST_F(ClickSound, AClickPlaysTheButtonsSoundOnceOnTheEffectsChannel) {
  ASSERT_EQ(services->msg.btn_OK.click_sound(), "Sound/button");
  click_the_message_button();
  EXPECT_EQ(plays(), std::vector<std::string>{"1 Sound/button"});
  EXPECT_FALSE(services->msg.is_open()) << "the button still did its work";
}

// Each case switches the sound off in a different way, expects silence, then restores everything
// and expects the sound again. The second half proves that the silence came from the switch and
// not from a broken setup.
TEST_F(ClickSound, NothingPlaysWhileTheEffectsAreOff) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
  } cases[] = {
      {"effect volume 0 in the settings",
       [this] {
         // Storing 0 alone changes nothing audible; apply_sound_settings carries it to channels 1
         // and 2, where play_clip refuses a volume of 0.
         app->config.setInt(CONFIGIDX::SOUND, 0);
         apply_sound_settings(app->sound, app->config);
       }},
      {"all sound muted", [this] { app->sound.mute(true); }},
      {"the effects channel muted", [this] { app->sound.mute(ScreenServices::kClickSoundChannel, true); }},
      {"a button without a click sound", [this] { services->msg.btn_OK.set_click_sound(""); }},
  };
  for (const Case& c : cases) {
    // Names the case in any failure message, since all cases share the same checks.
    SCOPED_TRACE(c.what);
    c.arrange();
    click_the_message_button();
    EXPECT_TRUE(plays().empty());
    // Back on: the next click is heard again.
    app->config.setInt(CONFIGIDX::SOUND, 100);
    apply_sound_settings(app->sound, app->config);
    // Covers both mute cases, because unmuting everything also clears the mute of a single
    // channel.
    app->sound.mute(false);
    services->msg.btn_OK.set_click_sound("Sound/button");
    click_the_message_button();
    EXPECT_EQ(plays(), std::vector<std::string>{"1 Sound/button"});
  }
}

TEST_F(ClickSound, AMissingClipPlaysNothingAndIsLookedForOnce) {
  // Must come before the first click, since the outcome of the first load is remembered.
  audio.all_clips_exist(false);
  click_the_message_button();
  click_the_message_button();
  EXPECT_TRUE(plays().empty());
  int loads = 0;
  // The helper clears the record before each click, so only the second click's calls are counted.
  // Zero loads means the failure was remembered from the first.
  for (const platform::AudioCall& call : audio.calls()) loads += call.kind == platform::AudioCall::Kind::load ? 1 : 0;
  EXPECT_EQ(loads, 0) << "asked on the first click only";
}

TEST_F(ClickSound, EachSceneClicksThroughItsOwnServices) {
  // Replaces the lobby's services, so the click goes through the dialog that belongs to the login
  // scene.
  services = &enter("Login");
  click_the_message_button();
  EXPECT_EQ(plays(), std::vector<std::string>{"1 Sound/button"});
}

}  // namespace
}  // namespace gostop::app
