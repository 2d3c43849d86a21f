// The reply handlers of the my-info dialog: the statistics, the play limits and their changes. They
// reach the dialog while the lobby is shown; in other scenes the answers are dropped.
#pragma once

#include <cstdint>
#include <functional>

#include "app/screen_services.h"
#include "lobby/lobby_context.h"
#include "net/codec/byte_buffer.h"

namespace gostop::lobby::myinfo {

class MyInfoReplies {
 public:
  using ScreenLookup = std::function<app::ScreenServices*()>;

  MyInfoReplies(LobbyContext& ctx, ScreenLookup screen);

  void _rec_MyInfoStats(std::int32_t nCommend2, std::int32_t nCount, net::ByteBuffer& body);
  void _rec_PlayLimits(std::int32_t nCommend2, std::int32_t nCount, net::ByteBuffer& body);
  void _rec_SetDayLimit(std::int32_t nCommend2, std::int32_t nCount, net::ByteBuffer& body);
  void _rec_SetLimitTime(std::int32_t nCommend2, std::int32_t nCount, net::ByteBuffer& body);
  void _rec_SetLimitPlay(std::int32_t nCommend2, std::int32_t nCount, net::ByteBuffer& body);

 private:
  void limits(std::int32_t nCommend2, net::ByteBuffer& body, bool changed, const char* what);

  LobbyContext& ctx_;
  ScreenLookup screen_;
};

}  // namespace gostop::lobby::myinfo
