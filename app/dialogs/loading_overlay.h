// The loading overlay of a screen: blocks input while a request is outstanding.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/dialogs/message_dialog.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite.h"

namespace gostop::app {

// PANEL_Loading: a white half-transparent wall that swallows touches, a spinning circle, an optional
// message and a cancel button. It hides itself after 15 s of smoothed frame time (except in its two
// never-timing-out forms); the CONNECTING form also runs the reconnect watch, which after 9 s gives up
// and sends the player to the login screen through the message dialog.
class PANEL_Loading {
 public:
  enum class LOADING_TYPE : std::int32_t {
    BLOCK_INPUT = 0,
    CONNECTING = 1,
    LOADING = 2,
    ONLY_CIRCLE = 3,
    MESSAGE_CIRCLE = 4,
    CHANNEL_LOADING = 5,
    ADULT_LOADING = 6,
  };

  static constexpr float kTimeout = 15.0f;
  static constexpr float kReconnectStep = 3.0f;
  static constexpr float kReconnectGiveUp = 9.0f;
  static constexpr float kSpinTick = 0.02f;
  static constexpr float kSpinDegrees = 5.0f;
  static constexpr int kShownDepth = 300;
  static constexpr int kHiddenDepth = -150;
  static constexpr float kHiddenX = -1500;
  static constexpr const char* kReconnectFailed = "통신이 원활하지 않아 로그인화면으로 이동합니다.";

  // Builds "PANEL_Loading/m_panelMain/{m_sprWallScreen, m_sprCircle, m_lbMsg, btn_Cancel}" under
  // `ui_root`, hidden.
  PANEL_Loading(platform::Node& ui_root, P_Msg& message);

  void EnableShow(LOADING_TYPE type, bool bShow, const std::string& strMessage = {});
  void StopLoading() { EnableShow(LOADING_TYPE::LOADING, false, ""); }
  void AutoHide(float fHideTime);
  void SetMessage(const std::string& strMessage);
  bool IsLoadingActive() const { return _bIsActive; }
  void PauseLoading();
  void ResumeLoading();
  // The cancel button: cancels a waiting room entry through the handler the room feature installs.
  void OnClose();
  void set_cancel_handler(std::function<void()> handler) { cancel_handler_ = std::move(handler); }

  // Once per frame with the game clock's delta and smoothed delta: the pending AutoHide, then, while
  // shown and not paused, the reconnect watch, the time-out (on the smoothed delta, so one long frame
  // does not eat it at once) and the spin.
  void update(double dt, double smoothed_dt);

  LOADING_TYPE actionType() const { return actionType_; }
  bool paused() const { return _bPause; }
  bool reconnect_watch() const { return bReConnect; }
  float reconnect_seconds() const { return fReConnect; }
  float past_time() const { return _fPasttime; }
  // The time-out of the shown overlay; 0 while hidden.
  float timeout() const { return _bIsActive ? kTimeout : 0.0f; }
  bool auto_hide_pending() const { return auto_hide_left_.has_value(); }

  platform::Panel& root;
  platform::Panel& m_panelMain;
  platform::Sprite& m_sprWallScreen;
  platform::Sprite& m_sprCircle;
  platform::Label& m_lbMsg;
  platform::Button& btn_Cancel;

 private:
  void show(LOADING_TYPE type, const std::string& message);
  void hide();

  P_Msg& message_;
  std::function<void()> cancel_handler_;
  LOADING_TYPE actionType_ = LOADING_TYPE::LOADING;
  float _fPasttime = 0;
  float _fFrameTick = 0;
  bool _bIsActive = false;
  bool _bPause = false;
  bool bReConnect = false;
  float fReConnectDelay = 0;
  float fReConnect = 0;
  std::optional<double> auto_hide_left_;
  // What pausing switched off, so resuming restores the form that was shown.
  bool paused_circle_ = false;
  bool paused_message_ = false;
};

}  // namespace gostop::app
