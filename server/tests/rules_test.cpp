// Pure pieces: the room table shared with the lobby, the login throttle, the refill day and the
// configuration file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "match/rooms/room_table.h"
#include "server/accounts/login_throttle.h"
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

TEST(LoginThrottle, TenFailuresLockForTheLockTimeAndOldFailuresAge) {
  LoginThrottle throttle(10, 900, 900);
  for (int i = 0; i < 9; ++i) EXPECT_FALSE(throttle.record_failure("alice", "1.2.3.4", 100 + i));
  EXPECT_FALSE(throttle.locked("alice", "1.2.3.4", 110));
  EXPECT_TRUE(throttle.record_failure("alice", "1.2.3.4", 110));
  EXPECT_TRUE(throttle.locked("alice", "9.9.9.9", 111));  // by account, from any address
  EXPECT_TRUE(throttle.locked("bob", "1.2.3.4", 111));    // by address, for any account
  EXPECT_FALSE(throttle.locked("alice", "9.9.9.9", 110 + 900));

  LoginThrottle slow(10, 900, 900);
  for (int i = 0; i < 9; ++i) slow.record_failure("carol", "5.5.5.5", i * 200);  // spread past the window
  EXPECT_FALSE(slow.record_failure("carol", "5.5.5.5", 9 * 200));
  EXPECT_FALSE(slow.locked("carol", "5.5.5.5", 9 * 200));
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
