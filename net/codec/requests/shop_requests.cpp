/*
 * Builds and reads the shop requests for purchases, store receipts, owned decorations and
 * equipping. Requests with text fields are checked on both sides: the builder returns nullopt
 * before writing anything, and the parser applies the same checks to what it has read. Requests
 * made only of numbers and flags have nothing to refuse, so their builders return a plain Request.
 */
#include "net/codec/requests/shop_requests.h"

#include "net/codec/requests/request_fields.h"
#include "net/codec/requests/request_headers.h"

namespace gostop::net {

namespace {

// A 64-byte Ed25519 signature takes two digits a byte, hence exactly 128. Only lowercase a to f
// pass, so a signature in uppercase hexadecimal is refused.
bool is_signature(std::string_view text) {
  if (text.size() != 128) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace

// The permitted characters leave out "|", so a token can never split the body it is written into.
// "a.b:1" passes, while an empty text, "a|b" and a text of 65 characters fail. The explicit ASCII
// ranges keep the result independent of the locale.
bool is_shop_token(std::string_view text) {
  if (text.empty() || text.size() > 64) return false;
  for (char c : text) {
    const bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
                    c == '_' || c == '.' || c == ':';
    if (!ok) return false;
  }
  return true;
}

std::optional<Request> req_BuyItem(const BuyItemFields& f) {
  if (!is_shop_token(f.strOpKey)) return std::nullopt;
  return Request{std::string(headers::kBuyItem),
                 RequestBodyWriter().add(f.nUniqueID).add(f.nType).add(f.nIdx).add(f.strOpKey).take()};
}

std::optional<BuyItemFields> parse_BuyItem(std::string_view body) {
  RequestFieldReader in(body, 4);
  BuyItemFields f;
  f.nUniqueID = in.int64();
  f.nType = in.int32();
  f.nIdx = in.int32();
  f.strOpKey = in.text();
  // A body can have the right number of fields and still hold a bad key, so the token check
  // follows the reader's own check.
  if (!in.ok() || !is_shop_token(f.strOpKey)) return std::nullopt;
  return f;
}

std::optional<Request> req_StoreReceipt(const StoreReceiptFields& f) {
  // All three texts must pass before any body is built. The numbers go out as given.
  if (!is_shop_token(f.strTransaction) || !is_shop_token(f.strProduct) || !is_signature(f.strSignature)) {
    return std::nullopt;
  }
  return Request{std::string(headers::kStoreReceipt), RequestBodyWriter()
                                                           .add(f.nUniqueID)
                                                           .add(f.strTransaction)
                                                           .add(f.strProduct)
                                                           .add(f.nAccount)
                                                           .add(f.nTime)
                                                           .add(f.strSignature)
                                                           .take()};
}

std::optional<StoreReceiptFields> parse_StoreReceipt(std::string_view body) {
  RequestFieldReader in(body, 6);
  StoreReceiptFields f;
  f.nUniqueID = in.int64();
  f.strTransaction = in.text();
  f.strProduct = in.text();
  f.nAccount = in.int64();
  f.nTime = in.int64();
  f.strSignature = in.text();
  // These are the same text checks as in req_StoreReceipt. Keep both lists alike, or one side will
  // refuse what the other produces.
  if (!in.ok() || !is_shop_token(f.strTransaction) || !is_shop_token(f.strProduct) || !is_signature(f.strSignature)) {
    return std::nullopt;
  }
  return f;
}

Request req_OwnedItems(std::int64_t nUniqueID) { return {std::string(headers::kOwnedItems), user_only_body(nUniqueID)}; }
std::optional<UserFields> parse_OwnedItems(std::string_view body) { return parse_user_only(body); }

Request req_EquipItem(const EquipItemFields& f) {
  return {std::string(headers::kEquipItem),
          RequestBodyWriter().add(f.nUniqueID).add(f.nType).add(f.nIdx).add_flag(f.bOn).take()};
}

std::optional<EquipItemFields> parse_EquipItem(std::string_view body) {
  RequestFieldReader in(body, 4);
  EquipItemFields f;
  f.nUniqueID = in.int64();
  f.nType = in.int32();
  f.nIdx = in.int32();
  f.bOn = in.flag();
  // bOn starts as true in the struct, so this check also keeps a failed read from passing as a
  // request to equip.
  if (!in.ok()) return std::nullopt;
  return f;
}

}  // namespace gostop::net
