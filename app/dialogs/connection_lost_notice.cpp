#include "app/dialogs/connection_lost_notice.h"

#include <utility>

namespace gostop::app {

std::function<bool()> connection_lost_notice(const platform::SceneManager& scenes,
                                             std::function<ScreenServices*()> screen) {
  return [&scenes, screen = std::move(screen)] {
    if (scenes.current_name() == "Login") return false;
    ScreenServices* services = screen ? screen() : nullptr;
    if (services == nullptr) return false;  // no dialog to show yet (between scenes): asked again next frame
    services->msg.EnablePOP(true, kConnectionLost, "OnGoLogin");
    return true;
  };
}

}  // namespace gostop::app
