// The client of the identity-verification web service: the request and its status polling.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "account/account_context.h"
#include "account/adult/adult_auth_dialog.h"
#include "app/screen_services.h"
#include "platform/http/http_get.h"
#include "platform/runtime/routine.h"
#include "platform/runtime/routine_scheduler.h"

namespace gostop::account {

// WebSocket: sends the verification request, then every 5 s of real time asks for its state until the
// user has confirmed it on their phone (then the main server is told with req_AdultSuc) or it has
// expired. Transport errors, refusals and expiry end the polling with their message and leave the
// overlay hidden. Both routines run on the main thread and belong to the login screen.
class WebSocket {
 public:
  static constexpr const char* kRequestPath = "/cert/requestverifyauth.asp";
  static constexpr const char* kStatusPath = "/cert/getverifyauthstate.asp";
  static constexpr double kPollSeconds = 5.0;
  static constexpr int kAdultAge = 18;  // the year difference must be greater than this

  WebSocket(AccountContext& ctx, app::ScreenServices& screen, platform::RoutineOwner& routines, P_ADULT_AUTH& dialog);

  // Starts a verification for the user `Unique` (the unique id in decimal).
  void WebCoroutineAdult(const std::string& Birth, const std::string& PN, const std::string& Name,
                         const std::string& Unique);
  // Stops both routines.
  void StopAll();
  bool running() const;

  bool bConfirm = false;
  bool bAuthState = false;

 private:
  platform::Routine RequestRoutine(std::string birth, std::string number, std::string name, std::string unique);
  platform::Routine StatusRoutine(std::string receipt, std::string unique);
  void stop_slot(int slot);

  AccountContext& ctx_;
  app::ScreenServices& screen_;
  platform::RoutineOwner& routines_;
  P_ADULT_AUTH& dialog_;
  platform::HttpClient& http_;
  std::array<platform::RoutineId, 2> currCor{};
};

}  // namespace gostop::account
