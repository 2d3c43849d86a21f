/*
 * Turns a receipt into one line of text, signs that text with Ed25519, checks such signatures, and
 * loads or makes the key pair they depend on. Signing and checking both build the text through
 * receipt_message, so they agree on every byte. Signatures and public keys travel as hexadecimal
 * text, while the secret key lies on disk as raw bytes.
 */
#include "server/store/store_receipt.h"

#include <sodium.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace gostop::server {

namespace {

void need_sodium() {
  // sodium_init returns 1 when the library is already set up, so only a negative result is a
  // failure and repeated calls are harmless.
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
}

}  // namespace

// Transaction txn-1, product gold, account 7 and time 100 give
// "gostop-store-receipt|txn-1|gold|7|100". Changing the prefix or the order invalidates every
// signature already issued.
std::string receipt_message(const StoreReceipt& r) {
  return "gostop-store-receipt|" + r.transaction_id + "|" + r.product_id + "|" + std::to_string(r.account_id) + "|" +
         std::to_string(r.time);
}

void sign_receipt(StoreReceipt& receipt, const StoreSecretKey& secret) {
  need_sodium();
  const std::string message = receipt_message(receipt);
  std::array<unsigned char, crypto_sign_BYTES> signature{};
  crypto_sign_detached(signature.data(), nullptr, reinterpret_cast<const unsigned char*>(message.data()),
                       message.size(), secret.data());
  receipt.signature_hex = to_hex(signature.data(), signature.size());
}

bool receipt_signed_by(const StoreReceipt& receipt, const StorePublicKey& key) {
  need_sodium();
  if (receipt.signature_hex.size() != 2 * crypto_sign_BYTES) return false;
  std::array<unsigned char, crypto_sign_BYTES> signature{};
  std::size_t length = 0;
  // With no characters to ignore and no end pointer, a non-hexadecimal digit makes the decoding
  // fail instead of ending it early.
  if (sodium_hex2bin(signature.data(), signature.size(), receipt.signature_hex.data(), receipt.signature_hex.size(),
                     nullptr, &length, nullptr) != 0 ||
      length != signature.size()) {
    return false;
  }
  const std::string message = receipt_message(receipt);
  return crypto_sign_verify_detached(signature.data(), reinterpret_cast<const unsigned char*>(message.data()),
                                     message.size(), key.data()) == 0;
}

std::string to_hex(const unsigned char* data, std::size_t size) {
  // sodium_bin2hex also writes a closing zero: 2 bytes need 5 characters, and pop_back leaves the
  // 4 digits.
  std::string out(size * 2 + 1, '\0');
  sodium_bin2hex(out.data(), out.size(), data, size);
  out.pop_back();
  return out;
}

std::optional<StorePublicKey> public_key_from_hex(std::string_view hex) {
  StorePublicKey key{};
  if (hex.size() != 2 * key.size()) return std::nullopt;
  std::size_t length = 0;
  if (sodium_hex2bin(key.data(), key.size(), hex.data(), hex.size(), nullptr, &length, nullptr) != 0 ||
      length != key.size()) {
    return std::nullopt;
  }
  return key;
}

StoreSecretKey load_or_create_store_key(const std::string& path) {
  need_sodium();
  StoreSecretKey secret{};
  std::ifstream in(path, std::ios::binary);
  if (in) {
    in.read(reinterpret_cast<char*>(secret.data()), static_cast<std::streamsize>(secret.size()));
    // The peek catches a file that is too long, so 65 bytes are refused just as 63 are.
    if (in.gcount() != static_cast<std::streamsize>(secret.size()) || in.peek() != std::char_traits<char>::eof()) {
      throw std::runtime_error("the store key file " + path + " is not a 64-byte Ed25519 secret key");
    }
    return secret;
  }
  StorePublicKey pub{};
  crypto_sign_keypair(pub.data(), secret.data());
  // The mask applies to the whole process, so it is put back as soon as the file is open.
  const mode_t old = umask(077);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  umask(old);
  if (!out) throw std::runtime_error("cannot write the store key file " + path);
  out.write(reinterpret_cast<const char*>(secret.data()), static_cast<std::streamsize>(secret.size()));
  out.close();
  // Closing flushes the buffered bytes, so a failed write may show only now.
  if (!out) throw std::runtime_error("cannot write the store key file " + path);
  chmod(path.c_str(), 0600);
  return secret;
}

StorePublicKey public_key_of(const StoreSecretKey& secret) {
  need_sodium();
  StorePublicKey pub{};
  crypto_sign_ed25519_sk_to_pk(pub.data(), secret.data());
  return pub;
}

}  // namespace gostop::server
