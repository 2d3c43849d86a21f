// The lobby's pages: the dialogs its menu buttons open (options, tutorial, ...), one folder each.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "app/screen_services.h"
#include "lobby/lobby_context.h"
#include "platform/runtime/scene.h"
#include "platform/ui/node.h"

namespace gostop::lobby {

class LobbyManager;
class LobbyPages;

// What a page is built with: the lobby's context, its scene (routines, clocks), the screen's dialogs
// (popup manager, messages, the Back key), the lobby's ui root, the lobby's controller (its menu
// operations open the other pages) and the pages themselves.
struct LobbyPageContext {
  LobbyContext& ctx;
  platform::Scene& scene;
  app::ScreenServices& screen;
  platform::Node& root;
  LobbyManager& manager;
  LobbyPages& pages;
};

// One page: it opens through the popup manager and answers its panel, so the lobby can put its top
// bar above or below it. Closing goes through the popup manager too, so the Back key closes the
// topmost page like every dialog.
class LobbyPage {
 public:
  virtual ~LobbyPage() = default;
  virtual platform::Node& open() = 0;
};

// The pages of one lobby screen, built with it and gone with it. Each page is entered in
// `ctx.hooks.dialogs` under its menu button's operation name while the lobby is shown, which is how
// LobbyManager's menu buttons find it.
//
// Adding a page (my info, shop, quests, ...):
//   1. a folder lobby/<page>/ with a class deriving from LobbyPage, built from a LobbyPageContext,
//      whose open() opens its panel through `screen.popups` and returns the panel;
//   2. one line in LobbyPages::LobbyPages (lobby_pages.cpp): `add<P_MYINFO>("OnMyInfo");` where the
//      name is the menu button's operation in LobbyManager.
// A page that another page opens is reached with `pages.find<T>()` or by the lobby's operation
// (`manager.OnTutorial()`), never by a pointer of its own.
class LobbyPages {
 public:
  LobbyPages(LobbyContext& ctx, platform::Scene& scene, app::ScreenServices& screen, platform::Node& root,
             LobbyManager& manager);
  ~LobbyPages();
  LobbyPages(const LobbyPages&) = delete;
  LobbyPages& operator=(const LobbyPages&) = delete;

  template <class Page>
  Page* find() const {
    for (const Entry& e : pages_) {
      if (e.type == std::type_index(typeid(Page))) return static_cast<Page*>(e.page.get());
    }
    return nullptr;
  }

 private:
  struct Entry {
    std::string operation;
    std::type_index type;
    std::unique_ptr<LobbyPage> page;
  };

  template <class Page>
  Page& add(const std::string& operation) {
    auto page = std::make_unique<Page>(LobbyPageContext{ctx_, scene_, screen_, root_, manager_, *this});
    Page& made = *page;
    ctx_.hooks.dialogs[operation] = [&made]() -> platform::Node* { return &made.open(); };
    pages_.push_back(Entry{operation, std::type_index(typeid(Page)), std::move(page)});
    return made;
  }

  LobbyContext& ctx_;
  platform::Scene& scene_;
  app::ScreenServices& screen_;
  platform::Node& root_;
  LobbyManager& manager_;
  std::vector<Entry> pages_;
};

}  // namespace gostop::lobby
