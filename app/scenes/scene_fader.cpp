/*
 * Fades the screen by two cooperating parts that share `_nFadeDir` and `_fFadeSpeed`. The
 * per-frame hook calls `draw()`, which moves the alpha by whatever those fields hold. `LoadLevel`
 * starts a routine that sets them, waits in real time and then starts the load, so it never
 * touches the alpha itself. The direction stays as set until `BeginFade`, `OnLevelWasLoaded` or
 * another `LoadLevel` changes it.
 */
#include "app/scenes/scene_fader.h"

#include <algorithm>
#include <iterator>

namespace gostop::app {

namespace {
platform::Panel& make_layer(platform::Runtime& runtime) {
  auto& panel = runtime.scenes().persistent_ui().add<platform::Panel>("FadeLayer");
  panel.set_depth(cSceneManager::kPanelDepth);
  return panel;
}
}  // namespace

cSceneManager::cSceneManager(platform::Runtime& runtime, float fade_speed)
    : layer(make_layer(runtime)),
      _texFadeTexture(layer.add<platform::Sprite>("_texFadeTexture")),
      runtime_(runtime),
      _fFadeSpeed(fade_speed),
      routines_(runtime.scheduler()) {
  _texFadeTexture.set_sprite_name("fade_black");
  _texFadeTexture.set_size(1280, 720);
  _texFadeTexture.set_colour({0, 0, 0, 1});
  _texFadeTexture.set_alpha(_fAlpha);
  // The hook captures `this`; `hook_` is the last member declared, so it is destroyed before the
  // state that `draw()` uses.
  hook_ = runtime.hooks().add(-300, [this] { draw(); });
}

void cSceneManager::draw() {
  // The step is per call, whatever the frame took: at speed 0.8 it is 0.8 x 0.02 = 0.016, so a
  // full fade needs 63 calls.
  _fAlpha = std::clamp(_fAlpha + _fFadeSpeed * static_cast<float>(_nFadeDir) * kFixedStep, 0.0f, 1.0f);
  _texFadeTexture.set_alpha(_fAlpha);
  _texFadeTexture.set_depth(_nDrawDepth);
  // The clamp makes the alpha reach exactly 0, which switches the sprite off; a later fade to
  // opaque switches it on again.
  _texFadeTexture.set_active(_fAlpha > 0);
}

// A `drection` of 1 darkens and -1 reveals; it takes effect at the next `draw()`.
float cSceneManager::BeginFade(int drection, float fFadeSpeed) {
  _nFadeDir = drection;
  _fFadeSpeed = fFadeSpeed;
  return fFadeSpeed;
}

void cSceneManager::LoadLevel(const std::string& aLevelName, float fFadeSpeed) {
  m_Fading = true;
  _LevelName = aLevelName;
  // A newer request replaces one that is still waiting; a load already started is not cancelled
  // here.
  routines_.stop_all();
  routines_.start([this, fFadeSpeed]() -> platform::Routine {
    _nFadeDir = 1;
    _fFadeSpeed = fFadeSpeed + 0.1f;
    // The same number serves as speed and as seconds: 0.8 gives a speed of 0.9 and a wait of 0.9
    // s.
    co_await platform::wait_realtime(fFadeSpeed + 0.1f);
    co_await FadeThenLoad();
  });
}

void cSceneManager::LoadLevel(int aLevelIndex, float fFadeSpeed) {
  _LevelIndex = aLevelIndex;
  // The empty name tells `FadeThenLoad` to use the index, which must be recorded before the
  // routine reads it.
  LoadLevel(std::string(), fFadeSpeed);
}

platform::Routine cSceneManager::FadeThenLoad() {
  std::string name = _LevelName;
  if (name.empty()) {
    // Scenes by index count in the order the client registers them: Login, Lobby, Game, Loading.
    static constexpr const char* kByIndex[] = {"Login", "Lobby", "Game", "Loading"};
    if (_LevelIndex < 0 || _LevelIndex >= static_cast<int>(std::size(kByIndex))) {
      runtime_.log("scene fader: no scene with index " + std::to_string(_LevelIndex));
      co_return;
    }
    name = kByIndex[_LevelIndex];
  }
  if (!runtime_.scenes().has_scene(name)) {
    runtime_.log("scene fader: no scene named '" + name + "'");
    co_return;
  }
  _IsDone = runtime_.scenes().load_scene_async(name);
}

}  // namespace gostop::app
