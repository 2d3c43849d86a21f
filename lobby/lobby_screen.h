// Everything the lobby scene shows and runs.
#pragma once

#include "app/screen_services.h"
#include "lobby/lobby_context.h"
#include "lobby/lobby_manager.h"
#include "lobby/marketing/marketing_dialog.h"
#include "lobby/pages/lobby_pages.h"
#include "lobby/myinfo/limit_dialogs.h"
#include "lobby/myinfo/myinfo_dialog.h"
#include "platform/runtime/scene.h"

namespace gostop::lobby {

// The lobby scene's objects. Creating it registers it in the lobby context's slot, gives the buttons
// their click sound, sets the channel volumes and plays the lobby music; Start() runs the lobby start
// and offers the marketing consent the first time.
class LobbyScreen {
 public:
  static constexpr const char* kRootName = "UI Root (3D)";

  LobbyScreen(LobbyContext& ctx, platform::Scene& scene, app::ScreenServices& screen);
  ~LobbyScreen();
  LobbyScreen(const LobbyScreen&) = delete;
  LobbyScreen& operator=(const LobbyScreen&) = delete;

  void Start();

  LobbyContext& ctx;
  app::ScreenServices& screen;
  platform::Node& root;
  LobbyManager manager;
  P_MARKETING marketing;
  // The pages the menu buttons open (options, tutorial, ...); see lobby/pages/lobby_pages.h.
  LobbyPages pages;
  // The my-info dialog (the "OnMyInfo" dialog hook) and the message of a limit the server holds.
  myinfo::P_MYINFO myinfo;
  myinfo::P_LIMIT_MSG limit_msg;
};

}  // namespace gostop::lobby
