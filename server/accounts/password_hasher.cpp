/*
 * Makes and checks argon2id password hashes through libsodium. The constructor initialises the
 * library, picks the cost limits and then hashes a fixed text; verify_nothing checks against that
 * hash, so it takes the same path as a real verify. Both hash and verify work on a SecretCopy,
 * which is wiped when they return or throw.
 */
#include "server/accounts/password_hasher.h"

#include <sodium.h>

#include <stdexcept>
#include <string>

namespace gostop::server {

namespace {

// A NUL-terminated copy of the password that wipes itself.
class SecretCopy {
 public:
  explicit SecretCopy(std::string_view text) : text_(text) {}
  // sodium_memzero is not optimised away, as a plain memset just before the memory is freed could
  // be.
  ~SecretCopy() { sodium_memzero(text_.data(), text_.size()); }
  SecretCopy(const SecretCopy&) = delete;
  SecretCopy& operator=(const SecretCopy&) = delete;
  const char* data() const { return text_.c_str(); }
  std::size_t size() const { return text_.size(); }

 private:
  std::string text_;
};

}  // namespace

PasswordHasher::PasswordHasher(HashCost cost) {
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
  if (cost == HashCost::Interactive) {
    ops_limit_ = crypto_pwhash_OPSLIMIT_INTERACTIVE;
    mem_limit_ = crypto_pwhash_MEMLIMIT_INTERACTIVE;
  } else {
    ops_limit_ = crypto_pwhash_OPSLIMIT_MIN;
    mem_limit_ = crypto_pwhash_MEMLIMIT_MIN;
  }
  // Needs the limits set above: hash reads them, and the dummy must cost as much to check as a
  // real hash.
  dummy_hash_ = hash("not a password of anyone");
}

void PasswordHasher::verify_nothing(std::string_view password) const { (void)verify(dummy_hash_, password); }

std::string PasswordHasher::hash(std::string_view password) const {
  SecretCopy secret(password);
  char out[crypto_pwhash_STRBYTES] = {};
  if (crypto_pwhash_str_alg(out, secret.data(), secret.size(), ops_limit_, mem_limit_,
                            crypto_pwhash_ALG_ARGON2ID13) != 0) {
    throw std::runtime_error("not enough memory to hash a password");
  }
  return std::string(out);
}

bool PasswordHasher::verify(std::string_view encoded_hash, std::string_view password) const {
  // crypto_pwhash_STRBYTES includes the closing NUL, so a string of that length would leave no
  // room for it in the zeroed buffer.
  if (encoded_hash.empty() || encoded_hash.size() >= crypto_pwhash_STRBYTES) return false;
  char stored[crypto_pwhash_STRBYTES] = {};
  encoded_hash.copy(stored, encoded_hash.size());
  SecretCopy secret(password);
  return crypto_pwhash_str_verify(stored, secret.data(), secret.size()) == 0;
}

}  // namespace gostop::server
