// Requests of room entry, seating and leaving, and the money of a seated player. strRoomNo is the room
// number as the server gave it in a reply field, so it never holds "|".
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "net/codec/requests/request.h"
#include "net/codec/requests/user_fields.h"

namespace gostop::net {

// The body of a request that names the sender and the room: `nUniqueID|strRoomNo|`.
struct RoomFields {
  std::int64_t nUniqueID = 0;
  std::string strRoomNo;
  bool operator==(const RoomFields&) const = default;
};

// req_RoomEntryStay, header "1500001": ask for a seat in a room of a stake type. Fields: nUniqueID,
// nRoomType (1 to 14).
Request req_RoomEntryStay(std::int64_t nUniqueID, std::int32_t nRoomType);

struct RoomEntryStayFields {
  std::int64_t nUniqueID = 0;
  std::int32_t nRoomType = 0;
  bool operator==(const RoomEntryStayFields&) const = default;
};
std::optional<RoomEntryStayFields> parse_RoomEntryStay(std::string_view body);

// req_RoomEntryCancel, header "1520001": stop waiting in the room. Fields: nUniqueID, strRoomNo.
Request req_RoomEntryCancel(std::int64_t nUniqueID, std::string_view strRoomNo);
std::optional<RoomFields> parse_RoomEntryCancel(std::string_view body);

// req_RoomEntrySuc, header "1530001": the game scene is ready in the room. Fields: nUniqueID, strRoomNo.
Request req_RoomEntrySuc(std::int64_t nUniqueID, std::string_view strRoomNo);
std::optional<RoomFields> parse_RoomEntrySuc(std::string_view body);

// req_RoomUserInfo, header "1531001": who is in the player's room. Fields: nUniqueID.
Request req_RoomUserInfo(std::int64_t nUniqueID);
std::optional<UserFields> parse_RoomUserInfo(std::string_view body);

// req_RoomOut, header "1540001": leave the room. Fields: nUniqueID, strRoomNo. Leaving is always sent
// as the entry cancel followed by this request; room_out_requests gives both in sending order.
Request req_RoomOut(std::int64_t nUniqueID, std::string_view strRoomNo);
std::optional<RoomFields> parse_RoomOut(std::string_view body);
std::array<Request, 2> room_out_requests(std::int64_t nUniqueID, std::string_view strRoomNo);

// req_UserMoney, header "1105001": the money of a player in the room. Fields: nUniqueID, nSelectUnique
// (the player asked about).
Request req_UserMoney(std::int64_t nUniqueID, std::int64_t nSelectUnique);

struct UserMoneyFields {
  std::int64_t nUniqueID = 0;
  std::int64_t nSelectUnique = 0;
  bool operator==(const UserMoneyFields&) const = default;
};
std::optional<UserMoneyFields> parse_UserMoney(std::string_view body);

// Shared by the room and match requests: the body `nUniqueID|strRoomNo|` and its strict reading.
std::string room_body(std::int64_t nUniqueID, std::string_view strRoomNo);
std::optional<RoomFields> parse_room_only(std::string_view body);

}  // namespace gostop::net
