/*
 * Checks the money side of a steal in two stages. First the effect, the hand size and the
 * earlier-ppuk flag decide whether an amount is due at all and how large it is; then that amount
 * is limited by what the payer holds and booked as opposite changes for the two players.
 */
#include "match/steal/money_steal.h"

#include <gtest/gtest.h>

namespace gostop::match {
namespace {

struct MoneyStealCase {
  const char* name;
  Collection_Animation effect;
  int hand;
  bool first_ppuk;
  bool seated;
  // Empty means that no money steal takes place, which the tests keep distinct from an amount of
  // zero.
  std::optional<std::int64_t> amount;
};

class MoneyStealTest : public ::testing::TestWithParam<MoneyStealCase> {};

TEST_P(MoneyStealTest, Amount) {
  const MoneyStealCase& c = GetParam();
  MoneyStealInput in;
  in.effect = c.effect;
  in.hand_size = c.hand;
  in.first_ppuk = c.first_ppuk;
  in.opponent_seated = c.seated;
  // The expected amounts follow from this stake: 5000 is five times and 10000 ten times the stake.
  in.stake = 1000;
  EXPECT_EQ(first_turn_money_steal(in), c.amount);
}

// Hand size tells the turn: the first-turn cases use 9 cards and the second-turn ppuk uses 8. The
// same ANI_ZZOK that pays at 9 gives nothing at 7, and ANI_BBUCK2 pays at 8 only when first_ppuk
// is set.
INSTANTIATE_TEST_SUITE_P(Cases, MoneyStealTest,
                         ::testing::Values(MoneyStealCase{"first_turn_ddadak", ANI_DDADAK, 9, false, true, 5000},
                                           MoneyStealCase{"first_ppuk", ANI_BBUCK1, 9, false, true, 5000},
                                           MoneyStealCase{"first_turn_zzok", ANI_ZZOK, 9, false, true, 5000},
                                           MoneyStealCase{"later_zzok", ANI_ZZOK, 7, false, true, std::nullopt},
                                           MoneyStealCase{"second_ppuk_after_first", ANI_BBUCK2, 8, true, true, 10000},
                                           MoneyStealCase{"second_turn_ppuk_alone", ANI_BBUCK2, 8, false, true,
                                                          std::nullopt},
                                           MoneyStealCase{"ppuk_later", ANI_BBUCK2, 6, true, true, std::nullopt},
                                           MoneyStealCase{"no_opponent", ANI_DDADAK, 9, false, false, std::nullopt},
                                           MoneyStealCase{"other_effect", ANI_BOMB, 9, false, true, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MoneySteal, MovedAmountIsLimitedToTheVictimsMoney) {
  EXPECT_EQ(money_steal_moved(50'000, 30'000), 30'000);
  EXPECT_EQ(money_steal_moved(5'000, 30'000), 5'000);
  // A negative balance counts as nothing to take, so the moved amount doesn't drop below zero.
  EXPECT_EQ(money_steal_moved(5'000, -10), 0);
}

TEST(MoneySteal, ReplyLimitsTheAmountByThePayersMoney) {
  // The local player receives 50,000 from an opponent holding 30,000.
  MoneyStealChanges c = money_steal_changes(Side::local, 50'000, 1'000'000, 30'000);
  EXPECT_EQ(c.moved, 30'000);
  EXPECT_EQ(c.local_change, 30'000);
  EXPECT_EQ(c.opponent_change, -30'000);
  // The opponent receives: the local player's money is the limit, not the receiver's.
  c = money_steal_changes(Side::opponent, 50'000, 20'000, 10);
  EXPECT_EQ(c.moved, 20'000);
  EXPECT_EQ(c.local_change, -20'000);
  EXPECT_EQ(c.opponent_change, 20'000);
}

}  // namespace
}  // namespace gostop::match
