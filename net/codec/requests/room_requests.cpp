/*
 * Builds and reads the requests for entering, seating, leaving and asking about a room. Most of
 * them carry only the sender and the room, so they go through room_body and parse_room_only and
 * differ just in their header. RoomUserInfo has no room field and uses the user-only pair, and the
 * stay and money requests write and read their own two fields. Field order is the contract between
 * each builder and its parser.
 */
#include "net/codec/requests/room_requests.h"

#include "net/codec/requests/request_fields.h"
#include "net/codec/requests/request_headers.h"

namespace gostop::net {

// User 7 in room "12" gives `7|12|`. The result requests use this body too, so a change here also
// alters nagari.
std::string room_body(std::int64_t nUniqueID, std::string_view strRoomNo) {
  return RequestBodyWriter().add(nUniqueID).add(strRoomNo).take();
}

std::optional<RoomFields> parse_room_only(std::string_view body) {
  RequestFieldReader in(body, 2);
  RoomFields f;
  f.nUniqueID = in.int64();
  f.strRoomNo = in.text();
  // The reader is asked once, after both reads. A failure in either field drops the whole result.
  if (!in.ok()) return std::nullopt;
  return f;
}

Request req_RoomEntryStay(std::int64_t nUniqueID, std::int32_t nRoomType) {
  return {std::string(headers::kRoomEntryStay), RequestBodyWriter().add(nUniqueID).add(nRoomType).take()};
}

std::optional<RoomEntryStayFields> parse_RoomEntryStay(std::string_view body) {
  RequestFieldReader in(body, 2);
  RoomEntryStayFields f;
  f.nUniqueID = in.int64();
  f.nRoomType = in.int32();
  if (!in.ok()) return std::nullopt;
  return f;
}

Request req_RoomEntryCancel(std::int64_t nUniqueID, std::string_view strRoomNo) {
  return {std::string(headers::kRoomEntryCancel), room_body(nUniqueID, strRoomNo)};
}
std::optional<RoomFields> parse_RoomEntryCancel(std::string_view body) { return parse_room_only(body); }

Request req_RoomEntrySuc(std::int64_t nUniqueID, std::string_view strRoomNo) {
  return {std::string(headers::kRoomEntrySuc), room_body(nUniqueID, strRoomNo)};
}
std::optional<RoomFields> parse_RoomEntrySuc(std::string_view body) { return parse_room_only(body); }

Request req_RoomUserInfo(std::int64_t nUniqueID) {
  return {std::string(headers::kRoomUserInfo), user_only_body(nUniqueID)};
}
std::optional<UserFields> parse_RoomUserInfo(std::string_view body) { return parse_user_only(body); }

Request req_RoomOut(std::int64_t nUniqueID, std::string_view strRoomNo) {
  return {std::string(headers::kRoomOut), room_body(nUniqueID, strRoomNo)};
}
std::optional<RoomFields> parse_RoomOut(std::string_view body) { return parse_room_only(body); }

// The array order is the sending order, cancel first and then out. Both bodies are identical, so
// only the headers tell the two requests apart.
std::array<Request, 2> room_out_requests(std::int64_t nUniqueID, std::string_view strRoomNo) {
  return {req_RoomEntryCancel(nUniqueID, strRoomNo), req_RoomOut(nUniqueID, strRoomNo)};
}

// Both arguments are 64-bit ids: the sender comes first, the player asked about second. Swapped
// arguments would compile and ask about the wrong player.
Request req_UserMoney(std::int64_t nUniqueID, std::int64_t nSelectUnique) {
  return {std::string(headers::kUserMoney), RequestBodyWriter().add(nUniqueID).add(nSelectUnique).take()};
}

std::optional<UserMoneyFields> parse_UserMoney(std::string_view body) {
  RequestFieldReader in(body, 2);
  UserMoneyFields f;
  f.nUniqueID = in.int64();
  f.nSelectUnique = in.int64();
  if (!in.ok()) return std::nullopt;
  return f;
}

}  // namespace gostop::net
