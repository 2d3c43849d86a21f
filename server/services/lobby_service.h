// The lobby's money services: money and dia (110000), win/loss (111000), ranker (112000), points and
// exchangeable balance (952000), exchange (111600), free refill (140000, 141000) and the rooms'
// waiting marks (156000), and the player's alarm consents (157000), kept with the account.
#pragma once

#include "server/net/handler_table.h"
#include "server/services/service_context.h"

namespace gostop::server {

class LobbyService {
 public:
  explicit LobbyService(ServiceContext& ctx) : ctx_(ctx) {}
  void add_handlers(HandlerTable& table);

 private:
  void on_money(const std::shared_ptr<Session>& session, const ClientMessage& message);
  void on_win_lose(const std::shared_ptr<Session>& session, const ClientMessage& message);
  void on_ranker(const std::shared_ptr<Session>& session, const ClientMessage& message);
  void on_points(const std::shared_ptr<Session>& session, const ClientMessage& message);
  void on_exchange(const std::shared_ptr<Session>& session, const ClientMessage& message);
  void on_refill_state(const std::shared_ptr<Session>& session, const ClientMessage& message);
  void on_refill(const std::shared_ptr<Session>& session, const ClientMessage& message);
  void on_room_info(const std::shared_ptr<Session>& session, const ClientMessage& message);
  void on_alarm_consent(const std::shared_ptr<Session>& session, const ClientMessage& message);

  ServiceContext& ctx_;
};

// The least money that ranks a player, and how many ranks there are.
inline constexpr std::int64_t kRankerMinMoney = 1'000'000'000;
inline constexpr int kRankerCount = 3;
// One unit of the exchangeable balance buys this much game money.
inline constexpr std::int64_t kExchangeRate = 100;

}  // namespace gostop::server
