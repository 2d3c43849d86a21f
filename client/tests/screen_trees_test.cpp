// Every scene of the account and lobby flow builds a well-formed ui tree: no two siblings share a name
// (lookups by path find the one meant) and every shown sprite names its picture.
#include <gtest/gtest.h>

#include "client/tests/client_fixture.h"
#include "platform/ui/tree_check.h"

namespace gostop::client::testing {
namespace {

TEST(ScreenTrees, LoginLoadingAndLobbyAreWellFormed) {
  ClientFixture f;
  Client& c = f.start();
  c.runtime().advance_frames(1);
  for (const char* scene : {Client::kLogin, Client::kLoading, Client::kLobby}) {
    if (std::string(scene) == Client::kLoading) {
      c.app().control.call_load_scene(Client::kLobby);
      c.runtime().advance_frames(3);
    } else if (std::string(scene) == Client::kLobby) {
      c.advance(3);
    }
    ASSERT_EQ(c.runtime().scenes().current_name(), scene);
    const platform::Node& ui = c.runtime().ui_root();
    EXPECT_EQ(platform::duplicate_paths(ui), std::vector<std::string>{}) << scene;
    EXPECT_EQ(platform::unnamed_sprites(ui), std::vector<std::string>{}) << scene;
  }
}

}  // namespace
}  // namespace gostop::client::testing
