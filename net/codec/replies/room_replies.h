// Replies of the rooms and the match (all but the deal and the card play, whose layouts belong to the
// rules core: match/play/put_card_message.h and the server's MatchGame write and read those).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/codec/replies/server_reply.h"

namespace gostop::net {

// RoomEntryStay, result 0: the room the player now waits in. Results 1 (not enough money) and 2 (no
// room left) carry nothing.
struct RoomEntryStayReply {
  std::string strRoomNo;  // never empty
  bool operator==(const RoomEntryStayReply&) const = default;
};
ServerReply build_RoomEntryStay_reply(const RoomEntryStayReply& reply);
std::optional<RoomEntryStayReply> parse_RoomEntryStay_reply(std::string_view text);

// RoomEntry: both players of a room are paired; the room and its type.
struct RoomEntryReply {
  std::string strRoomNo;  // never empty
  std::int32_t nRoomType = 0;
  bool operator==(const RoomEntryReply&) const = default;
};
ServerReply build_RoomEntry_reply(const RoomEntryReply& reply);
std::optional<RoomEntryReply> parse_RoomEntry_reply(std::string_view text);

// UserEntry: one player of the room, its level and its account id.
struct UserEntryReply {
  std::int64_t Unique = 0;
  std::int32_t nLevel = 1001;
  std::string strID;
  bool operator==(const UserEntryReply&) const = default;
};
ServerReply build_UserEntry_reply(const UserEntryReply& reply);
std::optional<UserEntryReply> parse_UserEntry_reply(std::string_view text);

// RoomOut: a player left (kind 0), reserved its exit (1) or withdrew the reservation (2).
struct RoomOutReply {
  std::int64_t Unique = 0;
  std::int32_t nKind = 0;
  bool operator==(const RoomOutReply&) const = default;
};
ServerReply build_RoomOut_reply(const RoomOutReply& reply);
std::optional<RoomOutReply> parse_RoomOut_reply(std::string_view text);

// MySeat: the receiver's seat, 1 or 2.
struct MySeatReply {
  std::int32_t nMySeat = 1;
  bool operator==(const MySeatReply&) const = default;
};
ServerReply build_MySeat_reply(const MySeatReply& reply);
std::optional<MySeatReply> parse_MySeat_reply(std::string_view text);

// SelectSunCard, result 0: a player picked a face-down card of the first-player pick; the month
// (0 to 11) it shows.
struct SelectSunCardReply {
  std::int64_t Unique = 0;
  std::int32_t nSlot = 0;
  std::int32_t nMonth = 0;
  bool operator==(const SelectSunCardReply&) const = default;
};
ServerReply build_SelectSunCard_reply(const SelectSunCardReply& reply);
std::optional<SelectSunCardReply> parse_SelectSunCard_reply(std::string_view text);

// The replies that name only a player: SunCardResult (who leads), BoardCard4Card and 4CardChoice (who
// wins by four of a month), SetTurn (whose turn begins), PutCardSelect (who is choosing).
struct PlayerReply {
  std::int64_t Unique = 0;
  bool operator==(const PlayerReply&) const = default;
};
// `message` must be one of the five above (std::invalid_argument otherwise).
ServerReply build_player_reply(Msg message, const PlayerReply& reply);
std::optional<PlayerReply> parse_player_reply(std::string_view text);

// UserCard4Card: a player holds four cards of a month and must answer; the kind is always 1 today.
struct UserCard4CardReply {
  std::int64_t Unique = 0;
  std::int32_t nType = 1;
  bool operator==(const UserCard4CardReply&) const = default;
};
ServerReply build_UserCard4Card_reply(const UserCard4CardReply& reply);
std::optional<UserCard4CardReply> parse_UserCard4Card_reply(std::string_view text);

// SetMission: the game's mission.
struct SetMissionReply {
  std::int32_t nMissionType = 0;
  bool operator==(const SetMissionReply&) const = default;
};
ServerReply build_SetMission_reply(const SetMissionReply& reply);
std::optional<SetMissionReply> parse_SetMission_reply(std::string_view text);

// PutCardShake: a player plays a card showing three of its month.
struct PutCardShakeReply {
  std::int64_t Unique = 0;
  std::int32_t PutCard = 0;
  std::int32_t Card1 = 0;
  std::int32_t Card2 = 0;
  std::int32_t Card3 = 0;
  bool operator==(const PutCardShakeReply&) const = default;
};
ServerReply build_PutCardShake_reply(const PutCardShakeReply& reply);
std::optional<PutCardShakeReply> parse_PutCardShake_reply(std::string_view text);

// 9CardMove and GoStop: a player's decision (nType 1: the animal moves / Go; 0: it stays / Stop).
struct DecisionReply {
  std::int64_t Unique = 0;
  bool bYes = false;
  bool operator==(const DecisionReply&) const = default;
};
// `message` must be NineCardMove or GoStop (std::invalid_argument otherwise).
ServerReply build_decision_reply(Msg message, const DecisionReply& reply);
std::optional<DecisionReply> parse_decision_reply(std::string_view text);

// MoneySteal, result 0: the receiver of a first-turn steal and the money it got (never negative).
struct MoneyStealReply {
  std::int64_t Unique = 0;
  std::int64_t nMoney = 0;
  bool operator==(const MoneyStealReply&) const = default;
};
ServerReply build_MoneySteal_reply(const MoneyStealReply& reply);
std::optional<MoneyStealReply> parse_MoneySteal_reply(std::string_view text);

// ResultCard: the opponent's hand after the game, as card serials (may be empty).
struct ResultCardReply {
  std::vector<std::int32_t> cards;
  bool operator==(const ResultCardReply&) const = default;
};
ServerReply build_ResultCard_reply(const ResultCardReply& reply);
std::optional<ResultCardReply> parse_ResultCard_reply(std::string_view text);

// DisconnectUser: the opponent is gone. During a game it carries the gone player's hand (serials, may
// be empty); outside a game it is the lone separator "|" (no hand).
struct DisconnectUserReply {
  std::optional<std::vector<std::int32_t>> hand;
  bool operator==(const DisconnectUserReply&) const = default;
};
ServerReply build_DisconnectUser_reply(const DisconnectUserReply& reply);
std::optional<DisconnectUserReply> parse_DisconnectUser_reply(std::string_view text);

}  // namespace gostop::net
