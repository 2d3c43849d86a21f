/*
 * Tests the stack of open dialogs and the back key that acts on it. EnablePOP(true) puts a panel
 * on top and renumbers the stack from the bottom; EnablePOP(false) takes it off and moves it out
 * to the left. The back key closes the topmost dialog unless an interceptor takes the key, and
 * with nothing open the scene's name decides what happens.
 */
#include "app/dialogs/popup_manager.h"

#include <gtest/gtest.h>

#include "app/tests/dialog_fixture.h"
#include "platform/ui/panel.h"

namespace gostop::app {
namespace {

class PopupManagerTest : public ::testing::Test {
 protected:
  // Must stay ahead of the panels, which are added to it as the members are initialised in order.
  platform::Node root{"UI"};
  platform::Panel& a = root.add<platform::Panel>("a");
  platform::Panel& b = root.add<platform::Panel>("b");
  platform::Panel& c = root.add<platform::Panel>("c");
  PopupManager popups;
};

TEST_F(PopupManagerTest, OpenPanelsAreNumberedInOpeningOrder) {
  // Values unlike those of an open panel, to show that opening resets x, z and the scale but keeps
  // the height of 35.
  a.set_position(-1500, 35, 9);
  a.set_scale(0.5f);
  popups.EnablePOP(true, a);
  popups.EnablePOP(true, b);
  popups.EnablePOP(true, c);
  // Depths start at 200 and rise by 4 for each panel above, so the third is at 200 + 2 * 4 = 208.
  EXPECT_EQ(a.depth(), 200);
  EXPECT_EQ(b.depth(), 204);
  EXPECT_EQ(c.depth(), 208);
  EXPECT_EQ(a.position(), (platform::Vec3{0, 35, 0}));
  EXPECT_EQ(a.scale(), (platform::Vec3{1, 1, 1}));

  // Opening an open one moves it to the top and renumbers.
  popups.EnablePOP(true, a);
  EXPECT_EQ(b.depth(), 200);
  EXPECT_EQ(c.depth(), 204);
  EXPECT_EQ(a.depth(), 208);
  EXPECT_EQ(popups.topmost(), &a);
  // Still three: the reopened panel was moved, not entered twice.
  EXPECT_EQ(popups.lPanel().size(), 3u);
}

TEST_F(PopupManagerTest, ClosingMovesOffScreenEvenWhenNotOpen) {
  popups.EnablePOP(true, a);
  popups.EnablePOP(true, b);
  b.set_position(0, 12, 3);
  popups.EnablePOP(false, b);
  EXPECT_EQ(b.position(), (platform::Vec3{-1500, 12, 0}));
  EXPECT_FALSE(popups.is_open(b));
  EXPECT_EQ(popups.topmost(), &a);

  // This panel was never opened. Closing it still moves it away but leaves its depth and the stack
  // alone.
  c.set_depth(77);
  popups.EnablePOP(false, c);
  EXPECT_EQ(c.position().x, -1500);
  EXPECT_EQ(c.depth(), 77);
  EXPECT_EQ(popups.lPanel().size(), 1u);
}

TEST_F(PopupManagerTest, CloseObserversRunAfterEveryClose) {
  int closes = 0;
  popups.add_close_observer([&] { ++closes; });
  popups.EnablePOP(true, a);
  popups.EnablePOP(false, a);
  popups.EnablePOP(false, b);
  // The second close counts although its panel was not open.
  EXPECT_EQ(closes, 2);
}

class BackKeyTest : public ::testing::Test, public ScreenFixture {};

TEST_F(BackKeyTest, ClosesOnlyTheTopmostDialogWithoutRunningItsAction) {
  services->logout.EnablePOP(true);
  services->choice.EnablePOP(true, "로그아웃 하시겠습니까?", "OnLogOut");
  services->on_back_key();
  EXPECT_FALSE(services->choice.is_open());
  EXPECT_TRUE(services->logout.is_open());
  // The open dialog held "OnLogOut", so an empty list shows that the key did not act as its OK
  // button.
  EXPECT_TRUE(calls.empty());
  services->on_back_key();
  EXPECT_FALSE(services->logout.is_open());
  EXPECT_TRUE(calls.empty());
}

TEST_F(BackKeyTest, AnInterceptorTakesTheKeyWhileADialogIsOpen) {
  int asked = 0;
  services->set_back_key_interceptor([&] {
    ++asked;
    // True means the key has been dealt with, so the dialog below stays open.
    return true;
  });
  services->on_back_key();  // nothing open: the scene's own answer
  EXPECT_EQ(asked, 0);
  services->logout.EnablePOP(true);
  services->on_back_key();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(services->logout.is_open());
}

// When asks is false, question and action are not looked at; the app must end at once instead.
struct BackKeySceneCase {
  std::string scene;
  bool asks;
  std::string question;
  std::string action;
};

class BackKeySceneTest : public ::testing::TestWithParam<BackKeySceneCase> {};

TEST_P(BackKeySceneTest, WithNoDialogOpenTheSceneDecides) {
  const auto& c = GetParam();
  ScreenFixture f(c.scene);
  f.services->on_back_key();
  EXPECT_EQ(f.services->choice.is_open(), c.asks);
  if (c.asks) {
    EXPECT_EQ(f.services->choice.lb_Msg.text(), c.question);
    EXPECT_EQ(f.services->choice.btn_OK.first_action(), c.action);
    EXPECT_TRUE(f.calls.empty());
  } else {
    EXPECT_EQ(f.calls, (std::vector<std::string>{"disconnect", "end"}));
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, BackKeySceneTest,
                         ::testing::Values(BackKeySceneCase{"Login", false, "", ""},
                                           BackKeySceneCase{"Lobby", true, "게임을 종료하시겠습니까?", "OnQuitGame"},
                                           BackKeySceneCase{"Game", true, "로그아웃 하시겠습니까?", "OnLogOut"}));

}  // namespace
}  // namespace gostop::app
