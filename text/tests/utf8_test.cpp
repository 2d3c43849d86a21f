// The one UTF-8 encoder and decoder and the UTF-16 conversions on them, on a table of edge cases:
// every form boundary, surrogates, values past U+10FFFF, malformed and cut-off sequences. The app's
// settings text, the codec's message bodies and the server read and write text through these, so the
// rows hold the results those callers have always had.
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/utf16.h"

namespace gostop::text {
namespace {

// A code point and the exact bytes expected for it; values that are no valid code point are
// allowed here.
struct EncodeCase {
  char32_t cp;
  std::string bytes;
};

class WriteUtf8Test : public ::testing::TestWithParam<EncodeCase> {};

// Runs both ways of encoding on each row, so the raw writer and the string version can't drift
// apart.
TEST_P(WriteUtf8Test, WritesTheFormChosenBySize) {
  char buffer[kMaxUtf8Bytes];
  const char* end = write_utf8(buffer, GetParam().cp);
  EXPECT_EQ(std::string(static_cast<const char*>(buffer), end), GetParam().bytes);
  // Starts from a non-empty string to show that the new bytes go after the old ones.
  std::string appended = "x";
  append_utf8(appended, GetParam().cp);
  EXPECT_EQ(appended, "x" + GetParam().bytes);
}

// The rows come in pairs around each change of length, such as 0x7FF with two bytes and 0x800 with
// three. For 0x110000 the lead is 0xF0 | (0x110000 >> 18) = 0xF4, and for 0xFFFFFFFF the shifted
// value fills the low bits, so the lead byte becomes 0xFF.
INSTANTIATE_TEST_SUITE_P(
    CodePoints, WriteUtf8Test,
    ::testing::Values(EncodeCase{0, std::string(1, '\0')}, EncodeCase{0x41, "A"}, EncodeCase{0x7F, "\x7F"},
                      EncodeCase{0x80, "\xC2\x80"}, EncodeCase{0x7FF, "\xDF\xBF"},
                      EncodeCase{0x800, "\xE0\xA0\x80"}, EncodeCase{0xB0E5, "\xEB\x83\xA5"},
                      // Surrogate values are written in the three-byte form; no decoder hands one over.
                      EncodeCase{0xD800, "\xED\xA0\x80"}, EncodeCase{0xDFFF, "\xED\xBF\xBF"},
                      EncodeCase{0xFFFD, "\xEF\xBF\xBD"}, EncodeCase{0xFFFF, "\xEF\xBF\xBF"},
                      EncodeCase{0x10000, "\xF0\x90\x80\x80"}, EncodeCase{0x1F600, "\xF0\x9F\x98\x80"},
                      EncodeCase{0x10FFFF, "\xF4\x8F\xBF\xBF"},
                      // Past U+10FFFF: the four-byte pattern of the low bits, unchecked.
                      EncodeCase{0x110000, "\xF4\x90\x80\x80"}, EncodeCase{0x1FFFFF, "\xF7\xBF\xBF\xBF"},
                      EncodeCase{0xFFFFFFFF, "\xFF\xBF\xBF\xBF"}));

// Input bytes with the code points expected from decoding them to the end, one entry per call of
// the decoder.
struct DecodeCase {
  std::string bytes;
  std::vector<char32_t> code_points;
};

class NextCodePointTest : public ::testing::TestWithParam<DecodeCase> {};

// Drives the decoder as its callers do, passing the same index back until the input is used up,
// and checks each step as well as the final list.
TEST_P(NextCodePointTest, DecodesOrReplacesOneByteAtATime) {
  const std::string& bytes = GetParam().bytes;
  std::vector<char32_t> decoded;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::size_t before = i;
    decoded.push_back(next_code_point(bytes, i));
    // An assertion rather than an expectation: a decoder that stood still would keep this loop
    // running forever.
    ASSERT_GT(i, before);
    ASSERT_LE(i, bytes.size());
    // U+FFFD also comes from its own valid bytes EF BF BD, which rightly move the index by three,
    // so that case is left out of the one-byte check.
    if (decoded.back() == kReplacement && bytes.compare(before, 3, "\xEF\xBF\xBD") != 0) {
      EXPECT_EQ(i, before + 1);  // a malformed sequence gives up one byte only
    }
  }
  EXPECT_EQ(decoded, GetParam().code_points);
}

constexpr char32_t R = kReplacement;

// One bad sequence gives as many replacements as it has bytes when the rest are continuation
// bytes. F4 90 80 80 adds up to 0x110000 and is refused, then 90, 80 and 80 are each refused as
// lead bytes. C0 AF adds up to 0x2F, below the 0x80 that a two-byte form must reach. Literals such
// as "\x81" "A" are split because a hex escape would take the A as another digit.
INSTANTIATE_TEST_SUITE_P(
    Sequences, NextCodePointTest,
    ::testing::Values(
        DecodeCase{"", {}}, DecodeCase{std::string(1, '\0'), {0}}, DecodeCase{"A\x7F", {0x41, 0x7F}},
        DecodeCase{"\xC2\x80", {0x80}}, DecodeCase{"\xDF\xBF", {0x7FF}}, DecodeCase{"\xE0\xA0\x80", {0x800}},
        DecodeCase{"\xED\x95\x9C", {0xD55C}}, DecodeCase{"\xEF\xBF\xBF", {0xFFFF}},
        DecodeCase{"\xEF\xBF\xBD", {0xFFFD}}, DecodeCase{"\xF0\x90\x80\x80", {0x10000}},
        DecodeCase{"\xF4\x8F\xBF\xBF", {0x10FFFF}},
        DecodeCase{"\xF4\x90\x80\x80", {R, R, R, R}},  // past U+10FFFF
        DecodeCase{"\xED\xA0\x80", {R, R, R}},         // the surrogate U+D800
        DecodeCase{"\xED\xBF\xBF", {R, R, R}},         // the surrogate U+DFFF
        DecodeCase{"\xC0\xAF", {R, R}},                // overlong "/"
        DecodeCase{"\xE0\x80\x80", {R, R, R}},         // overlong zero
        DecodeCase{"\xF0\x8F\xBF\xBF", {R, R, R, R}},  // overlong U+FFFF
        DecodeCase{"\x80", {R}}, DecodeCase{"\xBF" "A", {R, 0x41}}, DecodeCase{"\xFF", {R}},
        DecodeCase{"\xF8\x88\x80\x80\x80", {R, R, R, R, R}},
        DecodeCase{"\xE3\x81", {R, R}},         // cut off at the end
        DecodeCase{"\xF0\x9F\x98", {R, R, R}},  // cut off at the end
        DecodeCase{"\xE3\x81" "A", {R, R, 0x41}}, DecodeCase{"a\x80" "b", {0x61, R, 0x62}}));

// UTF-16 input and the UTF-8 expected from it; Utf8Case below has the two fields the other way
// round.
struct Utf16Case {
  std::u16string units;
  std::string utf8;
};

class Utf16ToUtf8Test : public ::testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16ToUtf8Test, PairsSurrogatesAndReplacesUnpairedOnes) {
  EXPECT_EQ(utf16_to_utf8(GetParam().units), GetParam().utf8);
}

