// The values every screen of one client shares while it runs, and the app-wide text and platform helpers.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "app/text/money_text.h"
#include "app/text/text_convert.h"

namespace gostop::app {

// Build settings the shared state starts from.
struct GlobalSettings {
  std::string gateway_host = "127.0.0.1";  // where the client asks for the main server
};

// Shared state of one client: versions, server addresses, the logged-in user and the current room.
// Nothing here is persisted; the values start fresh with every client and are filled by the login flow
// and by server answers. One instance per client context (two clients can share a process).
class cGlobalInfos {
 public:
  explicit cGlobalInfos(GlobalSettings settings = {});

  std::string m_strMainVersion = "108";
  std::string m_strClientVersion = "20210126";
  std::string m_GateWay;
  std::int32_t m_GateWayPort = 16008;
  std::string m_MainIP;
  std::int32_t m_MainPort = 0;
  std::int32_t m_MainGateWay = 2001;
  std::string strGmail;
  std::int32_t nVoice = 0;
  std::int64_t nPanMoney = 100;
  std::int64_t nUniqueID = 0;
  bool bFirstWarning = false;
  std::int64_t nPoint = 0;
  std::int64_t nGameMoney = 0;
  std::string strRoomNo;
  bool bCheckYouEntry = false;

  // The gate number of the hidden test switch of the login screen.
  static constexpr std::int32_t kTestGateWay = 2101;

  static constexpr bool IsPlatformIOS() { return false; }
  static constexpr bool IsPlatformAndroid() { return false; }
  static constexpr bool IsPlatformMobile() { return IsPlatformIOS() || IsPlatformAndroid(); }
  static constexpr bool IsPlatformPC() { return true; }  // this is the desktop build

  // What quitting does: disconnecting from the main server, then ending the client's frame loop. Set by
  // the client context; until then ApplicationQuit does nothing.
  void set_quit_handler(std::function<void()> handler) { quit_handler_ = std::move(handler); }
  void ApplicationQuit();

  static std::string ConvertGameMoney(std::int64_t money, int unit_style) {
    return app::ConvertGameMoney(money, unit_style);
  }
  static std::string GetStringMoney(std::int64_t money) { return app::GetStringMoney(money); }
  static std::string ConvertString(std::span<const char16_t> chars) { return app::ConvertString(chars); }
  static bool ConvertBool(std::string_view text) { return app::ConvertBool(text); }
  static std::int32_t ConvertBooltoInt(bool value) { return app::ConvertBooltoInt(value); }

 private:
  std::function<void()> quit_handler_;
};

}  // namespace gostop::app
