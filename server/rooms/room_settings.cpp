/*
 * Checks room settings one by one and throws at the first that is out of range, naming it.
 */
#include "server/rooms/room_settings.h"

#include <numeric>
#include <stdexcept>
#include <string>

namespace gostop::server {

namespace {

void require(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("room setting out of range: ") + what);
}

}  // namespace

void validate(const RoomSettings& s) {
  require(s.max_rooms >= 1, "max_rooms");
  require(s.pick_timeout_ms >= 0, "pick_timeout_ms");
  require(s.deal_delay_ms >= 0, "deal_delay_ms");
  require(s.deal_settle_ms >= 0, "deal_settle_ms");
  require(s.four_card_timeout_ms >= 0, "four_card_timeout_ms");
  require(s.silence_timeout_ms >= 1, "silence_timeout_ms");
  require(s.absent_play_ms >= 0, "absent_play_ms");
  // A wait of 0 means at once, but this one repeats: at 0 the retry timer would fire without
  // pause.
  require(s.settlement_retry_ms >= 1, "settlement_retry_ms");
  require(s.next_game_delay_ms >= 0, "next_game_delay_ms");
  require(s.disconnect_poll_ms >= 1, "disconnect_poll_ms");
  require(s.io_threads >= 1, "io_threads");
  require(s.worker_threads >= 1, "worker_threads");
  for (int w : s.mission_weights) require(w >= 0, "mission_weights");
  // The 0LL makes the sum a long long: two weights of 2,000,000,000 would overflow an int. All
  // weights zero is refused, as nothing could be drawn.
  require(std::accumulate(s.mission_weights.begin(), s.mission_weights.end(), 0LL) > 0, "mission_weights");
}

}  // namespace gostop::server
