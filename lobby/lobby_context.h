// What the lobby of one client shares with the rest of the client.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "net/link/main_socket.h"
#include "net/link/socket_process.h"
#include "platform/device/device_services.h"
#include "platform/device/store_purchaser.h"
#include "platform/ui/node.h"
#include "shop/catalogue/catalogue.h"

namespace gostop::lobby {

class LobbyScreen;

// Hooks other features of the lobby fill in: the dialogs the lobby's buttons open and what they want
// to hear of the lobby's answers (the exchange, my info and the game screen show the same figures).
struct LobbyHooks {
  // Opens a dialog by its button's operation name ("OnOption", "OnShop", ...) and returns its panel.
  // The lobby's pages (lobby/pages/lobby_pages.h) fill these in while the lobby is shown; a name
  // without an entry makes its button say the page is coming.
  std::map<std::string, std::function<platform::Node*()>> dialogs;
  std::vector<std::function<void(std::int64_t money, std::int32_t dia)>> on_money;
  std::vector<std::function<void(const std::string& wins, const std::string& losses)>> on_record;
  std::vector<std::function<void(std::int64_t user, std::int64_t grade_value)>> on_rank_in_game;
  std::vector<std::function<void(std::int64_t point, std::int64_t exchangeable)>> on_new_money;
  // The options dialog takes the alarm flags of the marketing consent.
  std::function<void(bool all, bool night)> on_alarm_consent;
};

// A moment of the local calendar and wall clock (the alarm confirmations are stamped with it).
struct LocalTime {
  int year = 1970;
  int month = 1;   // 1 to 12
  int day = 1;     // 1 to 31
  int hour = 0;    // 0 to 23
  int minute = 0;  // 0 to 59
};

// Owned by the client context.
struct LobbyContext {
  app::AppContext& app;
  net::MAINSOCKET& socket;
  net::cSocketProcess& protocol;
  LobbyHooks hooks;
  // The exchangeable balance of the last NewMoney answer (lTestZeltMoney).
  std::int64_t lTestZeltMoney = 0;
  // The lobby screen while it is shown (LobbyManager.g_Instance); null in other scenes.
  LobbyScreen* g_Instance = nullptr;
  // The phone's services (vibration, web pages); null where a test builds the lobby without them.
  platform::DeviceServices* device = nullptr;
  // The local date and time now; the client passes the system calendar, tests a fixed moment.
  std::function<LocalTime()> local_time;
  // The shop's catalogue (the one data file the server charges by); null where a test has none.
  const shop::Catalogue* catalogue = nullptr;
  // The platform store (on the desktop the store stand-in); null where a test builds the lobby without it.
  platform::StorePurchaser* store = nullptr;
};

}  // namespace gostop::lobby