// Builds the text from a list with a known length, so a zero unit is kept, where a plain literal
// would end at it.
std::u16string units(std::initializer_list<char16_t> list) { return std::u16string(list); }

// D83D DE00 gives 0x10000 + (0x3D << 10 | 0x200) = 0x1F600. In the last row the first D800 is
// replaced alone and the second still pairs with DC00, which shows that the unit after an unpaired
// one is not swallowed.
INSTANTIATE_TEST_SUITE_P(
    Units, Utf16ToUtf8Test,
    ::testing::Values(Utf16Case{units({}), ""}, Utf16Case{units({0}), std::string(1, '\0')},
                      Utf16Case{units({0x41, 0x7F, 0x80}), "A\x7F\xC2\x80"},
                      Utf16Case{units({0x7FF, 0x800}), "\xDF\xBF\xE0\xA0\x80"},
                      Utf16Case{units({0xD55C, 0xAE00}), "한글"}, Utf16Case{units({0xFFFF}), "\xEF\xBF\xBF"},
                      Utf16Case{units({0xD83D, 0xDE00}), "\xF0\x9F\x98\x80"},
                      Utf16Case{units({0xD800, 0xDC00}), "\xF0\x90\x80\x80"},
                      Utf16Case{units({0xDBFF, 0xDFFF}), "\xF4\x8F\xBF\xBF"},
                      Utf16Case{units({0xD800}), "\xEF\xBF\xBD"},                  // high at the end
                      Utf16Case{units({0xDC00}), "\xEF\xBF\xBD"},                  // low alone
                      Utf16Case{units({0xD800, 0x41}), "\xEF\xBF\xBD" "A"},        // high without low
                      Utf16Case{units({0xDC00, 0xD800}), "\xEF\xBF\xBD\xEF\xBF\xBD"},  // wrong order
                      Utf16Case{units({0xD800, 0xD800, 0xDC00}), "\xEF\xBF\xBD\xF0\x90\x80\x80"}));

struct Utf8Case {
  std::string utf8;
  std::u16string units;
};

class Utf8ToUtf16Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8ToUtf16Test, SplitsLargeCodePointsIntoPairsAndReplacesMalformedBytes) {
  EXPECT_EQ(utf8_to_utf16(GetParam().utf8), GetParam().units);
}

// F0 9F 83 8F is U+1F0CF; less 0x10000 that leaves 0xF0CF, whose top bits give D83C and low ten
// bits DCCF. Malformed bytes become one FFFD unit each, so the cut-off ED 95 gives two.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8ToUtf16Test,
    ::testing::Values(Utf8Case{"", units({})}, Utf8Case{std::string(1, '\0'), units({0})},
                      Utf8Case{"1|", units({0x31, 0x7C})}, Utf8Case{"냥", units({0xB0E5})},
                      Utf8Case{"\xF0\x9F\x83\x8F", units({0xD83C, 0xDCCF})},
                      Utf8Case{"\xF0\x90\x80\x80", units({0xD800, 0xDC00})},
                      Utf8Case{"\xF4\x8F\xBF\xBF", units({0xDBFF, 0xDFFF})},
                      Utf8Case{"\xED\xA0\x80", units({0xFFFD, 0xFFFD, 0xFFFD})},
                      Utf8Case{"\xED\x95", units({0xFFFD, 0xFFFD})}, Utf8Case{"a\xFF", units({0x61, 0xFFFD})},
                      Utf8Case{"\xF4\x90\x80\x80", units({0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD})}));

// Goes through the whole range in both directions, where the tables above only sample it.
TEST(Utf16RoundTripTest, EveryScalarValueComesBackUnchanged) {
  for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    // Surrogates can't make the round trip: the decoder replaces each of their three bytes.
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    std::string utf8;
    append_utf8(utf8, cp);
    const std::u16string units = utf8_to_utf16(utf8);
    // Assertions stop at the first code point that fails, so a broken conversion doesn't print a
    // message for each of over a million values.
    ASSERT_EQ(units.size(), cp >= 0x10000 ? 2U : 1U) << std::hex << static_cast<std::uint32_t>(cp);
    ASSERT_EQ(utf16_to_utf8(units), utf8) << std::hex << static_cast<std::uint32_t>(cp);
  }
}

}  // namespace
}  // namespace gostop::text
