// The requests of a match as the match controller sends them. The client's connection fills this in
// with the request builders of the network layer; tests record the calls. The room number, the seat
// and the sender's id are added by the implementation.
#pragma once

#include <cstdint>

namespace gostop::table::flow {

// One method per request of the match; every call sends at once.
class MatchRequests {
 public:
  virtual ~MatchRequests() = default;

  // A seat in a room of a stake type (the lobby's room buttons send it; so does the bot).
  virtual void req_RoomEntryStay(std::int32_t nRoomType) = 0;
  virtual void req_RoomEntrySuc() = 0;
  virtual void req_RoomUserInfo() = 0;
  virtual void req_UserMoney(std::int64_t nSelectUnique) = 0;
  virtual void req_RoomEntryCancel() = 0;
  // The entry cancel, then the room-out request.
  virtual void req_RoomOut() = 0;
  virtual void req_SelectSunCard(std::int32_t nBoardIndex) = 0;
  virtual void req_4CardChoice(std::int32_t nType) = 0;
  virtual void req_TurnEnd() = 0;
  // `nUnique` is the player who plays: the local player or the client-played opponent.
  virtual void req_PutCard(std::int64_t nUnique, std::int32_t CardPut, std::int32_t CardPut2, std::int32_t CardPut3,
                           std::int32_t CardBoard) = 0;
  virtual void req_PutCardSelect() = 0;
  virtual void req_PutCardShake(std::int32_t PutCard, std::int32_t Card1, std::int32_t Card2, std::int32_t Card3) = 0;
  virtual void req_GoStop(std::int64_t Unique, std::int32_t nType) = 0;
  virtual void req_9CardMove(std::int64_t Unique, std::int32_t nType) = 0;
  virtual void req_Nagari() = 0;
  virtual void req_ResultCard(std::int64_t UserUnique) = 0;
  virtual void req_ResultMoney(std::int64_t Unique, std::int64_t nMoney, std::int32_t nScore,
                               bool bCheckZeltMisson) = 0;
  virtual void req_MoneySteal(std::int64_t Money) = 0;
  // The rank of a player of the top grade (answered to the lobby's rank handler).
  virtual void req_Ranker(std::int64_t Unique) = 0;
};

}  // namespace gostop::table::flow
