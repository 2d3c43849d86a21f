/*
 * Takes the token out of the header and compares it with the configured one through digests of
 * equal length, as sodium_memcmp compares one fixed number of bytes on both sides.
 */
#include "server/admin/admin_token.h"

#include <array>

#include <sodium.h>

namespace gostop::server {

namespace {

std::array<unsigned char, crypto_generichash_BYTES> digest(std::string_view text) {
  std::array<unsigned char, crypto_generichash_BYTES> out{};
  crypto_generichash(out.data(), out.size(), reinterpret_cast<const unsigned char*>(text.data()), text.size(), nullptr,
                     0);
  return out;
}

}  // namespace

bool admin_token_matches(std::string_view given, std::string_view expected) {
  if (expected.empty()) return false;
  const auto a = digest(given);
  const auto b = digest(expected);
  return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string_view bearer_token(std::string_view header) {
  constexpr std::string_view kScheme = "Bearer ";
  // substr from 0 shortens itself for a short header instead of throwing. The match is
  // case-sensitive, so "bearer x" gives an empty token.
  if (header.substr(0, kScheme.size()) != kScheme) return {};
  return header.substr(kScheme.size());
}

}  // namespace gostop::server
