// The lobby's reply handlers: money, record, ranker, room marks, the notice line and the points.
#pragma once

#include <cstdint>
#include <functional>

#include "app/screen_services.h"
#include "lobby/lobby_context.h"
#include "net/codec/byte_buffer.h"

namespace gostop::lobby {

// Registered once on the protocol handler when the client is built. The lobby's labels change only
// while the lobby is shown; the shared figures (nGameMoney, nPoint) and the hooks of other features
// are served in every scene. Room entry answers are not handled here.
class LobbyReplies {
 public:
  using ScreenLookup = std::function<app::ScreenServices*()>;

  static constexpr std::int64_t kRankerMoney = 1'000'000'000;
  static constexpr const char* kNoTarget = "대상을 찾을 수 없습니다.";

  LobbyReplies(LobbyContext& ctx, ScreenLookup screen);

  void _rec_TavroMoney(std::int32_t nCommend2, std::int32_t nCount, net::ByteBuffer& body);
  void _rec_WinLose(std::int32_t nCommend2, std::int32_t nCount, net::ByteBuffer& body);
  void _rec_Ranker(std::int32_t nCommend2, std::int32_t nCount, net::ByteBuffer& body);
  void _rec_RoomInfo(std::int32_t nCommend2, std::int32_t nCount, net::ByteBuffer& body);
  void _rec_NoticeLobbySet(std::int32_t nCommend2, std::int32_t nCount, net::ByteBuffer& body);
  void _rec_NewMoney(std::int32_t nCommend2, std::int32_t nCount, net::ByteBuffer& body);
  // The alarm consents were reported in the background: the answer only leaves a debug line.
  void _rec_AlarmConsent(std::int32_t nCommend2, std::int32_t nCount, net::ByteBuffer& body);

 private:
  void message(const char* text);

  LobbyContext& ctx_;
  ScreenLookup screen_;
};

}  // namespace gostop::lobby
