/*
 * Turns the shop's successful replies into "|"-separated payloads and reads them back. Builders
 * write fields through ReplyWriter in a fixed order; the parser of the same name must read them in
 * that order, since the fields carry no names. A parser reads all its fields before asking ok()
 * once, so a struct filled from a bad payload is dropped and the caller gets nullopt.
 */
#include "net/codec/replies/shop_replies.h"

#include <limits>

namespace gostop::net {

namespace {

constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();

}  // namespace

ServerReply build_BuyItem_reply(const BuyItemReply& reply) {
  return {Msg::BuyItem, buy_results::kBought, ReplyWriter().add(reply.nGameMoney).take()};
}

std::optional<BuyItemReply> parse_BuyItem_reply(std::string_view text) {
  ReplyReader in(text, 1);
  BuyItemReply r;
  r.nGameMoney = in.int64();
  if (!in.ok()) return std::nullopt;
  return r;
}

ServerReply build_StoreReceipt_reply(const StoreReceiptReply& reply) {
  return {Msg::StoreReceipt, receipt_results::kCredited, ReplyWriter().add(reply.nGameMoney).take()};
}

std::optional<StoreReceiptReply> parse_StoreReceipt_reply(std::string_view text) {
  ReplyReader in(text, 1);
  StoreReceiptReply r;
  r.nGameMoney = in.int64();
  if (!in.ok()) return std::nullopt;
  return r;
}

// One leading field, then three per item: nBankLeft 60 and one equipped item of type 2, number 5
// give "60|2|5|1|".
ServerReply build_OwnedItems_reply(const OwnedItemsReply& reply) {
  ReplyWriter out;
  out.add(reply.nBankLeft);
  for (const auto& item : reply.items) out.add(item.nType).add(item.nIdx).add(std::int64_t{item.bEquip ? 1 : 0});
  return {Msg::OwnedItems, 0, out.take()};
}

std::optional<OwnedItemsReply> parse_OwnedItems_reply(std::string_view text) {
  ReplyReader in(text, ReplyReader::kAnyCount);
  OwnedItemsReply r;
  const std::size_t n = in.size();
  // Valid sizes are 1, 4, 7 and so on; 5 fields leave a remainder of 1 and are refused. Zero needs
  // its own test because n - 1 would wrap to the largest size_t, which is divisible by 3.
  if (n == 0 || (n - 1) % 3 != 0) return std::nullopt;
  r.nBankLeft = in.in_range(0, std::numeric_limits<std::int64_t>::max());
  for (std::size_t i = 1; i < n; i += 3) {
    OwnedItem item;
    // The range check comes before the narrowing cast, so an accepted reply never holds a
    // truncated number.
    item.nType = static_cast<std::int32_t>(in.in_range(kInt32Min, kInt32Max));
    item.nIdx = static_cast<std::int32_t>(in.in_range(kInt32Min, kInt32Max));
    item.bEquip = in.flag();
    r.items.push_back(item);
  }
  if (!in.ok()) return std::nullopt;
  return r;
}

ServerReply build_EquipItem_reply(const EquipItemReply& reply) {
  return {Msg::EquipItem, equip_results::kDone,
          ReplyWriter().add(reply.nType).add(reply.nIdx).add(std::int64_t{reply.bOn ? 1 : 0}).take()};
}

std::optional<EquipItemReply> parse_EquipItem_reply(std::string_view text) {
  ReplyReader in(text, 3);
  EquipItemReply r;
  r.nType = in.int32();
  r.nIdx = in.int32();
  r.bOn = in.flag();
  if (!in.ok()) return std::nullopt;
  return r;
}

ServerReply build_UserLook_reply(const UserLookReply& reply) {
  return {Msg::UserLook, 0,
          ReplyWriter().add(reply.Unique).add(reply.nProfile).add(reply.nOutline).add(reply.nEntrance).add(reply.nVoice).take()};
}

std::optional<UserLookReply> parse_UserLook_reply(std::string_view text) {
  ReplyReader in(text, 5);
  UserLookReply r;
  r.Unique = in.int64();
  r.nProfile = in.int32();
  r.nOutline = in.int32();
  r.nEntrance = in.int32();
  // Read as a signed number, so the -1 for no voice set comes back intact.
  r.nVoice = in.int32();
  if (!in.ok()) return std::nullopt;
  return r;
}

}  // namespace gostop::net
