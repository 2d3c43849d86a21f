/*
 * Builds and reads the requests that carry a player's end-of-turn choices and the results of a
 * game. Each builder pairs a header constant with a body written field by field, and the matching
 * parser reads the same fields in the same order, so the two must change together. Go/Stop and the
 * ninth-month choice share decision_body and parse_decision, while nagari borrows room_body and
 * parse_room_only from the room requests. Parsers give either a complete set of fields or nullopt.
 */
#include "net/codec/requests/result_requests.h"

#include "net/codec/requests/request_fields.h"
#include "net/codec/requests/request_headers.h"

namespace gostop::net {
namespace {

// With ids 7 and 9, room "12" and type 1 the body is `7|9|12|1|`. Both ids have the same type, so
// swapping them would still compile.
std::string decision_body(std::int64_t nUniqueID, std::int64_t Unique, std::string_view strRoomNo,
                          std::int32_t nType) {
  return RequestBodyWriter().add(nUniqueID).add(Unique).add(strRoomNo).add(nType).take();
}

std::optional<PlayerDecisionFields> parse_decision(std::string_view body) {
  // The count equals the number of reads below. A field added to decision_body needs one more read
  // here and a higher count.
  RequestFieldReader in(body, 4);
  PlayerDecisionFields f;
  f.nUniqueID = in.int64();
  f.Unique = in.int64();
  f.strRoomNo = in.text();
  f.nType = in.int32();
  // One check covers all four reads, so nothing in f may be relied on before it passes.
  if (!in.ok()) return std::nullopt;
  return f;
}

}  // namespace

Request req_GoStop(std::int64_t nUniqueID, std::int64_t Unique, std::string_view strRoomNo,
                   std::int32_t nType) {
  return {std::string(headers::kGoStop), decision_body(nUniqueID, Unique, strRoomNo, nType)};
}
// A Go/Stop body looks just like a ninth-month body, so the header has to pick the parser.
std::optional<PlayerDecisionFields> parse_GoStop(std::string_view body) { return parse_decision(body); }

Request req_9CardMove(std::int64_t nUniqueID, std::int64_t Unique, std::string_view strRoomNo,
                      std::int32_t nType) {
  return {std::string(headers::k9CardMove), decision_body(nUniqueID, Unique, strRoomNo, nType)};
}
std::optional<PlayerDecisionFields> parse_9CardMove(std::string_view body) { return parse_decision(body); }

Request req_Nagari(std::int64_t nUniqueID, std::string_view strRoomNo) {
  return {std::string(headers::kNagari), room_body(nUniqueID, strRoomNo)};
}
std::optional<RoomFields> parse_Nagari(std::string_view body) { return parse_room_only(body); }

Request req_ResultCard(std::int64_t nUniqueID, std::int64_t UserUnique, std::string_view strRoomNo) {
  return {std::string(headers::kResultCard),
          RequestBodyWriter().add(nUniqueID).add(UserUnique).add(strRoomNo).take()};
}

std::optional<ResultCardFields> parse_ResultCard(std::string_view body) {
  RequestFieldReader in(body, 3);
  ResultCardFields f;
  f.nUniqueID = in.int64();
  f.UserUnique = in.int64();
  f.strRoomNo = in.text();
  if (!in.ok()) return std::nullopt;
  return f;
}

Request req_ResultMoney(std::int64_t nUniqueID, std::int64_t Unique, std::string_view strRoomNo,
                        std::int64_t nMoney, std::int32_t nScore, bool bCheckZeltMisson) {
  return {std::string(headers::kResultMoney), RequestBodyWriter()
                                                  .add(nUniqueID)
                                                  .add(Unique)
                                                  .add(strRoomNo)
                                                  .add(nMoney)
                                                  .add(nScore)
                                                  .add_flag(bCheckZeltMisson)
                                                  .take()};
}

// The six reads mirror the six writes of req_ResultMoney, with flag() as the partner of
// add_flag().
std::optional<ResultMoneyFields> parse_ResultMoney(std::string_view body) {
  RequestFieldReader in(body, 6);
  ResultMoneyFields f;
  f.nUniqueID = in.int64();
  f.Unique = in.int64();
  f.strRoomNo = in.text();
  f.nMoney = in.int64();
  f.nScore = in.int32();
  f.bCheckZeltMisson = in.flag();
  if (!in.ok()) return std::nullopt;
  return f;
}

}  // namespace gostop::net
