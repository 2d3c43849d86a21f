// Room settings from the configuration's JSON section: known keys set their field, unknown keys,
// wrong types and out-of-range values are refused with the key's name.
#include "server/rooms/room_settings_json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server/config/server_config.h"
#include "server/rooms/room_service.h"

namespace gostop::server {
namespace {

TEST(RoomSettingsJson, KnownKeysSetTheirFields) {
  RoomSettings s;
  // The braces set every weight to zero. One of them must then be raised, since a table of zeros
  // only is refused, as the next test shows.
  std::array<int, kMissionTypeCount> weights{};
  weights[30] = 1;
  apply_room_json(s, nlohmann::json{{"silence_timeout_ms", 45000}, {"lower_month_leads", true},
                                    {"max_rooms", 10}, {"mission_weights", weights}});
  EXPECT_EQ(s.silence_timeout_ms, 45000);
  EXPECT_TRUE(s.lower_month_leads);
  EXPECT_EQ(s.max_rooms, 10);
  EXPECT_EQ(s.mission_weights, weights);
}

TEST(RoomSettingsJson, BadKeysTypesAndRangesAreRefusedByName) {
  // The first key lacks its _ms ending and so counts as unknown. The next two give max_rooms a
  // wrong type and a value below its range, then come weights that are all zero and a section that
  // is no object, where the message has no key to name.
  const struct {
    nlohmann::json json;
    const char* named;
  } cases[] = {
      {nlohmann::json{{"silence_timeout", 5}}, "silence_timeout"},
      {nlohmann::json{{"max_rooms", "many"}}, "max_rooms"},
      {nlohmann::json{{"max_rooms", 0}}, "max_rooms"},
      {nlohmann::json{{"mission_weights", std::array<int, kMissionTypeCount>{}}}, "mission_weights"},
      {nlohmann::json::array(), "object"},
  };
  for (const auto& c : cases) {
    RoomSettings s;
    try {
      apply_room_json(s, c.json);
      // ADD_FAILURE records the failure and goes on, so the remaining cases still run.
      ADD_FAILURE() << c.json.dump() << " was accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
    }
  }
}

TEST(RoomSettingsJson, TheConfigurationsRoomsSectionReachesTheRooms) {
  ServerConfig config;
  apply_json(config, nlohmann::json{{"rooms", {{"next_game_delay_ms", 9000}}}, {"seed", 4}});
  const RoomSettings s = room_settings_for(config);
  EXPECT_EQ(s.next_game_delay_ms, 9000);
  EXPECT_EQ(s.seed, 4);
  ServerConfig bad;
  // Reading the configuration lets the unknown room key through; it is refused only when
  // room_settings_for reads the section.
  apply_json(bad, nlohmann::json{{"rooms", {{"no_such_setting", 1}}}});
  EXPECT_THROW(room_settings_for(bad), std::runtime_error);
}

}  // namespace
}  // namespace gostop::server
