/*
 * Checks two ways of writing an amount as text against tables of exact results. ConvertGameMoney
 * splits it into the Korean units 만 (ten thousand), 억 (a hundred million) and 조 (a million
 * million); GetStringMoney puts a comma between groups of three digits.
 */
#include "app/text/money_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace gostop::app {
namespace {

struct MoneyCase {
  std::int64_t money;
  // 0 ends the text with 냥, 1 leaves that out, and 2 wraps the numbers in colour tags; other
  // values give an empty text.
  int style;
  std::string text;
};

class ConvertGameMoneyTest : public ::testing::TestWithParam<MoneyCase> {};

TEST_P(ConvertGameMoneyTest, WritesKoreanUnits) {
  const auto& c = GetParam();
  EXPECT_EQ(ConvertGameMoney(c.money, c.style), c.text) << c.money << " style " << c.style;
}

// Only the largest unit and the one right below it are written, and the rest is cut off, not
// rounded: 123'456'789 becomes 1억 2345만 and loses 6789. A zero second unit is skipped without
// moving on to the next, so 100'009'999 is just 1억. Negative amounts stay as plain digits. In
// style 2 the closing 냥 is missing after two large units.
INSTANTIATE_TEST_SUITE_P(
    Amounts, ConvertGameMoneyTest,
    ::testing::Values(
        MoneyCase{0, 0, "0냥"}, MoneyCase{0, 1, "0"}, MoneyCase{0, 2, "[FFE383]0[-]냥"},
        MoneyCase{5'000, 0, "5000냥"}, MoneyCase{9'999, 0, "9999냥"}, MoneyCase{10'000, 0, "1만냥"},
        MoneyCase{10'001, 0, "1만 1냥"}, MoneyCase{99'999'999, 0, "9999만 9999냥"},
        MoneyCase{100'000'000, 0, "1억냥"}, MoneyCase{100'010'000, 0, "1억 1만냥"},
        MoneyCase{100'009'999, 0, "1억냥"}, MoneyCase{123'456'789, 0, "1억 2345만냥"},
        MoneyCase{1'000'099'999'999, 0, "1조냥"}, MoneyCase{2'500'000'000'000, 0, "2조 5000억냥"},
        MoneyCase{1'000'100'000'000, 1, "1조 1억"}, MoneyCase{-20'000, 0, "-20000냥"},
        MoneyCase{-150'000, 0, "-150000냥"}, MoneyCase{-150'000, 1, "-150000"},
        MoneyCase{10'000, 1, "1만"}, MoneyCase{10'001, 1, "1만 1"}, MoneyCase{123'456'789, 1, "1억 2345만"},
        MoneyCase{10'000, 2, "[FFE383]1[-]만냥"}, MoneyCase{10'001, 2, "[FFE383]1[-]만 [FFE383]1[-]냥"},
        MoneyCase{100'000'000, 2, "[FFE383]1[-]억냥"},
        MoneyCase{123'456'789, 2, "[FFE383]1[-]억 [FFE383]2345[-]만"},
        MoneyCase{3'000'000'000'000, 2, "[FFE383]3[-]조냥"},
        MoneyCase{2'500'000'000'000, 2, "[FFE383]2[-]조 [FFE383]5000[-]억"},
        MoneyCase{std::numeric_limits<std::int64_t>::max(), 0, "9223372조 368억냥"},
        MoneyCase{std::numeric_limits<std::int64_t>::min(), 0, "-9223372036854775808냥"},
        MoneyCase{5'000, 3, ""}, MoneyCase{123'456'789, 3, ""}, MoneyCase{0, -1, ""}));

struct GroupCase {
  std::int64_t money;
  std::string text;
};

class GetStringMoneyTest : public ::testing::TestWithParam<GroupCase> {};

TEST_P(GetStringMoneyTest, GroupsDigitsByThree) {
  EXPECT_EQ(GetStringMoney(GetParam().money), GetParam().text);
}

// Zero and negative amounts give an empty text, so a caller that wants to show a 0 has to write it
// itself. The smallest 64-bit value is included because it has no positive counterpart.
INSTANTIATE_TEST_SUITE_P(Amounts, GetStringMoneyTest,
                         ::testing::Values(GroupCase{0, ""}, GroupCase{-5, ""}, GroupCase{-1000, ""},
                                           GroupCase{std::numeric_limits<std::int64_t>::min(), ""},
                                           GroupCase{1, "1"}, GroupCase{100, "100"},
                                           GroupCase{999, "999"}, GroupCase{1000, "1,000"},
                                           GroupCase{1234567, "1,234,567"}, GroupCase{1'000'000, "1,000,000"},
                                           GroupCase{std::numeric_limits<std::int64_t>::max(),
                                                     "9,223,372,036,854,775,807"}));

}  // namespace
}  // namespace gostop::app
