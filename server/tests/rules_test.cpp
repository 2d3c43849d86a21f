// Pure pieces: the room table shared with the lobby, the login throttle, the registration limit, the
// refill day and the configuration file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "match/rooms/room_table.h"
#include "server/accounts/login_throttle.h"
#include "server/accounts/registration_limit.h"
#include "server/accounts/password_hasher.h"
#include "server/config/server_config.h"
#include "server/services/service_context.h"

namespace gostop::server {
namespace {

TEST(RoomTable, StakesOfEveryType) {
  const std::int64_t stakes[] = {20000, 1000, 3000, 5000, 10000, 30000, 50000,
                                 100000, 300000, 500000, 1000000, 3000000, 5000000, 10000000};
  for (int type = 1; type <= match::kRoomTypeCount; ++type) {
    EXPECT_EQ(match::stake_for_room(type), stakes[type - 1]) << type;
  }
  EXPECT_FALSE(match::stake_for_room(0));
  EXPECT_FALSE(match::stake_for_room(15));
}

TEST(RoomTable, EveryRoomReachableAndNoneEnterableWithLessThanAHundredPointsOfStake) {
  for (const auto& room : match::room_types()) {
    EXPECT_TRUE(match::can_enter_room(room.type, room.min_money)) << room.type;
    EXPECT_FALSE(match::can_enter_room(room.type, room.min_money - 1)) << room.type;
    EXPECT_GE(room.min_money, room.stake * 100) << room.type;
  }
  // Every amount from the smallest minimum upwards opens at least one room.
  for (std::int64_t money = 100'000; money < 100'000'000'000; money = money * 3 / 2 + 1) {
    bool any = false;
    for (const auto& room : match::room_types()) any = any || match::can_enter_room(room.type, money);
    EXPECT_TRUE(any) << money;
  }
}

TEST(RoomTable, CappedAndOpenEndedRooms) {
  const auto r11 = *match::room_type(11);
  const auto r12 = *match::room_type(12);
  EXPECT_FALSE(match::can_enter_room(11, r11.max_money + 1));
  EXPECT_TRUE(match::can_enter_room(12, r12.min_money * 1000));
  EXPECT_TRUE(match::can_enter_room(1, INT64_MAX));
  EXPECT_FALSE(match::can_enter_room(99, INT64_MAX));
}

// Failures from one address make that address wait for that account, the wait doubling up to the
// longest; the owner on another address, and other accounts, are not held up; the address as a whole
// waits only past its own, larger number of free failures.
TEST(LoginThrottle, WaitsGrowPerAccountAndAddressWithoutHoldingUpOtherAddresses) {
  LoginThrottle::Limits limits;
  limits.free_failures = 3;
  limits.address_free_failures = 6;
  limits.first_wait_seconds = 2;
  limits.max_wait_seconds = 10;
  limits.forget_seconds = 100;
  LoginThrottle throttle(limits);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(throttle.record_failure("alice", "1.2.3.4", 100));
  EXPECT_EQ(throttle.wait("alice", "1.2.3.4", 100), 0);
  struct Step {
    std::int64_t wait;  // after one more failure
  };
  for (const Step& step : {Step{2}, Step{4}, Step{8}, Step{10}, Step{10}}) {
    throttle.record_failure("alice", "1.2.3.4", 100);
    EXPECT_EQ(throttle.wait("alice", "1.2.3.4", 100), step.wait);
  }
  EXPECT_EQ(throttle.wait("alice", "9.9.9.9", 100), 0);  // the owner elsewhere
  // Eight failures from 1.2.3.4 passed the address's six free ones: every account waits there.
  EXPECT_GT(throttle.wait("bob", "1.2.3.4", 100), 0);
  EXPECT_EQ(throttle.wait("alice", "1.2.3.4", 110), 0);  // the wait ends

  // A success clears the pair; a key quiet for the forget time after its wait starts afresh.
  throttle.record_success("alice", "9.9.9.9");
  LoginThrottle quiet(limits);
  for (int i = 0; i < 4; ++i) quiet.record_failure("carol", "5.5.5.5", 0);
  EXPECT_EQ(quiet.wait("carol", "5.5.5.5", 0), 2);
  quiet.record_failure("carol", "5.5.5.5", 2 + 100);
  EXPECT_EQ(quiet.wait("carol", "5.5.5.5", 102), 0);  // counted as the first failure again
}

TEST(LoginThrottle, OneCheckPerAccountAndAFewPerAddressAtOnce) {
  LoginThrottle::Limits limits;
  limits.address_in_flight = 2;
  LoginThrottle throttle(limits);
  auto first = throttle.begin("alice", "1.2.3.4");
  ASSERT_TRUE(first);
  EXPECT_FALSE(throttle.begin("alice", "9.9.9.9"));  // the same account, from anywhere
  auto second = throttle.begin("bob", "1.2.3.4");
  ASSERT_TRUE(second);
  EXPECT_FALSE(throttle.begin("carol", "1.2.3.4"));  // the address has its two
  EXPECT_TRUE(throttle.begin("carol", "9.9.9.9"));
  first.reset();
  EXPECT_TRUE(throttle.begin("alice", "9.9.9.9"));
  EXPECT_TRUE(throttle.begin("carol", "1.2.3.4"));
}

TEST(RegistrationLimit, PerAddressAndTotalWindowsAndGivenBackPlaces) {
  RegistrationLimit::Limits limits;
  limits.per_address = 2;
  limits.address_window_seconds = 100;
  limits.total = 3;
  limits.total_window_seconds = 10;
  RegistrationLimit limit(limits);
  limit.reserve("1.1.1.1", 0)->keep();
  limit.reserve("1.1.1.1", 0)->keep();
  EXPECT_FALSE(limit.reserve("1.1.1.1", 0));          // the address's two
  { auto unused = limit.reserve("2.2.2.2", 0); }      // a registration that made nothing gives it back
  limit.reserve("2.2.2.2", 0)->keep();
  EXPECT_FALSE(limit.reserve("3.3.3.3", 5));          // three in total within ten seconds
  EXPECT_TRUE(limit.reserve("3.3.3.3", 10));          // the total window has passed
  EXPECT_FALSE(limit.reserve("1.1.1.1", 99));         // the address window has not
  EXPECT_TRUE(limit.reserve("1.1.1.1", 100));
}

TEST(PasswordHasher, StoresArgon2idAndVerifies) {
  PasswordHasher hasher(HashCost::Minimum);
  const auto hash = hasher.hash("비밀번호1234");
  EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u);
  EXPECT_EQ(hash.find("비밀번호"), std::string::npos);
  EXPECT_TRUE(hasher.verify(hash, "비밀번호1234"));
  EXPECT_FALSE(hasher.verify(hash, "비밀번호1235"));
  EXPECT_FALSE(hasher.verify("garbage", "x"));
}

TEST(PasswordHasher, ProductionCostMeetsTheMinimumParameters) {
  PasswordHasher hasher(HashCost::Interactive);
  const auto hash = hasher.hash("pw");
  // $argon2id$v=19$m=<KiB>,t=<passes>,p=1$...
  const auto m = std::stoll(hash.substr(hash.find("m=") + 2));
  const auto t = std::stoll(hash.substr(hash.find("t=") + 2));
  EXPECT_GE(m, 19 * 1024);
  EXPECT_GE(t, 2);
}

TEST(DayKey, TurnsAtMidnightOfTheOffset) {
  // 2026-12-22 15:00:00 UTC is midnight of 2026-12-23 in UTC+9.
  const std::int64_t t = 1'797'951'600;
  EXPECT_EQ(day_key(t - 1, 9), "2026-12-22");
  EXPECT_EQ(day_key(t, 9), "2026-12-23");
  EXPECT_EQ(day_key(0, 0), "1970-01-01");
}

TEST(ServerConfig, JsonOverridesAndRejectsUnknownKeysAndBadValues) {
  ServerConfig config;
  apply_json(config, nlohmann::json{{"port", 17000}, {"version", "109"}, {"hash_cost", "minimum"}});
  EXPECT_EQ(config.port, 17000);
  EXPECT_EQ(config.version, "109");
  EXPECT_EQ(config.hash_cost, HashCost::Minimum);
  EXPECT_THROW(apply_json(config, nlohmann::json{{"prot", 1}}), std::runtime_error);
  EXPECT_THROW(apply_json(config, nlohmann::json{{"port", "many"}}), std::runtime_error);
  EXPECT_THROW(apply_json(config, nlohmann::json{{"port", 70000}}), std::runtime_error);
  EXPECT_THROW(apply_json(config, nlohmann::json{{"max_pending_jobs", -1}}), std::runtime_error);
  EXPECT_THROW(apply_json(config, nlohmann::json{{"start_money", 1.5}}), std::runtime_error);
  EXPECT_EQ(config.port, 17000);
  config.duplicate_login_result = 6;
  EXPECT_THROW(validate(config), std::runtime_error);
}

}  // namespace
}  // namespace gostop::server
