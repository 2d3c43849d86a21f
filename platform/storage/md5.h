// MD5 digests through OpenSSL.
#pragma once

#include <string>
#include <string_view>

namespace gostop::platform {

// The MD5 digest of the bytes of `data`, as 32 lower-case hexadecimal digits.
std::string md5_hex(std::string_view data);

}  // namespace gostop::platform
