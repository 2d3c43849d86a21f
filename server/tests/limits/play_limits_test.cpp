// The play limits' rules: tightening at once, loosening on the next server day, the ban's last day and
// the room entry's refusals, as tables of the cases that decide a player's protection.
#include <gtest/gtest.h>

#include "server/limits/play_limits.h"

namespace gostop::server::limits {
namespace {

// 2026-12-25 15:00 UTC, which is 2026-12-26 00:00 in Korea (offset 9): a server day's first second.
constexpr std::int64_t kDayStart = 1'798'210'800;
constexpr int kOffset = 9;
constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 24 * kHour;

TEST(PlayLimits, ChoicesMapToAmountsAndBack) {
  EXPECT_EQ(loss_amount(0), 0);
  EXPECT_EQ(loss_amount(1), 100'000);
  EXPECT_EQ(loss_amount(5), 500'000);
  // A choice outside the table gives 0, the same as no limit, so a caller has to refuse bad
  // choices before this step.
  EXPECT_EQ(loss_amount(6), 0);
  EXPECT_EQ(time_seconds(1), 6 * kHour);
  EXPECT_EQ(time_seconds(4), 24 * kHour);
  EXPECT_EQ(time_seconds(-1), 0);
  EXPECT_EQ(ban_days(3), 14);
  EXPECT_EQ(ban_days(0), 0);
  // Each valid choice must survive the way to its amount and back, since replies show choices
  // while the rules are given amounts.
  for (int c = 0; c <= 5; ++c) EXPECT_EQ(loss_choice(loss_amount(c)), c);
  for (int c = 0; c <= 4; ++c) EXPECT_EQ(time_choice(time_seconds(c)), c);
  // An amount that belongs to no choice reads as 0.
  EXPECT_EQ(loss_choice(123), 0);
}

TEST(PlayLimits, TheServerDayTurnsAtMidnightOfTheOffset) {
  EXPECT_EQ(day_start(kDayStart, kOffset), kDayStart);
  // The day's last second still belongs to it, and the second before its start belongs to the day
  // before.
  EXPECT_EQ(day_start(kDayStart + kDay - 1, kOffset), kDayStart);
  EXPECT_EQ(day_start(kDayStart - 1, kOffset), kDayStart - kDay);
  EXPECT_EQ(date_text(kDayStart, kOffset), "2026.12.26");
  EXPECT_EQ(date_text(kDayStart - 1, kOffset), "2026.12.25");
  // At offset 0 this moment is 14:59:59 on the same date, so both offsets agree here.
  EXPECT_EQ(date_text(kDayStart - 1, 0), "2026.12.25");
}

TEST(PlayLimits, TighteningHoldsAtOnceLooseningWaitsForTheNextDay) {
  struct Case {
    const char* what;
    int from;  // loss choice in force before
    int to;    // choice made
    int now;   // in force right after
    int next;  // in force from the next day
  };
  const Case cases[] = {
      {"none to 30", 0, 3, 3, 3},       {"30 to 10", 3, 1, 1, 1},   {"10 to 30", 1, 3, 1, 3},
      {"10 to none", 1, 0, 1, 0},       {"30 to 30", 3, 3, 3, 3},   {"none to none", 0, 0, 0, 0},
      {"50 to 20", 5, 2, 2, 2},
  };
  const std::int64_t noon = kDayStart + 12 * kHour;
  for (const Case& c : cases) {
    // The first limit is set a day earlier, so it is already in force when the second choice is
    // made at noon. Each call returns a new record, which the next one builds on.
    PlayLimitRecord r = with_loss_limit({}, loss_amount(c.from), kDayStart - kDay, kOffset);
    r = with_loss_limit(r, loss_amount(c.to), noon, kOffset);
    const auto today = limits_reply(r, noon, kOffset);
    EXPECT_EQ(today.nDayLimit, c.now) << c.what;
    EXPECT_EQ(today.nDayLimitNext, c.next) << c.what;
    // A date is shown only while a change waits. For 10 to 30 the choice is 1 today and 3 from the
    // 27th; for 30 to 10 it is 1 at once, with no date.
    EXPECT_EQ(today.strNextDate, c.now != c.next ? "2026.12.27" : "") << c.what;
    EXPECT_EQ(limits_reply(r, kDayStart + kDay - 1, kOffset).nDayLimit, c.now) << c.what << ": last second";
    EXPECT_EQ(limits_reply(r, kDayStart + kDay, kOffset).nDayLimit, c.next) << c.what << ": next day";
  }
}

TEST(PlayLimits, ATighteningCancelsAWaitingLoosening) {
  PlayLimitRecord r = with_time_limit({}, time_seconds(1), kDayStart, kOffset);
  r = with_time_limit(r, 0, kDayStart + kHour, kOffset);  // lifting waits
  EXPECT_EQ(limits_reply(r, kDayStart + 2 * kHour, kOffset).nLimitTimeNext, 0);
  r = with_time_limit(r, time_seconds(1), kDayStart + 2 * kHour, kOffset);  // the same limit again
  // Choosing the limit already in force drops the waiting change, and 0 here means that nothing
  // waits. The check three days later shows the lifting never came.
  EXPECT_EQ(r.time_next_from, 0);
  EXPECT_EQ(limits_reply(r, kDayStart + 3 * kDay, kOffset).nLimitTime, 1);
}

TEST(PlayLimits, ABanEndsWithTheServerDayItsLengthAway) {
  const std::int64_t evening = kDayStart + 20 * kHour;  // 2026.12.26 20:00 in Korea
  // Three days from the 26th make the 29th the last day. The hour does not matter: the ban runs
  // through that whole day and is gone with the first second of the 30th, four days after
  // kDayStart.
  const PlayLimitRecord r = with_ban({}, ban_days(1), evening, kOffset);
  EXPECT_EQ(ban_end(r, evening, kOffset), "2026.12.29");
  EXPECT_EQ(ban_end(r, kDayStart + 4 * kDay - 1, kOffset), "2026.12.29");
  EXPECT_EQ(ban_end(r, kDayStart + 4 * kDay, kOffset), std::nullopt);
  // A shorter ban chosen later does not cut a longer one.
  const PlayLimitRecord longer = with_ban(with_ban({}, ban_days(4), evening, kOffset), ban_days(1), evening, kOffset);
  // The longer ban of 30 days from the 26th of December stands, although the three-day one was
  // chosen after it.
  EXPECT_EQ(ban_end(longer, evening, kOffset), "2027.01.25");
}

TEST(PlayLimits, RoomEntryIsRefusedOnceALimitIsReached) {
  PlayLimitRecord r = with_loss_limit({}, loss_amount(1), kDayStart, kOffset);
  r = with_time_limit(r, time_seconds(1), kDayStart, kOffset);
  const std::int64_t now = kDayStart + 10 * kHour;
  struct Case {
    const char* what;
    // The day's money change, negative for a loss, and the seconds played.
    DayPlay today;
    std::optional<std::uint8_t> refused;
  };
  // Each limit is tried on both sides of its edge: 99,999 lost still enters and 100,000 does not,
  // and one second under six hours still enters. A win never counts towards the loss limit.
  const Case cases[] = {
      {"nothing played", {0, 0}, std::nullopt},
      {"lost just under the limit", {-99'999, 0}, std::nullopt},
      {"lost exactly the limit", {-100'000, 0}, net::kLimitLossReached},
      {"won money", {2'000'000, 0}, std::nullopt},
      {"played just under six hours", {0, 6 * kHour - 1}, std::nullopt},
      {"played six hours", {0, 6 * kHour}, net::kLimitTimeReached},
  };
  for (const Case& c : cases) {
    const auto refusal = entry_refusal(r, c.today, now, kOffset);
    // Has to stop the test on a mismatch, because the expected code is read from the optional
    // below.
    ASSERT_EQ(refusal.has_value(), c.refused.has_value()) << c.what;
    if (refusal) {
      EXPECT_EQ(refusal->result, *c.refused) << c.what;
      EXPECT_EQ(refusal->date, "2026.12.26") << c.what;
    }
  }
  // A ban refuses entry even with nothing played that day.
  const PlayLimitRecord banned = with_ban(r, ban_days(2), now, kOffset);
  EXPECT_EQ(entry_refusal(banned, {}, now, kOffset)->result, net::kLimitPlayBanned);
  EXPECT_EQ(entry_refusal({}, {-1'000'000'000, 30 * kHour}, now, kOffset), std::nullopt) << "no limits set";
}

}  // namespace
}  // namespace gostop::server::limits
