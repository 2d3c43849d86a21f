// The match's requests built by the network layer's request builders and sent on the client's
// main-server connection, with the sender's id, the room number and the seat filled in.
#pragma once

#include <functional>

#include "app/app_context.h"
#include "net/link/main_socket.h"
#include "table/flow/match_requests.h"

namespace gostop::table::flow {

class NetMatchRequests : public MatchRequests {
 public:
  // `seat` answers the local seat (nMySeat) of the current game scene, 0 outside one.
  NetMatchRequests(app::AppContext& app, net::MAINSOCKET& socket, std::function<std::int32_t()> seat)
      : app_(app), socket_(socket), seat_(std::move(seat)) {}

  void req_RoomEntryStay(std::int32_t nRoomType) override;
  void req_RoomEntrySuc() override;
  void req_RoomUserInfo() override;
  void req_UserMoney(std::int64_t nSelectUnique) override;
  void req_RoomEntryCancel() override;
  void req_RoomOut() override;
  void req_SelectSunCard(std::int32_t nBoardIndex) override;
  void req_4CardChoice(std::int32_t nType) override;
  void req_TurnEnd() override;
  void req_PutCard(std::int64_t nUnique, std::int32_t CardPut, std::int32_t CardPut2, std::int32_t CardPut3,
                   std::int32_t CardBoard) override;
  void req_PutCardSelect() override;
  void req_PutCardShake(std::int32_t PutCard, std::int32_t Card1, std::int32_t Card2, std::int32_t Card3) override;
  void req_GoStop(std::int64_t Unique, std::int32_t nType) override;
  void req_9CardMove(std::int64_t Unique, std::int32_t nType) override;
  void req_Nagari() override;
  void req_ResultCard(std::int64_t UserUnique) override;
  void req_ResultMoney(std::int64_t Unique, std::int64_t nMoney, std::int32_t nScore, bool bCheckZeltMisson) override;
  void req_MoneySteal(std::int64_t Money) override;
  void req_Ranker(std::int64_t Unique) override;

 private:
  std::int64_t me() const { return app_.globals.nUniqueID; }
  const std::string& room() const { return app_.globals.strRoomNo; }
  std::int32_t seat() const { return seat_ ? seat_() : 0; }

  app::AppContext& app_;
  net::MAINSOCKET& socket_;
  std::function<std::int32_t()> seat_;
};

}  // namespace gostop::table::flow
