// Requests that end a turn's decisions or a game: Go/Stop, the ninth-month animal, nagari, and the
// result reports (opponent's hand, settled money). Arguments follow the body order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "net/codec/requests/request.h"
#include "net/codec/requests/room_requests.h"

namespace gostop::net {

// req_GoStop, header "2140001". Fields: nUniqueID, Unique (the deciding player), strRoomNo,
// nType (1 Go, 0 Stop).
Request req_GoStop(std::int64_t nUniqueID, std::int64_t Unique, std::string_view strRoomNo,
                   std::int32_t nType);

// The body `nUniqueID|Unique|strRoomNo|nType|` shared by Go/Stop and the ninth-month choice.
struct PlayerDecisionFields {
  std::int64_t nUniqueID = 0;
  std::int64_t Unique = 0;
  std::string strRoomNo;
  std::int32_t nType = 0;
  bool operator==(const PlayerDecisionFields&) const = default;
};
std::optional<PlayerDecisionFields> parse_GoStop(std::string_view body);

// req_9CardMove, header "2130001": the ninth-month animal card. Fields: nUniqueID, Unique (the deciding
// player), strRoomNo, nType (1 move it to the junk pile, 0 keep it an animal).
Request req_9CardMove(std::int64_t nUniqueID, std::int64_t Unique, std::string_view strRoomNo,
                      std::int32_t nType);
std::optional<PlayerDecisionFields> parse_9CardMove(std::string_view body);

// req_Nagari, header "2150001": the game ended without a winner. Fields: nUniqueID, strRoomNo.
Request req_Nagari(std::int64_t nUniqueID, std::string_view strRoomNo);
std::optional<RoomFields> parse_Nagari(std::string_view body);

// req_ResultCard, header "2020001": reveal the opponent's hand. Fields: nUniqueID, UserUnique (the
// opponent), strRoomNo.
Request req_ResultCard(std::int64_t nUniqueID, std::int64_t UserUnique, std::string_view strRoomNo);

struct ResultCardFields {
  std::int64_t nUniqueID = 0;
  std::int64_t UserUnique = 0;
  std::string strRoomNo;
  bool operator==(const ResultCardFields&) const = default;
};
std::optional<ResultCardFields> parse_ResultCard(std::string_view body);

// req_ResultMoney, header "2050001": the winner's claim. Fields: nUniqueID, Unique (the winner),
// strRoomNo, nMoney (the amount before the tenth is withheld), nScore (the final score),
// bCheckZeltMisson as 0 or 1 (the local winner completed a reward mission).
Request req_ResultMoney(std::int64_t nUniqueID, std::int64_t Unique, std::string_view strRoomNo,
                        std::int64_t nMoney, std::int32_t nScore, bool bCheckZeltMisson);

struct ResultMoneyFields {
  std::int64_t nUniqueID = 0;
  std::int64_t Unique = 0;
  std::string strRoomNo;
  std::int64_t nMoney = 0;
  std::int32_t nScore = 0;
  bool bCheckZeltMisson = false;
  bool operator==(const ResultMoneyFields&) const = default;
};
std::optional<ResultMoneyFields> parse_ResultMoney(std::string_view body);

}  // namespace gostop::net
