// Requests of the lobby: the player's money, win/loss record, ranker lookup and the room list's waiting
// marks.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "net/codec/requests/request.h"
#include "net/codec/requests/user_fields.h"

namespace gostop::net {

// req_TavroMoney, header "1100001": the player's game money and dia. Fields: nUniqueID.
Request req_TavroMoney(std::int64_t nUniqueID);
std::optional<UserFields> parse_TavroMoney(std::string_view body);

// req_WinLose, header "1110001": the player's wins and losses. Fields: nUniqueID.
Request req_WinLose(std::int64_t nUniqueID);
std::optional<UserFields> parse_WinLose(std::string_view body);

// req_Ranker, header "1120001": the rank of a user. Fields: nUniqueID, Unique (the user asked about).
Request req_Ranker(std::int64_t nUniqueID, std::int64_t Unique);

struct RankerFields {
  std::int64_t nUniqueID = 0;
  std::int64_t Unique = 0;
  bool operator==(const RankerFields&) const = default;
};
std::optional<RankerFields> parse_Ranker(std::string_view body);

// req_RoomInfo, header "1560001": which rooms of the lobby's list have a player waiting.
// Fields: nUniqueID.
Request req_RoomInfo(std::int64_t nUniqueID);
std::optional<UserFields> parse_RoomInfo(std::string_view body);

}  // namespace gostop::net
