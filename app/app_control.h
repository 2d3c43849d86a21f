// What the app frame asks of the layers above it (the connection, the protocol handler, the scene
// runtime). The client context fills these in; an empty one does nothing.
#pragma once

#include <functional>
#include <string>

namespace gostop::app {

// Hooks the dialogs' actions and the quit path call. They are plain callbacks so that app/ never
// includes the net layer or the client context that sit above it.
struct AppControl {
  std::function<void()> disconnect;                      // MAINSOCKET.ServerDisConnect
  std::function<void()> set_logout;                      // cSocketProcess.bLogout = true
  std::function<void(const std::string&)> load_scene;    // change scene through "Loading"
  std::function<void()> end_app;                         // stop the client's frame loop
  std::function<void(const std::string&)> set_clipboard;  // the system clipboard

  void call_disconnect() const {
    if (disconnect) disconnect();
  }
  void call_set_logout() const {
    if (set_logout) set_logout();
  }
  void call_load_scene(const std::string& scene) const {
    if (load_scene) load_scene(scene);
  }
  void call_end_app() const {
    if (end_app) end_app();
  }
  void call_set_clipboard(const std::string& text) const {
    if (set_clipboard) set_clipboard(text);
  }
};

}  // namespace gostop::app
