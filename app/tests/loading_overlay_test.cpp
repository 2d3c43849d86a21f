/*
 * Tests which parts each form of the loading overlay shows and which timers take it down. The
 * fixture's frames() calls services->update in steps of 1/35 second, so time moves only when a
 * test asks, and limits are checked shortly before and shortly after they fall due. EnableShow
 * picks the form and starts the count afresh; StopLoading, the timeout, AutoHide or the reconnect
 * watch hides the overlay again. The reconnect watch also opens the message dialog, whose button
 * leads back to the login scene.
 */
#include "app/dialogs/loading_overlay.h"

#include <gtest/gtest.h>

#include "app/tests/dialog_fixture.h"

namespace gostop::app {
namespace {

using Type = PANEL_Loading::LOADING_TYPE;

class OverlayTest : public ::testing::Test, public ScreenFixture {
 protected:
  // Base classes are built before members, so ScreenFixture has already made the services this
  // refers to.
  PANEL_Loading& overlay = services->loading;
};

TEST_F(OverlayTest, ShowingAndHidingPlaceTheOverlay) {
  overlay.EnableShow(Type::LOADING, true, "");
  EXPECT_TRUE(overlay.IsLoadingActive());
  EXPECT_TRUE(overlay.root.active_self());
  EXPECT_EQ(overlay.m_panelMain.depth(), 300);
  EXPECT_EQ(overlay.m_panelMain.position(), (platform::Vec3{0, 0, 0}));
  EXPECT_EQ(overlay.m_sprWallScreen.colour(), (platform::Colour{1, 1, 1, 0.5f}));
  // The limit is in seconds and is set by showing; hiding puts it back to zero.
  EXPECT_FLOAT_EQ(overlay.timeout(), 15.0f);
  overlay.StopLoading();
  EXPECT_FALSE(overlay.IsLoadingActive());
  EXPECT_FALSE(overlay.root.active_self());
  EXPECT_EQ(overlay.root.depth(), -150);
  EXPECT_EQ(overlay.m_panelMain.position().x, -1500);
  EXPECT_FLOAT_EQ(overlay.timeout(), 0.0f);
}

// The parts that must be active once the form is shown with a non-empty message.
struct FormCase {
  Type type;
  bool circle;
  bool message;
  bool cancel;
};

class OverlayFormTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(OverlayFormTest, EachFormShowsItsParts) {
  const auto& c = GetParam();
  ScreenFixture f;
  auto& overlay = f.services->loading;
  overlay.EnableShow(c.type, true, "잠시만 기다려주세요");
  EXPECT_EQ(overlay.m_sprCircle.active_self(), c.circle);
  EXPECT_EQ(overlay.m_lbMsg.active_self(), c.message);
  EXPECT_EQ(overlay.btn_Cancel.active_self(), c.cancel);
  EXPECT_EQ(overlay.actionType(), c.type);
}

// BLOCK_INPUT has neither circle nor text but keeps the cancel button; ONLY_CIRCLE is the one form
// here without that button.
INSTANTIATE_TEST_SUITE_P(Forms, OverlayFormTest,
                         ::testing::Values(FormCase{Type::BLOCK_INPUT, false, false, true},
                                           FormCase{Type::CONNECTING, true, true, true},
                                           FormCase{Type::LOADING, true, true, true},
                                           FormCase{Type::ONLY_CIRCLE, true, false, false},
                                           FormCase{Type::CHANNEL_LOADING, true, true, true},
                                           FormCase{Type::ADULT_LOADING, true, true, true}));

TEST_F(OverlayTest, MessageFormsCarryTheirText) {
  overlay.EnableShow(Type::CHANNEL_LOADING, true, "채널 이동 중");
  EXPECT_EQ(overlay.m_lbMsg.text(), "채널 이동 중");
  overlay.EnableShow(Type::MESSAGE_CIRCLE, true, "메시지");
  EXPECT_TRUE(overlay.m_lbMsg.active_self());
  EXPECT_EQ(overlay.m_lbMsg.text(), "메시지");
}

TEST_F(OverlayTest, HidesItselfAfterFifteenSeconds) {
  overlay.EnableShow(Type::ONLY_CIRCLE, true, "");
  // Fifteen seconds are 525 frames. This stops a few frames short, and the 0.2 seconds after it
  // add 7 more, enough to pass the limit.
  frames(14.9);
  EXPECT_TRUE(overlay.IsLoadingActive());
  frames(0.2);
  EXPECT_FALSE(overlay.IsLoadingActive());
}

TEST_F(OverlayTest, ShowingAgainRestartsTheCount) {
  overlay.EnableShow(Type::ONLY_CIRCLE, true, "");
  frames(10);
  overlay.EnableShow(Type::LOADING, true, "");
  // By now 24.9 seconds have passed since the first showing, so the overlay is still up only
  // because the second one began a new count.
  frames(14.9);
  EXPECT_TRUE(overlay.IsLoadingActive());
  frames(0.2);
  EXPECT_FALSE(overlay.IsLoadingActive());
}

TEST_F(OverlayTest, ChannelAndAdultFormsNeverTimeOut) {
  for (Type type : {Type::CHANNEL_LOADING, Type::ADULT_LOADING}) {
    overlay.EnableShow(type, true, "...");
    // Far beyond the fifteen seconds that hide the other forms.
    frames(40);
    EXPECT_TRUE(overlay.IsLoadingActive());
  }
}

TEST_F(OverlayTest, AutoHideHidesLaterAndEveryShowCancelsIt) {
  overlay.EnableShow(Type::LOADING, true, "");
  overlay.AutoHide(2.0f);
  frames(1.9);
  EXPECT_TRUE(overlay.IsLoadingActive());
  frames(0.2);
  EXPECT_FALSE(overlay.IsLoadingActive());

  overlay.EnableShow(Type::LOADING, true, "");
  overlay.AutoHide(2.0f);
  frames(1.0);
  overlay.EnableShow(Type::LOADING, true, "");
  EXPECT_FALSE(overlay.auto_hide_pending());
  // The dropped two-second hide would have fallen due within this stretch, while the
  // fifteen-second limit is still far off.
  frames(3.0);
  EXPECT_TRUE(overlay.IsLoadingActive());

  // A later call replaces the pending one.
  overlay.AutoHide(5.0f);
  overlay.AutoHide(1.0f);
  // Past the new delay of 1 second but well short of the replaced 5, so the hide must come from
  // the later call.
  frames(1.1);
  EXPECT_FALSE(overlay.IsLoadingActive());

  // On a hidden overlay it does nothing, so a later display is not cut short.
  overlay.AutoHide(1.0f);
  overlay.EnableShow(Type::LOADING, true, "");
  frames(2.0);
  EXPECT_TRUE(overlay.IsLoadingActive());
}

TEST_F(OverlayTest, SetMessageShowsAHiddenOverlay) {
  overlay.SetMessage("서버 연결 중");
  EXPECT_TRUE(overlay.IsLoadingActive());
  // A message given to a hidden overlay brings it up in this form; given to a shown one it
  // replaces the text.
  EXPECT_EQ(overlay.actionType(), Type::MESSAGE_CIRCLE);
  EXPECT_TRUE(overlay.m_lbMsg.active_self());
  EXPECT_EQ(overlay.m_lbMsg.text(), "서버 연결 중");
  overlay.SetMessage("다시");
  EXPECT_EQ(overlay.m_lbMsg.text(), "다시");
}

TEST_F(OverlayTest, ReconnectWatchSendsThePlayerToLoginAfterNineSeconds) {
  overlay.EnableShow(Type::CONNECTING, true, "연결 중");
  // The watch's nine seconds run out before the usual fifteen, so a connecting overlay ends with
  // the message dialog and not with a silent hide.
  frames(8.9);
  EXPECT_TRUE(overlay.IsLoadingActive());
  EXPECT_FALSE(services->msg.is_open());
  frames(0.2);
  EXPECT_FALSE(overlay.IsLoadingActive());
  EXPECT_FALSE(overlay.reconnect_watch());
  ASSERT_TRUE(services->msg.is_open());
  EXPECT_EQ(services->msg.lb_Msg.text(), "통신이 원활하지 않아 로그인화면으로 이동합니다.");
  services->msg.btn_OK.click();
  EXPECT_EQ(calls, (std::vector<std::string>{"disconnect", "logout", "load Login"}));
}

TEST_F(OverlayTest, ReconnectWatchWaitsWhilePaused) {
  overlay.EnableShow(Type::CONNECTING, true, "연결 중");
  frames(5);
  overlay.PauseLoading();
  EXPECT_FALSE(overlay.m_sprCircle.active_self());
  EXPECT_FALSE(overlay.m_sprWallScreen.active_self());
  // Neither the watch nor the fifteen-second limit acts during the pause, though 25 seconds have
  // gone by since the showing.
  frames(20);
  EXPECT_TRUE(overlay.IsLoadingActive());
  EXPECT_FALSE(services->msg.is_open());
  overlay.ResumeLoading();
  EXPECT_TRUE(overlay.m_sprCircle.active_self());
  EXPECT_TRUE(overlay.m_lbMsg.active_self());
  // 5 seconds before the pause and 4.2 after it make 9.2, just over the watch's nine.
  frames(4.2);
  EXPECT_TRUE(services->msg.is_open());
}

// Resuming must bring back only the parts of the current form; turning everything on would show an
// empty message label here.
TEST_F(OverlayTest, ResumeRestoresTheFormThatWasShown) {
  overlay.EnableShow(Type::ONLY_CIRCLE, true, "");
  overlay.PauseLoading();
  overlay.ResumeLoading();
  EXPECT_TRUE(overlay.m_sprCircle.active_self());
  EXPECT_FALSE(overlay.m_lbMsg.active_self());
}

TEST_F(OverlayTest, AHiddenConnectingOverlayStopsWatching) {
  overlay.EnableShow(Type::CONNECTING, true, "연결 중");
  frames(4);
  overlay.StopLoading();  // connected
  overlay.EnableShow(Type::ONLY_CIRCLE, true, "");  // the next request
  // 4 and 6 seconds make 10, so a watch that survived StopLoading would have opened the message by
  // now.
  frames(6);
  EXPECT_FALSE(services->msg.is_open());
  EXPECT_TRUE(overlay.IsLoadingActive());
}

TEST_F(OverlayTest, TheCircleTurnsClockwiseWhileShown) {
  frames(1);
  EXPECT_FLOAT_EQ(overlay.m_sprCircle.rotation(), 0.0f);
  overlay.EnableShow(Type::ONLY_CIRCLE, true, "");
  // Three updates turn the circle by -15 degrees, 5 for each frame; a negative angle is clockwise.
  // The second spent hidden above added nothing.
  frames(3.0 / 35.0);
  EXPECT_FLOAT_EQ(overlay.m_sprCircle.rotation(), -15.0f);
}

TEST_F(OverlayTest, CancelButtonRunsTheInstalledHandler) {
  int cancels = 0;
  overlay.EnableShow(Type::LOADING, true, "");
  // With no handler installed the click has no effect on the count.
  overlay.btn_Cancel.click();
  EXPECT_EQ(cancels, 0);
  overlay.set_cancel_handler([&] { ++cancels; });
  overlay.btn_Cancel.click();
  EXPECT_EQ(cancels, 1);
}

}  // namespace
}  // namespace gostop::app
