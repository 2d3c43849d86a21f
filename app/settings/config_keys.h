// The fixed texts the settings digests and the older password form are made with.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace gostop::app {

// A build setting: every build that is to read settings written by another must use the same values.
// The defaults are this product's values; a deployment may override them.
struct ConfigKeys {
  static constexpr std::size_t kPrivateKeyLength = 20;
  static constexpr std::size_t kSecretKeyLength = 8;

  std::string private_key = "gsK7pQ2vLx9mWb4nR1tz";
  std::array<std::string, 5> secret_keys = {"h3Jd8sQa", "Vn2kP9we", "t6Yb1mZr", "Lc4uX7fo", "q8Ee5gNi"};
  // XOR constant of the older scrambled password form.
  std::uint8_t scramble = 0x5C;
};

// Throws std::invalid_argument naming the fault when a key has the wrong length.
void validate(const ConfigKeys& keys);

}  // namespace gostop::app
