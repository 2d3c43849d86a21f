/*
 * Applies a JSON object to room settings by looking up each key in a table of setters and
 * validating the result once at the end. Values go straight into the caller's object, so those set
 * before a throw remain.
 */
#include "server/rooms/room_settings_json.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace gostop::server {

namespace {

using Setter = std::function<void(RoomSettings&, const nlohmann::json&)>;

// One template serves int, bool and the weights array; get<T>() throws when the value does not
// convert.
template <typename T>
Setter field(T RoomSettings::*member) {
  return [member](RoomSettings& s, const nlohmann::json& v) { s.*member = v.get<T>(); };
}

// Built on first use. seed and day_offset_hours have no entry, so they are refused as unknown
// keys.
const std::map<std::string, Setter>& setters() {
  static const std::map<std::string, Setter> table = {
      {"max_rooms", field(&RoomSettings::max_rooms)},
      {"pick_timeout_ms", field(&RoomSettings::pick_timeout_ms)},
      {"deal_delay_ms", field(&RoomSettings::deal_delay_ms)},
      {"deal_settle_ms", field(&RoomSettings::deal_settle_ms)},
      {"four_card_timeout_ms", field(&RoomSettings::four_card_timeout_ms)},
      {"silence_timeout_ms", field(&RoomSettings::silence_timeout_ms)},
      {"absent_play_ms", field(&RoomSettings::absent_play_ms)},
      {"settlement_retry_ms", field(&RoomSettings::settlement_retry_ms)},
      {"next_game_delay_ms", field(&RoomSettings::next_game_delay_ms)},
      {"disconnect_poll_ms", field(&RoomSettings::disconnect_poll_ms)},
      {"lower_month_leads", field(&RoomSettings::lower_month_leads)},
      {"mission_weights", field(&RoomSettings::mission_weights)},
      {"io_threads", field(&RoomSettings::io_threads)},
      {"worker_threads", field(&RoomSettings::worker_threads)},
  };
  return table;
}

}  // namespace

void apply_room_json(RoomSettings& settings, const nlohmann::json& json) {
  if (!json.is_object()) throw std::runtime_error("the room settings must be a JSON object");
  for (const auto& [key, value] : json.items()) {
    const auto it = setters().find(key);
    if (it == setters().end()) throw std::runtime_error("unknown room setting \"" + key + "\"");
    try {
      it->second(settings, value);
    } catch (const nlohmann::json::exception& e) {
      // The library's exceptions do not derive from std::runtime_error, which callers are
      // promised, so they are converted here with the key added.
      throw std::runtime_error("room setting \"" + key + "\": " + e.what());
    }
  }
  validate(settings);
}

}  // namespace gostop::server
