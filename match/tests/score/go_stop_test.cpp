/*
 * Checks the money side of a win and the Go or Stop choice. One table of cases runs go_stop_offer
 * through rich, short and broke players, while separate tests cover the Go label, the raised
 * target, the nagari multiplier, the ninth-month question and the money marks. Functions get plain
 * numbers or small piles directly, so no test relies on another.
 */
#include "match/score/go_stop.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "match/tests/score/pile_fixture.h"

namespace gostop::match {
namespace {

using testing::OwnedPiles;

struct OfferCase {
  const char* name;
  std::int64_t score, stake, local_money, opponent_money;
  std::int64_t amount, gain;
  const char* picture;
  bool all_in, overflow;
};

class OfferTest : public ::testing::TestWithParam<OfferCase> {};

TEST_P(OfferTest, AmountAndStatePicture) {
  const OfferCase& c = GetParam();
  const GoStopOffer o = go_stop_offer(c.score, c.stake, 0, c.local_money, c.opponent_money);
  EXPECT_EQ(o.amount, c.amount);
  EXPECT_EQ(o.stop_gain, c.gain);
  EXPECT_EQ(o.state_picture, c.picture);
  EXPECT_EQ(o.all_in, c.all_in);
  EXPECT_EQ(o.overflow, c.overflow);
}

// The amount is the smallest of score times stake, the opponent's money and the local money; the
// gain is nine tenths of it, rounded down. In local_short_after_opponent, 7 x 1000 is cut to 5000
// and then to 3000, so overflow is set instead of all_in and the gain is 2700.
INSTANTIATE_TEST_SUITE_P(
    Offers, OfferTest,
    ::testing::Values(OfferCase{"both_rich", 7, 1000, 1'000'000, 1'000'000, 7000, 6300, "img_text_DUWgo", false, false},
                      OfferCase{"opponent_short", 7, 1000, 1'000'000, 5000, 5000, 4500, "img_text_상대올인", true, false},
                      OfferCase{"local_short_after_opponent", 7, 1000, 3000, 5000, 3000, 2700, "img_text_획득가능초과", false,
                                true},
                      OfferCase{"local_short_only", 7, 1000, 3000, 1'000'000, 3000, 2700, "img_text_획득가능초과", false,
                                true},
                      OfferCase{"gain_rounds_down", 1, 7005, 1'000'000, 1'000'000, 7005, 6304, "img_text_DUWgo", false,
                                false},
                      OfferCase{"opponent_broke", 7, 1000, 1'000'000, 0, 0, 0, "img_text_상대올인", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GoStop, OfferLabelNamesTheNextGo) {
  EXPECT_EQ(go_stop_offer(7, 100, 0, 10'000, 10'000).go_label(), "1고!");
  EXPECT_EQ(go_stop_offer(7, 100, 2, 10'000, 10'000).go_label(), "3고!");
}

TEST(GoStop, GainOfAHugeOfferStaysExact) {
  const std::int64_t big = std::numeric_limits<std::int64_t>::max();
  // The product of score and stake does not fit in 64 bits, so the amount has to settle at the
  // money held.
  const GoStopOffer o = go_stop_offer(big, big, 0, big, big);
  EXPECT_EQ(o.amount, big);
  // Dividing before multiplying keeps the expected value in range: the last digit of big is 7 and
  // adds 7 * 9 / 10 = 6.
  EXPECT_EQ(o.stop_gain, big / 10 * 9 + (big % 10) * 9 / 10);
}

TEST(GoStop, CallingGoRaisesCountAndTarget) {
  const GoCall first = call_go(0, 7);
  EXPECT_EQ(first.go_count, 1);
  EXPECT_EQ(first.target, 8);
  EXPECT_EQ(first.effect, ANI_GO1);
  EXPECT_EQ(call_go(8, 20).effect, ANI_GO9);
  // The ninth Go is the last one with an effect, so callers must handle an empty one.
  EXPECT_FALSE(call_go(9, 20).effect.has_value());
}

TEST(GoStop, NagariCarriesTwoFourEightThenStays) {
  int n = 0;
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) seen.push_back(n = next_nagari(n));
  EXPECT_EQ(seen, (std::vector<int>{2, 4, 8, 8}));
}

TEST(GoStop, NinthMonthQuestion) {
  const OwnedPiles with({32, 16});
  const OwnedPiles without({16});
  const OwnedPiles moved({32}, true);
  EXPECT_TRUE(ninth_month_question_due(with.view(), 5, false));
  EXPECT_FALSE(ninth_month_question_due(with.view(), 4, false));
  EXPECT_FALSE(ninth_month_question_due(with.view(), 9, true));
  EXPECT_FALSE(ninth_month_question_due(without.view(), 9, false));
  EXPECT_FALSE(ninth_month_question_due(moved.view(), 9, false));
}

TEST(GoStop, MoneyMarksAtAWin) {
  EXPECT_EQ(money_marks(7, 1000, 100'000, 100'000).all_in, false);
  // The win is worth 7 x 1000 = 7000, so 6999 is one short, while exactly 7000 still covers it.
  EXPECT_EQ(money_marks(7, 1000, 100'000, 6999).all_in, true);
  EXPECT_EQ(money_marks(7, 1000, 6999, 100'000).overflow, true);
  EXPECT_EQ(money_marks(7, 1000, 7000, 7000).overflow, false);
}

}  // namespace
}  // namespace gostop::match
