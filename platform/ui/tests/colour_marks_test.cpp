/*
 * Checks how text with colour marks is split into coloured runs and how hex colours are read and
 * written. One table drives both the parser and the stripper, so each row states the runs and the
 * plain text for the same input.
 */
#include <gtest/gtest.h>

#include "platform/ui/colour_marks.h"

namespace gostop::platform {
namespace {

const Colour kBase{1, 1, 1, 0.5f};

// The hex text must be valid, as the result is dereferenced unchecked. Alpha comes from the base
// colour because a mark sets only red, green and blue.
Colour rgb(const char* hex) {
  Colour c = *Colour::from_hex(hex);
  c.a = kBase.a;
  return c;
}

struct MarkCase {
  const char* text;
  std::vector<ColouredRun> runs;
  const char* plain;
};

class ColourMarks : public ::testing::TestWithParam<MarkCase> {};

TEST_P(ColourMarks, SplitsIntoRuns) {
  const MarkCase& c = GetParam();
  EXPECT_EQ(parse_colour_marks(c.text, kBase), c.runs) << c.text;
  EXPECT_EQ(strip_colour_marks(c.text), c.plain) << c.text;
}

// Open colours behave as a stack: in the a to e row the first [-] returns from blue to green for
// d, and the second returns to the base for e.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColourMarks,
    ::testing::Values(
        MarkCase{"", {}, ""},
        MarkCase{"plain", {{"plain", kBase}}, "plain"},
        MarkCase{"[FF0000]빨강[-] 보통", {{"빨강", rgb("FF0000")}, {" 보통", kBase}}, "빨강 보통"},
        MarkCase{"a[00ff00]b[0000FF]c[-]d[-]e",
                 {{"a", kBase}, {"b", rgb("00FF00")}, {"c", rgb("0000FF")}, {"d", rgb("00FF00")}, {"e", kBase}},
                 "abcde"},
        // Closing without an open colour is consumed and changes nothing.
        MarkCase{"[-]x[-]", {{"x", kBase}}, "x"},
        // Not marks: wrong length, bad digits, unclosed.
        MarkCase{"[FF00]x", {{"[FF00]x", kBase}}, "[FF00]x"},
        MarkCase{"[GG0000]x", {{"[GG0000]x", kBase}}, "[GG0000]x"},
        MarkCase{"[FF0000", {{"[FF0000", kBase}}, "[FF0000"},
        MarkCase{"x[", {{"x[", kBase}}, "x["},
        // An open colour runs to the end; same-colour neighbours merge.
        MarkCase{"[FFFFFF]a[FFFFFF]b", {{"ab", Colour{1, 1, 1, 0.5f}}}, "ab"},
        MarkCase{"[123456]끝", {{"끝", rgb("123456")}}, "끝"}));

TEST(ColourHex, ReadsAndWrites) {
  EXPECT_EQ(Colour::from_hex("ff8000")->to_hex(), "FF8000FF");
  EXPECT_FALSE(Colour::from_hex("ff800"));
  EXPECT_FALSE(Colour::from_hex("ff80000"));
  EXPECT_FALSE(Colour::from_hex("zz8000"));
  // Channels are clamped before writing: 2 gives FF, -1 gives 00, and 0.5 gives 80 (127.5 rounded
  // up).
  EXPECT_EQ((Colour{2, -1, 0.5f, 0}).to_hex(), "FF008000");
}

}  // namespace
}  // namespace gostop::platform
