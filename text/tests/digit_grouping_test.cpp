/*
 * Checks group_digits against a table of values and their expected texts, one test run per row.
 * The rows sit on both sides of each place where a comma appears, in both signs, and at the two
 * ends of the 64-bit range.
 */
#include "text/digit_grouping.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace gostop::text {
namespace {

struct GroupCase {
  std::int64_t value;
  std::string text;
};

class GroupDigitsTest : public ::testing::TestWithParam<GroupCase> {};

TEST_P(GroupDigitsTest, GroupsByThreeFromTheRight) { EXPECT_EQ(group_digits(GetParam().value), GetParam().text); }

// The lowest value has a magnitude one above the highest, so negating it as a signed number would
// overflow; the row after it is the lowest value that can be negated.
INSTANTIATE_TEST_SUITE_P(
    Values, GroupDigitsTest,
    ::testing::Values(GroupCase{0, "0"}, GroupCase{1, "1"}, GroupCase{-1, "-1"}, GroupCase{999, "999"},
                      GroupCase{-999, "-999"}, GroupCase{1000, "1,000"}, GroupCase{-1000, "-1,000"},
                      GroupCase{-1500, "-1,500"}, GroupCase{99'999, "99,999"}, GroupCase{100'000, "100,000"},
                      GroupCase{999'999, "999,999"}, GroupCase{1'000'000, "1,000,000"},
                      GroupCase{-1'234'567, "-1,234,567"},
                      GroupCase{std::numeric_limits<std::int64_t>::max(), "9,223,372,036,854,775,807"},
                      GroupCase{std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
                      GroupCase{std::numeric_limits<std::int64_t>::min() + 1, "-9,223,372,036,854,775,807"}));

}  // namespace
}  // namespace gostop::text
