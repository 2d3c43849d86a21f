// The long-lived screen manager: render set-up at start and the interface scaling of each scene load.
#pragma once

#include "app/log/debug_log.h"
#include "app/scenes/screen_fit.h"
#include "platform/runtime/runtime.h"

namespace gostop::app {

// cScreenManager: fixes the render resolution (1280 x 720), the frame rate and never-sleep when it is
// created, and measures the screen at each scene load to pick the interface root's scaling. The
// backend reads `render()` and `root_scaling()`; the headless runtime only records them.
class cScreenManager {
 public:
  static constexpr int nUserScreenSetX = 1280;
  static constexpr int nUserScreenSetY = 720;

  cScreenManager(ScreenPlatform platform, DebugLog& log);

  // Measures `screen`; returns the scaling the new scene's interface root gets.
  UiRootScaling OnSceneLoaded(const platform::ScreenInfo& screen);
  void CalScreenRate(const platform::ScreenInfo& screen);
  bool IsPad() const { return app::IsPad(aspect_); }
  int GetNowWar(const platform::ScreenInfo& screen) {
    CalScreenRate(screen);
    return aspect_.war;
  }
  int GetNowHar(const platform::ScreenInfo& screen) {
    CalScreenRate(screen);
    return aspect_.har;
  }
  // cPhoneNumber.DeviceDiagonalSizeInInches with its debug line.
  float DeviceDiagonalSizeInInches(const platform::ScreenInfo& screen);

  const RenderSetup& render() const { return render_; }
  const UiRootScaling& root_scaling() const { return scaling_; }
  const ScreenAspect& aspect() const { return aspect_; }

 private:
  ScreenPlatform platform_;
  DebugLog& log_;
  RenderSetup render_;
  ScreenAspect aspect_;
  UiRootScaling scaling_;
};

}  // namespace gostop::app
