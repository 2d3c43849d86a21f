#include "match/steal/shake.h"

#include <gtest/gtest.h>

#include <vector>

namespace gostop::match {
namespace {

TEST(Shake, OfferedForThreeOfAMonthWithTheMarkOrForAllFour) {
  const std::vector<Serial> three{4, 5, 6, 20, 33};
  const std::vector<Serial> four{4, 5, 6, 7, 33};
  EXPECT_TRUE(offers_shake(three, 5, true, false));
  EXPECT_FALSE(offers_shake(three, 5, false, false));  // a card on the board: no shake mark
  EXPECT_FALSE(offers_shake(three, 5, true, true));    // a bomb is played instead
  EXPECT_TRUE(offers_shake(four, 7, false, false));
  EXPECT_FALSE(offers_shake(three, 20, true, false));  // only one of its month
  EXPECT_FALSE(offers_shake(three, 48, true, false));  // bonus cards never shake
}

}  // namespace
}  // namespace gostop::match
