// Requests of a match in play: the first-player pick, the four-card choice, card plays, choices, shakes,
// the turn end and the money steal. Arguments follow the body order; strRoomNo is the room number the
// server gave, nMySeat the local seat (1 or 2).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "net/codec/requests/request.h"

namespace gostop::net {

// The body `nUniqueID|strRoomNo|nMySeat|` of the turn end and the choosing notice.
struct SeatFields {
  std::int64_t nUniqueID = 0;
  std::string strRoomNo;
  std::int32_t nMySeat = 0;
  bool operator==(const SeatFields&) const = default;
};

// The seat a card play names: the local seat when the player is the local one, otherwise the other seat
// (a client plays for a disconnected opponent under the opponent's id and seat).
std::int32_t seat_for_player(std::int64_t nUnique, std::int64_t local_unique, std::int32_t nMySeat);

// req_SelectSunCard, header "2006001": the first-player pick. Fields: nUniqueID, strRoomNo, nMySeat,
// nBoardIndex (the slot picked, 0 to 11).
Request req_SelectSunCard(std::int64_t nUniqueID, std::string_view strRoomNo, std::int32_t nMySeat,
                          std::int32_t nBoardIndex);

struct SelectSunCardFields {
  std::int64_t nUniqueID = 0;
  std::string strRoomNo;
  std::int32_t nMySeat = 0;
  std::int32_t nBoardIndex = 0;
  bool operator==(const SelectSunCardFields&) const = default;
};
std::optional<SelectSunCardFields> parse_SelectSunCard(std::string_view body);

// req_4CardChoice, header "2015001": the answer to holding four cards of a month. Fields: nUniqueID,
// strRoomNo, nMySeat, nType (0 stop and take the win, 1 play on).
Request req_4CardChoice(std::int64_t nUniqueID, std::string_view strRoomNo, std::int32_t nMySeat,
                        std::int32_t nType);

struct FourCardChoiceFields {
  std::int64_t nUniqueID = 0;
  std::string strRoomNo;
  std::int32_t nMySeat = 0;
  std::int32_t nType = 0;
  bool operator==(const FourCardChoiceFields&) const = default;
};
std::optional<FourCardChoiceFields> parse_4CardChoice(std::string_view body);

// req_TurnEnd, header "2016001": the turn needs no more decisions. Fields: nUniqueID, strRoomNo, nMySeat.
Request req_TurnEnd(std::int64_t nUniqueID, std::string_view strRoomNo, std::int32_t nMySeat);
std::optional<SeatFields> parse_TurnEnd(std::string_view body);

// req_PutCard, header "2100001": a card play, or the completion of a capture choice. Fields: nUniqueID,
// nUnique (the player who plays), strRoomNo, nSeat (that player's seat, see seat_for_player), CardPut
// (the played card, -1 when only a choice is completed), CardPut2 and CardPut3 (the other two cards of a
// bomb, else -1), CardBoard (the chosen board card, else -1).
Request req_PutCard(std::int64_t nUniqueID, std::int64_t nUnique, std::string_view strRoomNo,
                    std::int32_t nSeat, std::int32_t CardPut, std::int32_t CardPut2, std::int32_t CardPut3,
                    std::int32_t CardBoard);

struct PutCardFields {
  std::int64_t nUniqueID = 0;
  std::int64_t nUnique = 0;
  std::string strRoomNo;
  std::int32_t nSeat = 0;
  std::int32_t CardPut = -1;
  std::int32_t CardPut2 = -1;
  std::int32_t CardPut3 = -1;
  std::int32_t CardBoard = -1;
  bool operator==(const PutCardFields&) const = default;
};
std::optional<PutCardFields> parse_PutCard(std::string_view body);

// req_PutCardSelect, header "2110001": the local player is choosing between two board cards.
// Fields: nUniqueID, strRoomNo, nMySeat.
Request req_PutCardSelect(std::int64_t nUniqueID, std::string_view strRoomNo, std::int32_t nMySeat);
std::optional<SeatFields> parse_PutCardSelect(std::string_view body);

// req_PutCardShake, header "2120001": play a card and show three of its month. Fields: nUniqueID,
// strRoomNo, nMySeat, PutCard (the card to play), Card1, Card2, Card3 (the cards shown).
Request req_PutCardShake(std::int64_t nUniqueID, std::string_view strRoomNo, std::int32_t nMySeat,
                         std::int32_t PutCard, std::int32_t Card1, std::int32_t Card2, std::int32_t Card3);

struct PutCardShakeFields {
  std::int64_t nUniqueID = 0;
  std::string strRoomNo;
  std::int32_t nMySeat = 0;
  std::int32_t PutCard = -1;
  std::int32_t Card1 = -1;
  std::int32_t Card2 = -1;
  std::int32_t Card3 = -1;
  bool operator==(const PutCardShakeFields&) const = default;
};
std::optional<PutCardShakeFields> parse_PutCardShake(std::string_view body);

// req_MoneySteal, header "2160001": the money the local player claims from the opponent by a first-turn
// bonus. Fields: nUniqueID, strRoomNo, nMySeat, Money.
Request req_MoneySteal(std::int64_t nUniqueID, std::string_view strRoomNo, std::int32_t nMySeat,
                       std::int64_t Money);

struct MoneyStealFields {
  std::int64_t nUniqueID = 0;
  std::string strRoomNo;
  std::int32_t nMySeat = 0;
  std::int64_t Money = 0;
  bool operator==(const MoneyStealFields&) const = default;
};
std::optional<MoneyStealFields> parse_MoneySteal(std::string_view body);

}  // namespace gostop::net
