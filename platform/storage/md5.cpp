/*
 * Hashes a byte range with OpenSSL's one-shot digest call and spells the result in hexadecimal,
 * throwing if MD5 cannot be used.
 */
#include "platform/storage/md5.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace gostop::platform {

std::string md5_hex(std::string_view data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(data.data(), data.size(), digest, &length, EVP_md5(), nullptr) != 1) {
    // Only a broken OpenSSL installation (MD5 unavailable) gets here.
    throw std::runtime_error("MD5 digest is unavailable");
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // High four bits first: the byte 0xa7 becomes "a" and then "7".
    out.push_back(kHex[digest[i] >> 4]);
    out.push_back(kHex[digest[i] & 0x0f]);
  }
  return out;
}

}  // namespace gostop::platform
