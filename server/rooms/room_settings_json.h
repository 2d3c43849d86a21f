// Room settings from a JSON object (the "rooms" section of the server's configuration file): the keys
// are the field names of RoomSettings; an unknown key or a value of the wrong type is an error.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "server/rooms/room_settings.h"

namespace gostop::server {

// Throws std::runtime_error naming the key.
void apply_room_json(RoomSettings& settings, const nlohmann::json& json);

}  // namespace gostop::server
