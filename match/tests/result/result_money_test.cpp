/*
 * Checks how a finished game's score turns into money and how the running totals are kept. The
 * amount is score times stake, limited by what either side owns; the loser pays all of it and the
 * winner receives nine tenths. The totals add up such changes and supply the sign and magnitude
 * for display.
 */
#include "match/result/result_money.h"

#include <gtest/gtest.h>

#include <limits>

namespace gostop::match {
namespace {

struct MoneyCase {
  const char* name;
  bool win;
  std::int64_t score, stake, local_money, opponent_money;
  // Expected results: the amount that changes hands and the signed change for each side.
  std::int64_t amount, local_change, opponent_change;
};

class ResultMoneyTest : public ::testing::TestWithParam<MoneyCase> {};

TEST_P(ResultMoneyTest, AmountsAndShares) {
  const MoneyCase& c = GetParam();
  const GameMoney m = c.win ? win_money(c.score, c.stake, c.local_money, c.opponent_money)
                            : loss_money(c.score, c.stake, c.local_money, c.opponent_money);
  EXPECT_EQ(m.amount, c.amount);
  EXPECT_EQ(m.reported, c.amount);
  EXPECT_EQ(m.local_change, c.local_change);
  EXPECT_EQ(m.opponent_change, c.opponent_change);
}

constexpr std::int64_t kRich = 1'000'000'000;
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// The case names become part of the test names, so they must be unique and use letters, digits and
// underscores. The remainder case shows that the amount is divided before it is multiplied: 1005 /
// 10 * 9 is 900, not 904. That order also keeps the share of the largest amount within 64 bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResultMoneyTest,
    ::testing::Values(MoneyCase{"win_both_rich", true, 7, 1000, kRich, kRich, 7000, 6300, -7000},
                      MoneyCase{"win_opponent_short", true, 7, 1000, kRich, 5000, 5000, 4500, -5000},
                      MoneyCase{"win_local_short", true, 7, 1000, 3000, kRich, 3000, 2700, -3000},
                      MoneyCase{"win_share_drops_remainder", true, 1, 1005, kRich, kRich, 1005, 900, -1005},
                      MoneyCase{"loss_local_short", false, 15, 10000, 100000, kRich, 100000, -100000, 90000},
                      MoneyCase{"loss_opponent_short", false, 15, 10000, kRich, 40000, 40000, -40000, 36000},
                      MoneyCase{"negative_balance_pays_nothing", true, 7, 1000, kRich, -500, 0, 0, 0},
                      MoneyCase{"huge_product_saturates", true, kMax, kMax, kMax, kMax, kMax, kMax / 10 * 9, -kMax}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResultMoney, FinalScoreLine) {
  EXPECT_EQ(final_score_line(7), "\n= 7점");
  EXPECT_EQ(final_score_line(12345), "\n= 12,345점");
}

TEST(ResultMoney, SumsKeepSignAndMagnitude) {
  ResultSums sums;
  sums.add(6300, -7000);
  EXPECT_EQ(sums.local.sign_sprite(), "플러스");
  EXPECT_EQ(sums.opponent.sign_sprite(), "마이너스");
  EXPECT_EQ(sums.opponent.magnitude(), 7000);
  sums.add(-10000, 9000);
  EXPECT_EQ(sums.local.total, -3700);
  EXPECT_EQ(sums.local.magnitude(), 3700);
  EXPECT_EQ(sums.opponent.sign_sprite(), "플러스");
  // A total of zero shows the plus sign.
  EXPECT_EQ(ResultSum{}.sign_sprite(), "플러스");
  ResultSum extreme;
  extreme.add(std::numeric_limits<std::int64_t>::min());
  // The sum stays at the lowest value instead of wrapping. Its magnitude has no 64-bit
  // counterpart, so the largest value stands in for it.
  extreme.add(-1);
  EXPECT_EQ(extreme.total, std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(extreme.magnitude(), kMax);
}

}  // namespace
}  // namespace gostop::match
