// Replies of the lobby: money, record, rank, points, refills, the waiting marks, another player's
// money, the notices' texts and the pay-out of an inventory entry. Each answers result 0 with the
// fields below; the refusals are result-only replies.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/codec/replies/server_reply.h"

namespace gostop::net {

// TavroMoney: the game money and the dia (the client reads the dia as a 32-bit number).
struct TavroMoneyReply {
  std::int64_t nGameMoney = 0;
  std::int32_t nDia = 0;
  bool operator==(const TavroMoneyReply&) const = default;
};
ServerReply build_TavroMoney_reply(const TavroMoneyReply& reply);
std::optional<TavroMoneyReply> parse_TavroMoney_reply(std::string_view text);

// WinLose: wins and losses.
struct WinLoseReply {
  std::int64_t nWin = 0;
  std::int64_t nLose = 0;
  bool operator==(const WinLoseReply&) const = default;
};
ServerReply build_WinLose_reply(const WinLoseReply& reply);
std::optional<WinLoseReply> parse_WinLose_reply(std::string_view text);

// Ranker: the user asked about and its rank (0: not ranked).
struct RankerReply {
  std::int64_t Unique = 0;
  std::int64_t nRank = 0;
  bool operator==(const RankerReply&) const = default;
};
ServerReply build_Ranker_reply(const RankerReply& reply);
std::optional<RankerReply> parse_Ranker_reply(std::string_view text);

// NewMoney: points, game money, dia, the game money the whole exchangeable balance would buy, and the
// exchangeable balance.
struct NewMoneyReply {
  std::int64_t nPoint = 0;
  std::int64_t nGameMoney = 0;
  std::int64_t nDia = 0;
  std::int64_t nWorth = 0;
  std::int64_t nExchangeable = 0;
  bool operator==(const NewMoneyReply&) const = default;
};
ServerReply build_NewMoney_reply(const NewMoneyReply& reply);
std::optional<NewMoneyReply> parse_NewMoney_reply(std::string_view text);

// FreeRefillSet: refills left today and the amount of one.
struct FreeRefillSetReply {
  std::int64_t nLeft = 0;
  std::int64_t nGold = 0;
  bool operator==(const FreeRefillSetReply&) const = default;
};
ServerReply build_FreeRefillSet_reply(const FreeRefillSetReply& reply);
std::optional<FreeRefillSetReply> parse_FreeRefillSet_reply(std::string_view text);

// RoomInfo: one mark per room of the lobby's list, "1" when a player waits there.
struct RoomInfoReply {
  std::vector<bool> waiting;
  bool operator==(const RoomInfoReply&) const = default;
};
ServerReply build_RoomInfo_reply(const RoomInfoReply& reply);
std::optional<RoomInfoReply> parse_RoomInfo_reply(std::string_view text);

// UserMoney: the player asked about and its game money.
struct UserMoneyReply {
  std::int64_t nSelectUnique = 0;
  std::int64_t nGameMoney = 0;
  bool operator==(const UserMoneyReply&) const = default;
};
ServerReply build_UserMoney_reply(const UserMoneyReply& reply);
std::optional<UserMoneyReply> parse_UserMoney_reply(std::string_view text);

// NoticeItemView: the notice id and its text.
struct NoticeItemViewReply {
  std::int64_t nUnique = 0;
  std::string strText;
  bool operator==(const NoticeItemViewReply&) const = default;
};
ServerReply build_NoticeItemView_reply(const NoticeItemViewReply& reply);
std::optional<NoticeItemViewReply> parse_NoticeItemView_reply(std::string_view text);

// NoticeLobbySet: the lobby's notice line (empty when there is none).
struct NoticeLobbySetReply {
  std::string strTitle;
  bool operator==(const NoticeLobbySetReply&) const = default;
};
ServerReply build_NoticeLobbySet_reply(const NoticeLobbySetReply& reply);
std::optional<NoticeLobbySetReply> parse_NoticeLobbySet_reply(std::string_view text);

// InventoryItemGet: the entry collected.
struct InventoryItemGetReply {
  std::int64_t nIdx = 0;
  bool operator==(const InventoryItemGetReply&) const = default;
};
ServerReply build_InventoryItemGet_reply(const InventoryItemGetReply& reply);
std::optional<InventoryItemGetReply> parse_InventoryItemGet_reply(std::string_view text);

}  // namespace gostop::net
