// What the player sees when the connection to the server is lost: the message dialog that takes them
// back to the login screen. The network link only reports the loss; this is the app's answer to it.
#pragma once

#include <functional>

#include "app/screen_services.h"
#include "platform/runtime/scene_manager.h"

namespace gostop::app {

inline constexpr const char* kConnectionLost = "통신이 원활하지 않아 로그인 화면으로 이동합니다.";

// The answer to the link's connection-lost report: outside the "Login" scene it opens the current
// screen's message dialog with kConnectionLost and the action "OnGoLogin" and returns true. On the login
// screen, or between scenes while there is no screen yet, it shows nothing and returns false, so that the
// link reports the loss again on the next frame.
std::function<bool()> connection_lost_notice(const platform::SceneManager& scenes,
                                             std::function<ScreenServices*()> screen);

}  // namespace gostop::app
