// Requests of the inventory, the point exchange and the free refill.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "net/codec/requests/request.h"
#include "net/codec/requests/user_fields.h"

namespace gostop::net {

// req_InventoryList, header "1200001": the rewards waiting to be collected. Fields: nUniqueID.
// Answered by fixed-layout inventory records.
Request req_InventoryList(std::int64_t nUniqueID);
std::optional<UserFields> parse_InventoryList(std::string_view body);

// req_InventoryItemGet, header "1210001": collect one entry. Fields: nUniqueID, nIdx (the entry's id).
Request req_InventoryItemGet(std::int64_t nUniqueID, std::int64_t nIdx);

struct InventoryItemGetFields {
  std::int64_t nUniqueID = 0;
  std::int64_t nIdx = 0;
  bool operator==(const InventoryItemGetFields&) const = default;
};
std::optional<InventoryItemGetFields> parse_InventoryItemGet(std::string_view body);

// req_ChangeGameMoney, header "1116001": exchange points into game money. Fields: nUniqueID, nCash (the
// amount entered times 100).
Request req_ChangeGameMoney(std::int64_t nUniqueID, std::int64_t nCash);

struct ChangeGameMoneyFields {
  std::int64_t nUniqueID = 0;
  std::int64_t nCash = 0;
  bool operator==(const ChangeGameMoneyFields&) const = default;
};
std::optional<ChangeGameMoneyFields> parse_ChangeGameMoney(std::string_view body);

// req_FreeRefillSet, header "1400001": refills left today and the refill amount. Fields: nUniqueID.
Request req_FreeRefillSet(std::int64_t nUniqueID);
std::optional<UserFields> parse_FreeRefillSet(std::string_view body);

// req_FreeRefill, header "1410001": a refill after a watched advert. Fields: nUniqueID, nGold (the refill
// amount the client shows; the server pays its own amount).
Request req_FreeRefill(std::int64_t nUniqueID, std::int32_t nGold);

struct FreeRefillFields {
  std::int64_t nUniqueID = 0;
  std::int32_t nGold = 0;
  bool operator==(const FreeRefillFields&) const = default;
};
std::optional<FreeRefillFields> parse_FreeRefill(std::string_view body);

// req_NewMoney, header "9520001": the exchangeable point balance. Fields: nUniqueID.
Request req_NewMoney(std::int64_t nUniqueID);
std::optional<UserFields> parse_NewMoney(std::string_view body);

}  // namespace gostop::net
