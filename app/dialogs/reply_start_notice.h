// What the player sees when a reply arrives: the loading overlay goes away, and a reply that says the
// server's database failed opens the message dialog. The network link only reports each reply's start;
// this is the app's answer to it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/screen_services.h"

namespace gostop::app {

inline constexpr const char* kDbFailure = "통신이 원활하지 않아 잠시후에 다시 시도해주세요.(DB)";

// The answer to the link's reply-start report: hides the current screen's loading overlay and, when
// `db_failure` is set, opens its message dialog with kDbFailure and the button action given. Nothing
// happens while there is no screen (between scenes).
std::function<void(bool db_failure, const std::string& action)> reply_start_notice(
    std::function<ScreenServices*()> screen);

}  // namespace gostop::app
