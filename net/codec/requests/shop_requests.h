// Requests of the shop: buying a game item, handing in a store receipt, the owned decorations and
// equipping one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "net/codec/requests/request.h"
#include "net/codec/requests/user_fields.h"

namespace gostop::net {

// An operation key, a store transaction id or a product id: 1 to 64 characters of letters, digits,
// "-", "_", "." and ":". Every text field of the shop's requests is one.
bool is_shop_token(std::string_view text);

// req_BuyItem, header "1600001": buy one game item. Fields: nUniqueID, nType (the item's kind), nIdx
// (its number), strOpKey (the client's key of this purchase: a repeated request with the same key is
// answered without charging again). The price is the server's own.
struct BuyItemFields {
  std::int64_t nUniqueID = 0;
  std::int32_t nType = 0;
  std::int32_t nIdx = 0;
  std::string strOpKey;
  bool operator==(const BuyItemFields&) const = default;
};
// nullopt when the operation key is not a shop token.
std::optional<Request> req_BuyItem(const BuyItemFields& fields);
std::optional<BuyItemFields> parse_BuyItem(std::string_view body);

// req_StoreReceipt, header "1610001": a receipt of the store for real money. Fields: nUniqueID,
// strTransaction, strProduct, nAccount (the account the store sold to), nTime (seconds since the
// epoch), strSignature (the store's Ed25519 signature, 128 hexadecimal digits).
struct StoreReceiptFields {
  std::int64_t nUniqueID = 0;
  std::string strTransaction;
  std::string strProduct;
  std::int64_t nAccount = 0;
  std::int64_t nTime = 0;
  std::string strSignature;
  bool operator==(const StoreReceiptFields&) const = default;
};
// nullopt when a text field is not a shop token or the signature is not 128 hexadecimal digits.
std::optional<Request> req_StoreReceipt(const StoreReceiptFields& fields);
std::optional<StoreReceiptFields> parse_StoreReceipt(std::string_view body);

// req_OwnedItems, header "1620001": the decorations the player owns and which are equipped, and the
// piggy bank's period. Fields: nUniqueID.
Request req_OwnedItems(std::int64_t nUniqueID);
std::optional<UserFields> parse_OwnedItems(std::string_view body);

// req_EquipItem, header "1630001": equip (bOn 1) or take off (bOn 0) one owned decoration. Fields:
// nUniqueID, nType, nIdx, bOn.
struct EquipItemFields {
  std::int64_t nUniqueID = 0;
  std::int32_t nType = 0;
  std::int32_t nIdx = 0;
  bool bOn = true;
  bool operator==(const EquipItemFields&) const = default;
};
Request req_EquipItem(const EquipItemFields& fields);
std::optional<EquipItemFields> parse_EquipItem(std::string_view body);

}  // namespace gostop::net
