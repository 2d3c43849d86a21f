/*
 * Builds and parses the inventory, point exchange, refill and point balance requests. Those that
 * need only the user id go through the shared user_only helpers; the others write the id first and
 * one more number after it. Their parsers expect exactly two fields in that order and give nullopt
 * when a read fails.
 */
#include "net/codec/requests/item_requests.h"

#include "net/codec/requests/request_fields.h"
#include "net/codec/requests/request_headers.h"

namespace gostop::net {

Request req_InventoryList(std::int64_t nUniqueID) {
  return {std::string(headers::kInventoryList), user_only_body(nUniqueID)};
}
std::optional<UserFields> parse_InventoryList(std::string_view body) { return parse_user_only(body); }

Request req_InventoryItemGet(std::int64_t nUniqueID, std::int64_t nIdx) {
  return {std::string(headers::kInventoryItemGet), RequestBodyWriter().add(nUniqueID).add(nIdx).take()};
}

std::optional<InventoryItemGetFields> parse_InventoryItemGet(std::string_view body) {
  RequestFieldReader in(body, 2);
  InventoryItemGetFields f;
  f.nUniqueID = in.int64();
  f.nIdx = in.int64();
  if (!in.ok()) return std::nullopt;
  return f;
}

// nCash goes out as given: the caller has already multiplied by 100, so an entered 50 arrives here
// as 5000 and must not be scaled again.
Request req_ChangeGameMoney(std::int64_t nUniqueID, std::int64_t nCash) {
  return {std::string(headers::kChangeGameMoney), RequestBodyWriter().add(nUniqueID).add(nCash).take()};
}

std::optional<ChangeGameMoneyFields> parse_ChangeGameMoney(std::string_view body) {
  RequestFieldReader in(body, 2);
  ChangeGameMoneyFields f;
  f.nUniqueID = in.int64();
  f.nCash = in.int64();
  if (!in.ok()) return std::nullopt;
  return f;
}

Request req_FreeRefillSet(std::int64_t nUniqueID) {
  return {std::string(headers::kFreeRefillSet), user_only_body(nUniqueID)};
}
std::optional<UserFields> parse_FreeRefillSet(std::string_view body) { return parse_user_only(body); }

Request req_FreeRefill(std::int64_t nUniqueID, std::int32_t nGold) {
  return {std::string(headers::kFreeRefill), RequestBodyWriter().add(nUniqueID).add(nGold).take()};
}

std::optional<FreeRefillFields> parse_FreeRefill(std::string_view body) {
  RequestFieldReader in(body, 2);
  FreeRefillFields f;
  f.nUniqueID = in.int64();
  // Unlike the id, this is a 32-bit field: 2147483647 is the largest value that parses, and one
  // more makes the whole request nullopt.
  f.nGold = in.int32();
  if (!in.ok()) return std::nullopt;
  return f;
}

Request req_NewMoney(std::int64_t nUniqueID) {
  return {std::string(headers::kNewMoney), user_only_body(nUniqueID)};
}
std::optional<UserFields> parse_NewMoney(std::string_view body) { return parse_user_only(body); }

}  // namespace gostop::net
