/*
 * Compares `md5_hex` with known digests, one test per input.
 */
#include "platform/storage/md5.h"

#include <gtest/gtest.h>

#include <string>

namespace gostop::platform {
namespace {

struct Md5Case {
  // A `std::string` and not a C string, because one input has a zero byte inside and needs its
  // explicit length of 3.
  std::string input;
  const char* digest;
};

class Md5KnownVectors : public ::testing::TestWithParam<Md5Case> {};

// MD5 works in 64-byte blocks. The 62-byte input leaves no room for the padding and length, which
// spill into a second block, and the 80-byte input itself spans two.
TEST_P(Md5KnownVectors, MatchesTheReferenceDigest) { EXPECT_EQ(md5_hex(GetParam().input), GetParam().digest); }

// The RFC 1321 test suite, then bytes with a zero inside and Korean UTF-8 (checked with md5sum).
INSTANTIATE_TEST_SUITE_P(
    Vectors, Md5KnownVectors,
    ::testing::Values(
        Md5Case{"", "d41d8cd98f00b204e9800998ecf8427e"}, Md5Case{"a", "0cc175b9c0f1b6a831c399e269772661"},
        Md5Case{"abc", "900150983cd24fb0d6963f7d28e17f72"},
        Md5Case{"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        Md5Case{"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        Md5Case{"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
                "d174ab98d277d9f5a5611c2c9f419d9f"},
        Md5Case{"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
                "57edf4a22be3c955ac49da2e2107b67a"},
        Md5Case{std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
        Md5Case{"한글", "52b8c54ab4ea672ee6cdfdfef0a31db4"}));

}  // namespace
}  // namespace gostop::platform
