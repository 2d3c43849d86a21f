/*
 * Drives a screen's dialogs through ScreenFixture and checks their depth, text, button actions and
 * node paths. EnablePOP opens a dialog with a text and an action name; a click on OK looks that
 * name up in the dialog's own action table and runs the handler. The handlers reach the app
 * through its control hooks, which the fixture records in calls, so the order of the entries is
 * tested as well as their presence. A click leaves the dialog open unless the handler closes it or
 * the name is unknown.
 */
#include <gtest/gtest.h>

#include "app/tests/dialog_fixture.h"
#include "platform/ui/ui_dump.h"

namespace gostop::app {
namespace {

class DialogsTest : public ::testing::Test, public ScreenFixture {};

TEST_F(DialogsTest, DialogsStartOffScreenAndHidden) {
  EXPECT_EQ(services->msg.p_Pop.depth(), -200);
  EXPECT_EQ(services->choice.p_Pop.depth(), -200);
  // The ui has its origin at the centre and is 1280 wide, so its left edge is at -640 and a panel
  // at -1500 lies well past it.
  EXPECT_EQ(services->msg.p_Pop.position().x, -1500);
  EXPECT_FALSE(services->loading.root.active_self());
  EXPECT_FALSE(services->loading.IsLoadingActive());
  // The nodes carry the names the screens and dumps look for.
  for (const char* path : {"P_Msg/p_Pop/lb_Msg", "P_Msg/p_Pop/btn_OK", "P_ChoiceMsg/p_Pop/btn_OK",
                           "P_ChoiceMsg/p_Pop/btn_Cancel", "PANEL_Loading/m_panelMain/m_sprCircle",
                           "PANEL_Loading/m_panelMain/m_lbMsg", "PANEL_Loading/m_panelMain/m_sprWallScreen",
                           "PANEL_Loading/m_panelMain/btn_Cancel", "LogOut/p_PopPanel"}) {
    EXPECT_NE(ui.find_path(path), nullptr) << path;
  }
}

TEST_F(DialogsTest, MessageOpensAboveTheChoiceDialog) {
  services->choice.EnablePOP(true, "로그아웃 하시겠습니까?", "OnLogOut");
  // The popup stack alone would give the first open panel 200; the choice dialog raises itself to
  // 300 afterwards, and the message dialog to 500 in the same way.
  EXPECT_EQ(services->choice.p_Pop.depth(), 300);
  services->msg.EnablePOP(true, "알림", "OnExit");
  EXPECT_EQ(services->msg.p_Pop.depth(), 500);
  // Opening the message renumbered the stack, so the choice dialog went back to its stack depth.
  EXPECT_EQ(services->choice.p_Pop.depth(), 200);
  EXPECT_EQ(services->msg.p_Pop.position().x, 0);
  EXPECT_EQ(services->msg.lb_Msg.text(), "알림");
  EXPECT_EQ(services->popups.topmost(), &services->msg.p_Pop);
  services->choice.EnablePOP(false);
  // Closing puts the dialog back at its starting depth, even while another dialog is still open.
  EXPECT_EQ(services->choice.p_Pop.depth(), -200);
  EXPECT_TRUE(services->msg.is_open());
}

// One click on OK: the action name given at opening, the exact hook calls it must cause in order,
// and whether the dialog is still open afterwards.
struct ActionCase {
  bool choice;  // which dialog
  std::string action;
  std::vector<std::string> calls;
  bool stays_open;
};

class DialogActionTest : public ::testing::TestWithParam<ActionCase> {};

TEST_P(DialogActionTest, TheButtonRunsTheNamedAction) {
  const auto& c = GetParam();
  // The fixture is a local because this suite's class derives only from TestWithParam; each case
  // gets a new set of services.
  ScreenFixture f("Game");
  if (c.choice) {
    f.services->choice.EnablePOP(true, "?", c.action);
    EXPECT_EQ(f.services->choice.btn_OK.first_action(), c.action);
    EXPECT_TRUE(f.services->choice.btn_OK.click());
    EXPECT_EQ(f.services->choice.is_open(), c.stays_open);
  } else {
    f.services->msg.EnablePOP(true, "!", c.action);
    EXPECT_EQ(f.services->msg.btn_OK.first_action(), c.action);
    EXPECT_TRUE(f.services->msg.btn_OK.click());
    EXPECT_EQ(f.services->msg.is_open(), c.stays_open);
  }
  EXPECT_EQ(f.calls, c.calls);
}

// The two dialogs have separate tables: "OnGoLogin" works in the message dialog, but in the choice
// dialog it is an unknown name that only closes it. Hook order also differs by action: the
// message's "OnGoLogin" disconnects before the logout, while the choice's "OnLogOut" does the
// logout first.
INSTANTIATE_TEST_SUITE_P(
    Actions, DialogActionTest,
    ::testing::Values(ActionCase{false, "OnExit", {}, false},
                      ActionCase{false, "OnGoLogin", {"disconnect", "logout", "load Login"}, true},
                      ActionCase{false, "OnQuit", {"disconnect", "end"}, true},
                      ActionCase{false, "OnNoSuchAction", {}, false},
                      ActionCase{true, "OnExit", {}, false},
                      ActionCase{true, "OnLogOut", {"logout", "disconnect", "load Login"}, false},
                      ActionCase{true, "OnQuitGame", {"logout", "disconnect", "end"}, true},
                      ActionCase{true, "OnGoLogin", {}, false}));

TEST_F(DialogsTest, AFeatureProvidesActionsByName) {
  int joins = 0;
  // The handler is given the dialog that was clicked, so it can decide for itself whether to close
  // it.
  services->msg.actions().add("OnJoin", [&](ActionDialog& dialog) {
    ++joins;
    EXPECT_EQ(dialog.dialog_name(), "P_Msg");
  });
  services->msg.EnablePOP(true, "가입", "OnJoin");
  services->msg.btn_OK.click();
  EXPECT_EQ(joins, 1);
  EXPECT_TRUE(services->msg.is_open());  // "OnJoin" leaves the dialog open

  services->choice.actions().add("OnExit_MiniGame1", [&](ActionDialog& dialog) { dialog.close(); });
  services->choice.EnablePOP(true, "그만할까요?", "OnExit_MiniGame1");
  services->choice.btn_OK.click();
  EXPECT_FALSE(services->choice.is_open());
}

TEST_F(DialogsTest, AMissingActionClosesTheDialogAndLeavesADebugLine) {
  services->msg.EnablePOP(true, "!", "OnAutoSun");
  services->msg.btn_OK.click();
  EXPECT_FALSE(services->msg.is_open());
  // This can be read back because the fixture's options turn on the in-memory log; the line names
  // both the dialog and the action.
  EXPECT_TRUE(app.log.contains("P_Msg action missing: OnAutoSun"));

  services->choice.EnablePOP(true, "?", "OnAutoSun");
  services->choice.btn_OK.click();
  EXPECT_FALSE(services->choice.is_open());
  EXPECT_EQ(services->choice.p_Pop.depth(), P_ChoiceMsg::kStartDepth);
  EXPECT_TRUE(app.log.contains("P_ChoiceMsg action missing: OnAutoSun"));
}

TEST_F(DialogsTest, TheChoiceCancelButtonOnlyCloses) {
  services->choice.EnablePOP(true, "?", "OnQuitGame");
  services->choice.btn_Cancel.click();
  EXPECT_FALSE(services->choice.is_open());
  EXPECT_TRUE(calls.empty());
}

// Closing keeps the old action name readable, and the next opening replaces it. The click
// therefore runs "OnExit", and no hook of "OnQuit" is called.
TEST_F(DialogsTest, TheLastChosenActionStaysUntilTheNextOpening) {
  services->msg.EnablePOP(true, "a", "OnQuit");
  services->msg.EnablePOP(false);
  EXPECT_EQ(services->msg.action(), "OnQuit");
  services->msg.EnablePOP(true, "b", "OnExit");
  services->msg.btn_OK.click();
  EXPECT_TRUE(calls.empty());
}

TEST_F(DialogsTest, LogOutDialog) {
  services->logout.EnablePOP(true);
  EXPECT_TRUE(services->logout.is_open());
  services->logout.btn_Exit.click();
  EXPECT_FALSE(services->logout.is_open());
  EXPECT_TRUE(calls.empty());
  // The dialog was closed just above, yet click() still runs the button's action, so it need not
  // be opened again.
  services->logout.btn_LogOut.click();
  EXPECT_EQ(calls, (std::vector<std::string>{"logout", "disconnect", "load Login"}));
  calls.clear();
  // Unlike the choice dialog's "OnQuitGame", this button ends the app without the logout hook.
  services->logout.btn_GameExit.click();
  EXPECT_EQ(calls, (std::vector<std::string>{"disconnect", "end"}));
}

TEST_F(DialogsTest, ClipboardCopiesAndTells) {
  services->clipboard("ABC-123");
  EXPECT_EQ(calls, (std::vector<std::string>{"clipboard ABC-123"}));
  EXPECT_TRUE(services->msg.is_open());
  EXPECT_EQ(services->msg.lb_Msg.text(), "복사가 완료되었습니다.");
  EXPECT_EQ(services->msg.action(), "OnExit");
}

TEST_F(DialogsTest, DestroyingTheServicesTakesTheirNodesOutOfTheTree) {
  const std::size_t before = ui.child_count();
  // Guards the unsigned subtraction below. The four nodes are the message, choice, loading and
  // logout roots.
  ASSERT_GE(before, 4u);
  services.reset();
  EXPECT_EQ(ui.child_count(), before - 4);
  EXPECT_EQ(ui.find("P_Msg"), nullptr);
}

TEST_F(DialogsTest, TheUiDumpShowsTheDialogsAsSetUp) {
  services->msg.EnablePOP(true, "통신이 원활하지 않아 잠시후에 다시 시도해주세요.(DB)", "OnExit");
  const nlohmann::json dump = platform::dump_ui(ui);
  // A path that is not in the dump gives a null json, on which value() throws, so a missing node
  // fails the test instead of passing on a default.
  auto node = [&](const std::string& path) {
    for (const auto& entry : dump) {
      if (entry.at("path") == path) return entry;
    }
    return nlohmann::json();
  };
  EXPECT_EQ(node("UI/P_Msg/p_Pop").value("depth", 0), 500);
  EXPECT_EQ(node("UI/P_Msg/p_Pop/lb_Msg").value("text", ""), "통신이 원활하지 않아 잠시후에 다시 시도해주세요.(DB)");
  EXPECT_EQ(node("UI/P_Msg/p_Pop/btn_OK").value("action", ""), "OnExit");
  EXPECT_EQ(node("UI/P_ChoiceMsg/p_Pop/btn_Cancel").value("action", ""), "OnExit");
  // The default is true, so an entry without the key would fail too.
  EXPECT_EQ(node("UI/PANEL_Loading").value("active", true), false);
  EXPECT_EQ(node("UI/PANEL_Loading/m_panelMain/m_sprCircle").value("sprite", ""), "Loading_Circle");
}

}  // namespace
}  // namespace gostop::app
