// Password hashing with argon2id (libsodium). Only the encoded hash string is ever stored; the
// password itself is wiped from the buffers this class owns as soon as it is no longer needed.
#pragma once

#include <string>
#include <string_view>

#include "server/config/server_config.h"

namespace gostop::server {

class PasswordHasher {
 public:
  // Interactive: libsodium's interactive limits (2 passes, 64 MiB), above the OWASP minimum of
  // 19 MiB and 2 passes. Minimum: the smallest cost libsodium accepts, for tests only.
  explicit PasswordHasher(HashCost cost);

  // The encoded argon2id string (algorithm, parameters, salt and hash). Throws std::runtime_error when
  // the memory for the hash cannot be had.
  std::string hash(std::string_view password) const;
  bool verify(std::string_view encoded_hash, std::string_view password) const;
  // Spends the work of one verification for an id that does not exist, so the answer time of a login
  // does not tell known ids from unknown ones.
  void verify_nothing(std::string_view password) const;

 private:
  unsigned long long ops_limit_;
  std::size_t mem_limit_;
  std::string dummy_hash_;
};

}  // namespace gostop::server
