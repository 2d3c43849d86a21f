/*
 * Builds the overlay hidden, then switches it through EnableShow and runs its clocks from
 * update(). show() picks the visible parts for the requested form and restarts the counts; hide()
 * clears them and puts the panel away. The time-out, the reconnect watch and a due AutoHide all
 * finish through StopLoading, which is EnableShow with false. Pausing switches parts off without
 * hiding the overlay.
 */
#include "app/dialogs/loading_overlay.h"

#include <cmath>

#include "app/dialogs/dialog_widgets.h"

namespace gostop::app {
namespace {

// Starts inactive and at the hidden depth, the same state hide() leaves behind.
platform::Panel& make_root(platform::Node& ui_root) {
  auto& root = ui_root.add<platform::Panel>("PANEL_Loading");
  root.set_active(false);
  root.set_depth(PANEL_Loading::kHiddenDepth);
  return root;
}

platform::Panel& make_main(platform::Panel& root) {
  auto& main = root.add<platform::Panel>("m_panelMain");
  main.set_position(PANEL_Loading::kHiddenX, 0, 0);
  return main;
}

// The layer that swallows touches while a request is out. Its picture is the dialogs' dark shade, so
// the white tint it carries while shown dims the screen a little rather than washing it out.
platform::Sprite& make_wall(platform::Panel& main) {
  auto& wall = add_background(main, "m_sprWallScreen", "dim_popup_bg", 1280, 720);
  wall.set_colour({1, 1, 1, 0.5f});
  return wall;
}

platform::Sprite& make_circle(platform::Panel& main) {
  auto& circle = add_background(main, "m_sprCircle", "Loading_Circle", 96, 96);
  circle.set_depth(2);
  return circle;
}

}  // namespace

// Each node is built inside an earlier one, so the members must stay declared in this order. The
// button handler keeps `this`, so the object must stay at its address while the button can be
// clicked.
PANEL_Loading::PANEL_Loading(platform::Node& ui_root, P_Msg& message)
    : root(make_root(ui_root)),
      m_panelMain(make_main(root)),
      m_sprWallScreen(make_wall(m_panelMain)),
      m_sprCircle(make_circle(m_panelMain)),
      m_lbMsg(add_message_label(m_panelMain, "m_lbMsg", -100)),
      btn_Cancel(add_caption_button(m_panelMain, "btn_Cancel", "btn_Cancel", "취소", 0, -250)),
      message_(message) {
  btn_Cancel.add_handler("OnClose", [this] { OnClose(); });
}

void PANEL_Loading::EnableShow(LOADING_TYPE type, bool bShow, const std::string& strMessage) {
  // Drops a countdown meant for an earlier display, so it cannot close this one; AutoHide
  // therefore has to be called after EnableShow.
  auto_hide_left_.reset();
  actionType_ = type;
  if (bShow) {
    show(type, strMessage);
  } else {
    hide();
  }
}

void PANEL_Loading::show(LOADING_TYPE type, const std::string& message) {
  // Showing again restarts the 15-second count.
  _fPasttime = 0;
  _bIsActive = true;
  m_panelMain.set_depth(kShownDepth);
  m_panelMain.set_position(0, 0, 0);
  m_sprWallScreen.set_colour({1, 1, 1, 0.5f});
  root.set_active(true);
  // On for each form by default; ONLY_CIRCLE alone switches it off again below.
  btn_Cancel.set_active(true);
  switch (type) {
    case LOADING_TYPE::BLOCK_INPUT:
      m_sprCircle.set_active(false);
      m_lbMsg.set_active(false);
      break;
    case LOADING_TYPE::CONNECTING:
      m_sprCircle.set_active(true);
      m_lbMsg.set_active(true);
      fReConnectDelay = 0;
      fReConnect = 0;
      bReConnect = true;
      break;
    case LOADING_TYPE::LOADING:
      m_sprCircle.set_active(true);
      m_lbMsg.set_active(true);
      break;
    case LOADING_TYPE::ONLY_CIRCLE:
      m_lbMsg.set_active(false);
      m_sprCircle.set_active(true);
      btn_Cancel.set_active(false);
      break;
    case LOADING_TYPE::MESSAGE_CIRCLE:
      m_lbMsg.set_active(true);
      m_lbMsg.set_text(message);
      break;
    case LOADING_TYPE::CHANNEL_LOADING:
    case LOADING_TYPE::ADULT_LOADING:
      m_lbMsg.set_active(true);
      m_sprCircle.set_active(true);
      m_lbMsg.set_text(message);
      break;
  }
  _fFrameTick = 0;
}

void PANEL_Loading::hide() {
  _fPasttime = 0;
  _bIsActive = false;
  // A hidden overlay watches nothing: a later display of another form must not resume an old count.
  bReConnect = false;
  fReConnectDelay = 0;
  fReConnect = 0;
  root.set_depth(kHiddenDepth);
  m_panelMain.set_position(kHiddenX, 0, 0);
  root.set_active(false);
}

// Ignored while hidden. A second call replaces the time left, and zero or less hides the overlay
// at the next update.
void PANEL_Loading::AutoHide(float fHideTime) {
  if (!_bIsActive) return;
  auto_hide_left_ = fHideTime;
}

// A shown overlay just changes its text, keeping its form and its time-out count; a hidden one
// opens as MESSAGE_CIRCLE.
void PANEL_Loading::SetMessage(const std::string& strMessage) {
  m_lbMsg.set_text(strMessage);
  if (!_bIsActive) EnableShow(LOADING_TYPE::MESSAGE_CIRCLE, true, strMessage);
}

void PANEL_Loading::PauseLoading() {
  // A second pause would save the parts as already off, and resuming would then bring neither
  // back.
  if (_bPause) return;
  _bPause = true;
  paused_circle_ = m_sprCircle.active_self();
  paused_message_ = m_lbMsg.active_self();
  m_sprCircle.set_active(false);
  m_lbMsg.set_active(false);
  m_sprWallScreen.set_active(false);
}

void PANEL_Loading::ResumeLoading() {
  if (!_bPause) return;
  _bPause = false;
  m_sprCircle.set_active(paused_circle_);
  m_lbMsg.set_active(paused_message_);
  m_sprWallScreen.set_active(true);
}

// Does not hide the overlay itself; that is left to the handler. Without one the click does
// nothing.
void PANEL_Loading::OnClose() {
  if (cancel_handler_) cancel_handler_();
}

void PANEL_Loading::update(double dt, double smoothed_dt) {
  // Counted before the pause check, so a pending AutoHide runs on and can hide the overlay while
  // it is paused.
  if (auto_hide_left_) {
    *auto_hide_left_ -= dt;
    if (*auto_hide_left_ <= 0) {
      auto_hide_left_.reset();
      if (_bIsActive) StopLoading();
    }
  }
  if (!_bIsActive || _bPause) return;

  // fReConnect climbs 3, 6, 9 and the watch gives up at 9. The overshoot of each step is dropped:
  // with frames of 0.4 s a step takes 8 frames, or 3.2 s, so giving up comes after about 9.6 s.
  if (bReConnect) {
    fReConnectDelay += static_cast<float>(dt);
    if (fReConnectDelay >= kReconnectStep) {
      fReConnectDelay = 0;
      fReConnect += kReconnectStep;
      if (fReConnect >= kReconnectGiveUp) {
        bReConnect = false;
        // Hides the overlay before the dialog opens, and the return keeps the time-out and spin
        // below from running on a hidden overlay.
        StopLoading();
        message_.EnablePOP(true, kReconnectFailed, "OnGoLogin");
        return;
      }
    }
  }

  // The two exempt forms stay up until EnableShow or AutoHide ends them.
  if (actionType_ != LOADING_TYPE::CHANNEL_LOADING && actionType_ != LOADING_TYPE::ADULT_LOADING) {
    _fPasttime += static_cast<float>(smoothed_dt);
    if (_fPasttime > kTimeout) {
      StopLoading();
      return;
    }
  }

  _fFrameTick += static_cast<float>(dt);
  // At most one turn step a frame, with the remainder dropped: at 60 frames a second the tick is
  // reached on every second frame, giving 30 steps of 5 degrees, or 150 degrees a second.
  if (_fFrameTick >= kSpinTick) {
    _fFrameTick = 0;
    // Clockwise is negative in the ui tree; kept within one turn.
    m_sprCircle.set_rotation(std::fmod(m_sprCircle.rotation() - kSpinDegrees, 360.0f));
  }
}

}  // namespace gostop::app
