// The account flow's reply handlers: gateway, login, adult check and verification, registration.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/screen_services.h"
#include "account/account_context.h"
#include "net/codec/byte_buffer.h"

namespace gostop::account {

// Registered once on the protocol handler when the client is built; each handler reaches the login
// screen through the context's slot and the dialogs through the current scene's services, so it also
// does the right thing in the lobby (where a late login answer shows nothing).
class AccountReplies {
 public:
  using ScreenLookup = std::function<app::ScreenServices*()>;
  using SceneName = std::function<std::string()>;

  AccountReplies(AccountContext& ctx, ScreenLookup screen, SceneName scene);

  void _rec_GetIP(std::int32_t nCommend2, std::int32_t nCount, net::ByteBuffer& body);
  void _rec_Login(std::int32_t nCommend2, std::int32_t nCount, net::ByteBuffer& body);
  void _rec_AdultCheck(std::int32_t nCommend2, std::int32_t nCount, net::ByteBuffer& body);
  void _rec_AdultSuc(std::int32_t nCommend2, std::int32_t nCount, net::ByteBuffer& body);
  void _rec_Register(std::int32_t nCommend2, std::int32_t nCount, net::ByteBuffer& body);

 private:
  void message(const std::string& text, const std::string& action);
  bool in_lobby() const { return scene_() == "Lobby"; }

  AccountContext& ctx_;
  ScreenLookup screen_;
  SceneName scene_;
};

}  // namespace gostop::account
