/*
 * Returns a callback that looks up the current screen afresh at each reply, since it changes
 * between scenes, and hides the loading overlay before any failure dialog opens.
 */
#include "app/dialogs/reply_start_notice.h"

#include <utility>

namespace gostop::app {

std::function<void(bool, const std::string&)> reply_start_notice(std::function<ScreenServices*()> screen) {
  return [screen = std::move(screen)](bool db_failure, const std::string& action) {
    ScreenServices* services = screen ? screen() : nullptr;
    if (services == nullptr) return;
    services->loading.EnableShow(PANEL_Loading::LOADING_TYPE::LOADING, false);
    if (db_failure) services->msg.EnablePOP(true, kDbFailure, action);
  };
}

}  // namespace gostop::app
