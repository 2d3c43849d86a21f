// A receipt of the store for real money and its Ed25519 signature (libsodium). The store stand-in signs
// receipts with its secret key; the game server checks them with the store's public key before it
// credits anything. The signed text binds every field, so no field can be altered on the way.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gostop::server {

struct StoreReceipt {
  std::string transaction_id;
  std::string product_id;
  std::int64_t account_id = 0;
  std::int64_t time = 0;      // seconds since the epoch
  std::string signature_hex;  // 128 hexadecimal digits
};

using StorePublicKey = std::array<unsigned char, 32>;
using StoreSecretKey = std::array<unsigned char, 64>;

// The exact text the signature covers.
std::string receipt_message(const StoreReceipt& receipt);
// Signs the receipt in place.
void sign_receipt(StoreReceipt& receipt, const StoreSecretKey& secret);
// True when the signature is the store's over every field of the receipt.
bool receipt_signed_by(const StoreReceipt& receipt, const StorePublicKey& key);

// Lower-case hexadecimal text of bytes, and back (nullopt unless exactly 2 * N hexadecimal digits).
std::string to_hex(const unsigned char* data, std::size_t size);
std::optional<StorePublicKey> public_key_from_hex(std::string_view hex);

// The store's key pair from `path` (the 64-byte secret key, which holds the public key too), made and
// written (mode 0600) when the file does not exist. Throws std::runtime_error on a bad or unreadable file.
StoreSecretKey load_or_create_store_key(const std::string& path);
StorePublicKey public_key_of(const StoreSecretKey& secret);

}  // namespace gostop::server
