/*
 * Holds the results of the screen fitting functions: the render set-up is computed once at
 * construction, while the aspect and scaling are replaced as screens are measured.
 */
#include "app/scenes/screen_manager.h"

#include <string>

namespace gostop::app {

cScreenManager::cScreenManager(ScreenPlatform platform, DebugLog& log)
    : platform_(platform), log_(log), render_(render_setup(platform)) {}

void cScreenManager::CalScreenRate(const platform::ScreenInfo& screen) {
  aspect_ = measure_screen(screen.width, screen.height);
}

UiRootScaling cScreenManager::OnSceneLoaded(const platform::ScreenInfo& screen) {
  // Must come first, because the scaling is chosen from `aspect_`.
  CalScreenRate(screen);
  scaling_ = ui_root_scaling(platform_, aspect_);
  return scaling_;
}

float cScreenManager::DeviceDiagonalSizeInInches(const platform::ScreenInfo& screen) {
  // Without `app::` the name would find this member instead of the free function.
  const float inches = app::DeviceDiagonalSizeInInches(screen.width, screen.height, screen.dpi);
  log_.line("Getting device inches: " + std::to_string(inches));
  return inches;
}

}  // namespace gostop::app
