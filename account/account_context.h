// What the account screens of one client share: the app frame, the connection, the device.
#pragma once

#include <functional>
#include <string>

#include "account/account_settings.h"
#include "app/app_context.h"
#include "net/link/main_socket.h"
#include "net/link/socket_process.h"
#include "platform/device/device_services.h"
#include "platform/http/http_get.h"

namespace gostop::account {

class LoginScreen;

// Owned by the client context; the login screen's objects keep a reference.
struct AccountContext {
  app::AppContext& app;
  net::MAINSOCKET& socket;
  net::cSocketProcess& protocol;
  platform::DeviceServices& device;
  // The verification service's HTTP client. It lives with the client, not with a login screen, so
  // leaving the screen never waits for a request still under way.
  platform::HttpClient& verify_http;
  AccountSettings settings;
  // What the phone reported, kept for the whole run so a later visit to the login screen asks nothing
  // again (the login controller's strPhoneNumber and strPhoneID refer to these).
  std::string strPhoneNumber;
  std::string strPhoneID;
  // The login screen while it is shown (what cLoginManager.g_Instance held); null in other scenes.
  LoginScreen* g_Instance = nullptr;
};

}  // namespace gostop::account
