// UTF-16LE text, fields and number parsing.
#include <gtest/gtest.h>

#include "net/codec/wire.h"

namespace gostop::net {
namespace {

// U+1F0CF lies above U+FFFF, so it needs a surrogate pair: less 0x10000 it is 0xF0CF, whose top
// ten bits 0x3C give 0xD83C and whose low ten bits 0xCF give 0xDCCF, each stored low byte first.
TEST(Utf16le, EncodesAsciiKoreanAndSupplementaryCharacters) {
  EXPECT_EQ(utf16le_encode("1|"), (Bytes{'1', 0, '|', 0}));
  EXPECT_EQ(utf16le_encode("냥"), (Bytes{0xE5, 0xB0}));  // U+B0E5
  EXPECT_EQ(utf16le_encode("\xF0\x9F\x83\x8F"), (Bytes{0x3C, 0xD8, 0xCF, 0xDC}));  // U+1F0CF
  EXPECT_TRUE(utf16le_encode("").empty());
}

TEST(Utf16le, RoundTripsText) {
  const std::string text = "통신이 원활하지 않아|1234|-5|\xF0\x9F\x83\x8F|";
  EXPECT_EQ(utf16le_decode(utf16le_encode(text)), text);
}

// Each byte of the truncated sequence gets its own U+FFFD, hence two at the end. The first literal
// is split after \x80 because the hex escape would otherwise swallow the following 'b'.
TEST(Utf16le, MalformedUtf8BecomesReplacementCharacters) {
  // A lone continuation byte, a truncated three-byte sequence, an overlong '/'.
  EXPECT_EQ(utf16le_decode(utf16le_encode("a\x80" "b\xE3\x81")), "a\uFFFDb\uFFFD\uFFFD");
  EXPECT_EQ(utf16le_decode(utf16le_encode("\xC0\xAF")), "\uFFFD\uFFFD");
}

// The flag is still true from the first call when the second one runs, so the last check proves
// that the decoder also writes false.
TEST(Utf16le, OddByteCountDropsTheLastByteAndSaysSo) {
  bool odd = false;
  EXPECT_EQ(utf16le_decode(Bytes{'A', 0, 'B'}, &odd), "A");
  EXPECT_TRUE(odd);
  EXPECT_EQ(utf16le_decode(Bytes{'A', 0}, &odd), "A");
  EXPECT_FALSE(odd);
}

TEST(Utf16le, UnpairedSurrogatesDecodeToReplacement) {
  // The 'x' after the lone high surrogate must survive: only the surrogate is replaced, not the
  // unit that follows it.
  EXPECT_EQ(utf16le_decode(Bytes{0x3C, 0xD8, 'x', 0}), "\uFFFDx");  // high without low
  EXPECT_EQ(utf16le_decode(Bytes{0xCF, 0xDC}), "\uFFFD");           // low alone
  EXPECT_EQ(utf16le_decode(Bytes{0x3C, 0xD8}), "\uFFFD");           // high at the end
}

TEST(Fields, SplitFollowsTheTrailingBarConvention) {
  struct Case {
    std::string_view text;
    std::vector<std::string> fields;
  };
  // A last field without a closing bar still counts, as in "a|b". A single bar means no fields,
  // while "||" means two empty ones.
  const Case cases[] = {
      {"a|b|", {"a", "b"}}, {"|", {}}, {"", {}}, {"a|b", {"a", "b"}}, {"1|", {"1"}}, {"a||b|", {"a", "", "b"}},
      {"||", {"", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(split_fields(c.text), c.fields) << c.text;
}

TEST(Fields, JoinPutsABarAfterEveryField) {
  EXPECT_EQ(join_fields({"12", "1"}), "12|1|");
  // Naming the vector type selects the vector overload; the bare braces above go to the
  // initializer_list one.
  EXPECT_EQ(join_fields(std::vector<std::string>{"a", "", "b"}), "a||b|");
  EXPECT_EQ(join_fields(std::vector<std::string>{}), "|");
  EXPECT_EQ(split_fields(join_fields({"x", "y"})), (std::vector<std::string>{"x", "y"}));
}

TEST(Numbers, ParseOnlyPlainDecimalInRange) {
  struct Case {
    std::string_view field;
    std::optional<std::int64_t> v64;
    std::optional<std::int32_t> v32;
  };
  // Rows on both sides of each limit: 2147483648 fits 64 bits but not 32. The 32-bit minimum is
  // written as a subtraction because 2147483648 alone is no int literal.
  const Case cases[] = {
      {"0", 0, 0},
      {"-15", -15, -15},
      {"007", 7, 7},
      {"2147483647", 2147483647, 2147483647},
      {"2147483648", 2147483648LL, std::nullopt},
      {"-2147483648", -2147483648LL, -2147483647 - 1},
      {"9223372036854775807", INT64_MAX, std::nullopt},
      {"9223372036854775808", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"-", std::nullopt, std::nullopt},
      {"+1", std::nullopt, std::nullopt},
      {" 1", std::nullopt, std::nullopt},
      {"1 ", std::nullopt, std::nullopt},
      {"12a", std::nullopt, std::nullopt},
      {"0x10", std::nullopt, std::nullopt},
      {"1.5", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parse_int64(c.field), c.v64) << c.field;
    EXPECT_EQ(parse_int32(c.field), c.v32) << c.field;
  }
}

}  // namespace
}  // namespace gostop::net
