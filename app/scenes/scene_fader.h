// The long-lived fade layer drawn over the whole screen, and the fade-then-load operation.
#pragma once

#include <memory>
#include <string>

#include "platform/runtime/routine_scheduler.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_load.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite.h"

namespace gostop::app {

// cSceneManager: a black full-screen sprite in front of everything whose alpha moves by
// `_fFadeSpeed` x `_nFadeDir` x the fixed step each frame, kept within 0..1. It starts opaque and
// fading towards transparent, so the first scene fades in; each scene load turns it towards
// transparent again. `LoadLevel` fades to opaque, then loads a scene in the background.
class cSceneManager {
 public:
  static constexpr float kFixedStep = 0.02f;
  static constexpr float kDefaultFadeSpeed = 0.8f;
  static constexpr int kPanelDepth = 1000;  // above every dialog

  // Builds "FadeLayer/_texFadeTexture" under the runtime's persistent ui and runs every frame.
  explicit cSceneManager(platform::Runtime& runtime, float fade_speed = kDefaultFadeSpeed);
  cSceneManager(const cSceneManager&) = delete;
  cSceneManager& operator=(const cSceneManager&) = delete;

  void LoadLevel(const std::string& aLevelName, float fFadeSpeed);
  void LoadLevel(int aLevelIndex, float fFadeSpeed);
  // Whether the last background load has finished (false if none was started).
  bool IsDoneLoadScene() const { return _IsDone && _IsDone->is_done(); }
  bool Fading() const { return m_Fading; }
  float BeginFade(int drection, float fFadeSpeed);
  // A scene has loaded: fade back in.
  void OnLevelWasLoaded() { _nFadeDir = -1; }

  // One drawing pass.
  void draw();

  float alpha() const { return _fAlpha; }
  int fade_dir() const { return _nFadeDir; }
  float fade_speed() const { return _fFadeSpeed; }
  const std::string& level_name() const { return _LevelName; }
  int level_index() const { return _LevelIndex; }

  platform::Panel& layer;
  platform::Sprite& _texFadeTexture;

 private:
  platform::Routine FadeThenLoad();

  platform::Runtime& runtime_;
  float _fFadeSpeed;
  int _nDrawDepth = -1000;
  float _fAlpha = 1;
  int _nFadeDir = -1;
  std::string _LevelName;
  int _LevelIndex = 0;
  bool m_Fading = false;
  std::shared_ptr<platform::SceneLoad> _IsDone;
  platform::RoutineOwner routines_;
  platform::UpdateHooks::Registration hook_;
};

}  // namespace gostop::app
