/*
 * Turns the moves of a match into request bodies and back. Builders append the fields to a
 * RequestBodyWriter in a fixed order, and each parser asks the reader for that same order and
 * count. A failed read leaves a default value behind, so a struct is returned only after ok() has
 * been tested past the last field. The turn end and the choosing notice share one body and one
 * parser.
 */
#include "net/codec/requests/match_requests.h"

#include "net/codec/requests/request_fields.h"
#include "net/codec/requests/request_headers.h"

namespace gostop::net {
namespace {

// User 5 in room "12" at seat 2 gives "5|12|2|". The room number goes in as it is, so it must hold
// no "|": "1|2" would make four fields and parse_seat_only would reject the body.
std::string seat_body(std::int64_t nUniqueID, std::string_view strRoomNo, std::int32_t nMySeat) {
  return RequestBodyWriter().add(nUniqueID).add(strRoomNo).add(nMySeat).take();
}

// The room number is copied into the struct, so the result may outlive the body text. The seat is
// not compared with 1 and 2 here.
std::optional<SeatFields> parse_seat_only(std::string_view body) {
  RequestFieldReader in(body, 3);
  SeatFields f;
  f.nUniqueID = in.int64();
  f.strRoomNo = in.text();
  f.nMySeat = in.int32();
  if (!in.ok()) return std::nullopt;
  return f;
}

}  // namespace

// With two seats the other one follows from nMySeat: 1 gives 2 and 2 gives 1. Any other nMySeat
// comes back unchanged for the local player and as 1 for the opponent, so the local seat must be
// known before the call.
std::int32_t seat_for_player(std::int64_t nUnique, std::int64_t local_unique, std::int32_t nMySeat) {
  if (nUnique == local_unique) return nMySeat;
  return nMySeat == 1 ? 2 : 1;
}

Request req_SelectSunCard(std::int64_t nUniqueID, std::string_view strRoomNo, std::int32_t nMySeat,
                          std::int32_t nBoardIndex) {
  return {std::string(headers::kSelectSunCard),
          RequestBodyWriter().add(nUniqueID).add(strRoomNo).add(nMySeat).add(nBoardIndex).take()};
}

// nBoardIndex is not compared with the range 0 to 11 here; that is left to the caller.
std::optional<SelectSunCardFields> parse_SelectSunCard(std::string_view body) {
  RequestFieldReader in(body, 4);
  SelectSunCardFields f;
  f.nUniqueID = in.int64();
  f.strRoomNo = in.text();
  f.nMySeat = in.int32();
  f.nBoardIndex = in.int32();
  if (!in.ok()) return std::nullopt;
  return f;
}

Request req_4CardChoice(std::int64_t nUniqueID, std::string_view strRoomNo, std::int32_t nMySeat,
                        std::int32_t nType) {
  return {std::string(headers::k4CardChoice),
          RequestBodyWriter().add(nUniqueID).add(strRoomNo).add(nMySeat).add(nType).take()};
}

// Same layout as the first-player pick, so either body would parse here; the header decides which
// parser applies.
std::optional<FourCardChoiceFields> parse_4CardChoice(std::string_view body) {
  RequestFieldReader in(body, 4);
  FourCardChoiceFields f;
  f.nUniqueID = in.int64();
  f.strRoomNo = in.text();
  f.nMySeat = in.int32();
  f.nType = in.int32();
  if (!in.ok()) return std::nullopt;
  return f;
}

Request req_TurnEnd(std::int64_t nUniqueID, std::string_view strRoomNo, std::int32_t nMySeat) {
  return {std::string(headers::kTurnEnd), seat_body(nUniqueID, strRoomNo, nMySeat)};
}
std::optional<SeatFields> parse_TurnEnd(std::string_view body) { return parse_seat_only(body); }

// A plain play of card 7 by user 5 in room "12" at seat 1 gives "5|5|12|1|7|-1|-1|-1|". Unused
// cards are passed as -1 and still written, because the reader insists on eight fields.
Request req_PutCard(std::int64_t nUniqueID, std::int64_t nUnique, std::string_view strRoomNo,
                    std::int32_t nSeat, std::int32_t CardPut, std::int32_t CardPut2, std::int32_t CardPut3,
                    std::int32_t CardBoard) {
  return {std::string(headers::kPutCard), RequestBodyWriter()
                                              .add(nUniqueID)
                                              .add(nUnique)
                                              .add(strRoomNo)
                                              .add(nSeat)
                                              .add(CardPut)
                                              .add(CardPut2)
                                              .add(CardPut3)
                                              .add(CardBoard)
                                              .take()};
}

std::optional<PutCardFields> parse_PutCard(std::string_view body) {
  RequestFieldReader in(body, 8);
  PutCardFields f;
  f.nUniqueID = in.int64();
  f.nUnique = in.int64();
  f.strRoomNo = in.text();
  f.nSeat = in.int32();
  f.CardPut = in.int32();
  f.CardPut2 = in.int32();
  f.CardPut3 = in.int32();
  f.CardBoard = in.int32();
  if (!in.ok()) return std::nullopt;
  return f;
}

Request req_PutCardSelect(std::int64_t nUniqueID, std::string_view strRoomNo, std::int32_t nMySeat) {
  return {std::string(headers::kPutCardSelect), seat_body(nUniqueID, strRoomNo, nMySeat)};
}
std::optional<SeatFields> parse_PutCardSelect(std::string_view body) { return parse_seat_only(body); }

// PutCard comes before the three cards shown; all four are int32 values, so swapped arguments
// compile and still parse.
Request req_PutCardShake(std::int64_t nUniqueID, std::string_view strRoomNo, std::int32_t nMySeat,
                         std::int32_t PutCard, std::int32_t Card1, std::int32_t Card2, std::int32_t Card3) {
  return {std::string(headers::kPutCardShake), RequestBodyWriter()
                                                   .add(nUniqueID)
                                                   .add(strRoomNo)
                                                   .add(nMySeat)
                                                   .add(PutCard)
                                                   .add(Card1)
                                                   .add(Card2)
                                                   .add(Card3)
                                                   .take()};
}

std::optional<PutCardShakeFields> parse_PutCardShake(std::string_view body) {
  RequestFieldReader in(body, 7);
  PutCardShakeFields f;
  f.nUniqueID = in.int64();
  f.strRoomNo = in.text();
  f.nMySeat = in.int32();
  f.PutCard = in.int32();
  f.Card1 = in.int32();
  f.Card2 = in.int32();
  f.Card3 = in.int32();
  if (!in.ok()) return std::nullopt;
  return f;
}

Request req_MoneySteal(std::int64_t nUniqueID, std::string_view strRoomNo, std::int32_t nMySeat,
                       std::int64_t Money) {
  return {std::string(headers::kMoneySteal),
          RequestBodyWriter().add(nUniqueID).add(strRoomNo).add(nMySeat).add(Money).take()};
}

std::optional<MoneyStealFields> parse_MoneySteal(std::string_view body) {
  RequestFieldReader in(body, 4);
  MoneyStealFields f;
  f.nUniqueID = in.int64();
  f.strRoomNo = in.text();
  f.nMySeat = in.int32();
  // Read at 64 bits, as it was written: a sum such as 3000000000 would not fit an int32.
  f.Money = in.int64();
  if (!in.ok()) return std::nullopt;
  return f;
}

}  // namespace gostop::net
