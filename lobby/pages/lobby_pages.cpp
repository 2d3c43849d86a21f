#include "lobby/pages/lobby_pages.h"

#include "lobby/options/option_dialog.h"
#include "lobby/shop/shop_manager.h"
#include "lobby/tutorial/tutorial_dialog.h"

namespace gostop::lobby {

LobbyPages::LobbyPages(LobbyContext& ctx, platform::Scene& scene, app::ScreenServices& screen, platform::Node& root,
                       LobbyManager& manager)
    : ctx_(ctx), scene_(scene), screen_(screen), root_(root), manager_(manager) {
  // The tutorial first: the options open it through the lobby's tutorial button.
  add<Tutorial>("OnTutorial");
  add<P_OPTION>("OnOption");
  add<ShopManager>("OnShop");
}

LobbyPages::~LobbyPages() {
  // The hooks outlive the lobby screen: the openers of these pages go with them.
  for (const Entry& e : pages_) ctx_.hooks.dialogs.erase(e.operation);
  // The pages go in the reverse order of their building (a later one may refer to an earlier one).
  while (!pages_.empty()) pages_.pop_back();
}

}  // namespace gostop::lobby
