// Replies of the shop: a bought item, a credited store receipt, the owned decorations, an equipped
// decoration, and the look (equipped decorations) of a player in the room.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "net/codec/replies/server_reply.h"

namespace gostop::net {

// BuyItem results. 1 is the one the client answers with "금액이 부족하여 구매가 되지 않습니다.".
namespace buy_results {
inline constexpr std::uint8_t kBought = 0;
inline constexpr std::uint8_t kShort = 1;
inline constexpr std::uint8_t kNoSuchItem = 2;
inline constexpr std::uint8_t kAlreadyOwned = 3;
inline constexpr std::uint8_t kNotVerified = 4;  // money requests wait for the adult verification
inline constexpr std::uint8_t kAbnormal = 11;
}  // namespace buy_results

// StoreReceipt results.
namespace receipt_results {
inline constexpr std::uint8_t kCredited = 0;
inline constexpr std::uint8_t kInvalid = 1;   // forged, altered, another account's or an unknown product
inline constexpr std::uint8_t kAlreadyCredited = 2;
inline constexpr std::uint8_t kNotVerified = 4;
inline constexpr std::uint8_t kAbnormal = 11;
}  // namespace receipt_results

// EquipItem results.
namespace equip_results {
inline constexpr std::uint8_t kDone = 0;
inline constexpr std::uint8_t kNotOwned = 1;
inline constexpr std::uint8_t kTooManyEmoticons = 2;  // "장착 가능한 최대 개수를 초과했습니다."
inline constexpr std::uint8_t kNotEquippable = 3;     // a kind that is not worn, or taking off what cannot be
inline constexpr std::uint8_t kAbnormal = 11;
}  // namespace equip_results

// BuyItem, result 0: the game money left after the purchase.
struct BuyItemReply {
  std::int64_t nGameMoney = 0;
  bool operator==(const BuyItemReply&) const = default;
};
ServerReply build_BuyItem_reply(const BuyItemReply& reply);
std::optional<BuyItemReply> parse_BuyItem_reply(std::string_view text);

// StoreReceipt, result 0: the game money after the credit.
struct StoreReceiptReply {
  std::int64_t nGameMoney = 0;
  bool operator==(const StoreReceiptReply&) const = default;
};
ServerReply build_StoreReceipt_reply(const StoreReceiptReply& reply);
std::optional<StoreReceiptReply> parse_StoreReceipt_reply(std::string_view text);

// OwnedItems, result 0: the piggy bank's seconds left (0: none), then per owned decoration its kind,
// number and whether it is equipped: "left|type|idx|on|type|idx|on|...".
struct OwnedItem {
  std::int32_t nType = 0;
  std::int32_t nIdx = 0;
  bool bEquip = false;
  bool operator==(const OwnedItem&) const = default;
};
struct OwnedItemsReply {
  std::int64_t nBankLeft = 0;
  std::vector<OwnedItem> items;
  bool operator==(const OwnedItemsReply&) const = default;
};
ServerReply build_OwnedItems_reply(const OwnedItemsReply& reply);
std::optional<OwnedItemsReply> parse_OwnedItems_reply(std::string_view text);

// EquipItem, result 0: the decoration and whether it is now equipped.
struct EquipItemReply {
  std::int32_t nType = 0;
  std::int32_t nIdx = 0;
  bool bOn = false;
  bool operator==(const EquipItemReply&) const = default;
};
ServerReply build_EquipItem_reply(const EquipItemReply& reply);
std::optional<EquipItemReply> parse_EquipItem_reply(std::string_view text);

// UserLook, pushed after each UserEntry: a player's equipped profile image, outline, entrance effect and
// voice set (0 for no outline or entrance effect, -1 for no voice set; the profile image is 1001 or
// 1002 for the defaults).
struct UserLookReply {
  std::int64_t Unique = 0;
  std::int32_t nProfile = 1001;
  std::int32_t nOutline = 0;
  std::int32_t nEntrance = 0;
  std::int32_t nVoice = -1;
  bool operator==(const UserLookReply&) const = default;
};
ServerReply build_UserLook_reply(const UserLookReply& reply);
std::optional<UserLookReply> parse_UserLook_reply(std::string_view text);

}  // namespace gostop::net
