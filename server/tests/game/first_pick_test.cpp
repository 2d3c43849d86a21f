// The first-player pick: distinct months, the two refusals, the leading seat, the server's own pick.
#include "server/game/first_pick.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace gostop::server {
namespace {

// Exercises FirstPick with a fixed month table or a seeded one, then the deck shuffling that games
// rely on. The fixed table maps a slot to its month, so slot 2 holds month 11 and slot 1 holds
// month 0, and the expected leader can be worked out by hand. Both seats must pick before a
// leading seat is asked for.
constexpr std::array<int, kPickSlots> kMonths = {5, 0, 11, 3, 7, 1, 9, 2, 10, 4, 8, 6};

TEST(FirstPick, SlotsHoldTwelveDistinctMonths) {
  SeededRandom random(9);
  FirstPick pick(random, false);
  std::set<int> months;
  for (int s = 0; s < kPickSlots; ++s) months.insert(pick.month_at(s));
  // The set drops duplicates, so twelve integers with lowest 0 and highest 11 can only be each
  // month exactly once.
  EXPECT_EQ(months.size(), 12u);
  EXPECT_EQ(*months.begin(), 0);
  EXPECT_EQ(*months.rbegin(), 11);
}

TEST(FirstPick, RefusesATakenSlotASecondPickAndSlotsOutOfRange) {
  FirstPick pick(kMonths, false);
  EXPECT_EQ(pick.pick(0, 2), FirstPick::Outcome::picked);
  EXPECT_EQ(pick.pick(1, 2), FirstPick::Outcome::slot_taken);
  // Slot 3 is free here, so the only ground for refusal is that seat 0 has already picked.
  EXPECT_EQ(pick.pick(0, 3), FirstPick::Outcome::already_picked);
  EXPECT_EQ(pick.pick(1, 12), FirstPick::Outcome::bad_slot);
  EXPECT_EQ(pick.pick(1, -1), FirstPick::Outcome::bad_slot);
  // Seat 1's three refused tries must not count as a pick; it can still take slot 3 below.
  EXPECT_FALSE(pick.complete());
  EXPECT_EQ(pick.pick(1, 3), FirstPick::Outcome::picked);
  EXPECT_TRUE(pick.complete());
}

struct LeadCase {
  int slot0, slot1;
  bool lower_leads;
  int first;
};

class FirstPickLead : public ::testing::TestWithParam<LeadCase> {};

TEST_P(FirstPickLead, TheHigherMonthLeadsUnlessTheSettingReversesIt) {
  const LeadCase c = GetParam();
  FirstPick pick(kMonths, c.lower_leads);
  ASSERT_EQ(pick.pick(0, c.slot0), FirstPick::Outcome::picked);
  ASSERT_EQ(pick.pick(1, c.slot1), FirstPick::Outcome::picked);
  EXPECT_EQ(pick.first_seat(), c.first);
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstPickLead,
                         ::testing::Values(LeadCase{2, 1, false, 0},  // month 11 against month 0
                                           LeadCase{1, 2, false, 1}, LeadCase{2, 1, true, 1},
                                           LeadCase{1, 2, true, 0}));

TEST(FirstPick, TheServersPickTakesAFreeSlot) {
  FirstPick pick(kMonths, false);
  SeededRandom random(3);
  ASSERT_EQ(pick.pick(0, 4), FirstPick::Outcome::picked);
  // Fifty draws make a lucky pass unlikely: a uniform pick over all twelve slots would miss slot 4
  // every time in only about 1.3% of runs.
  for (int i = 0; i < 50; ++i) EXPECT_NE(pick.free_slot(random), 4);
}

TEST(GameRandom, TheShuffleIsAPermutationAndUsesEveryPlace) {
  CsprngRandom random;
  // Counters indexed by card serial, so the deck's serials must lie within 0 to 50.
  std::array<int, 51> first_place{};
  for (int round = 0; round < 2000; ++round) {
    auto deck = shuffled_deck(random);
    auto sorted = deck;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, match::full_deck());
    ++first_place[static_cast<std::size_t>(deck.back())];
  }
  // Every card reaches the top at least once in 2000 shuffles (missing one has odds below 1e-15).
  for (int n : first_place) EXPECT_GT(n, 0);
}

TEST(GameRandom, ASeedGivesTheSameDecksEveryRun) {
  auto a = make_room_random(5, 1);
  auto b = make_room_random(5, 1);
  auto c = make_room_random(5, 2);
  const auto da = shuffled_deck(*a);
  EXPECT_EQ(da, shuffled_deck(*b));
  EXPECT_NE(da, shuffled_deck(*c));
}

}  // namespace
}  // namespace gostop::server
