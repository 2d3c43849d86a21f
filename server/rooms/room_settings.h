// What an operator can set about rooms and matches: capacity, the waits that follow the clients' own
// timers, the first-player rule, the mission draw and the seed for tests. Times are milliseconds.
#pragma once

#include <array>
#include <cstdint>

namespace gostop::server {

inline constexpr int kMissionTypeCount = 37;

struct RoomSettings {
  int max_rooms = 2500;                 // more rooms than this: RoomEntryStay result 2
  // The client counts down about 2.1 s and then gives the pick 10 s; the server picks after that.
  int pick_timeout_ms = 15'000;
  int deal_delay_ms = 1'500;            // from SunCardResult to the deal
  int deal_settle_ms = 4'500;           // the deal's animation and opening board before the next message
  int four_card_timeout_ms = 10'000;    // the dialog's 5 s gauge, then silence means stop
  int silence_timeout_ms = 30'000;      // a player silent this long during a game counts as gone
  // The server plays an absent seat itself after this wait, about when the opponent's client would
  // have played it (while nobody present watches, at once).
  int absent_play_ms = 2'000;
  // A settlement the database could not take is tried again this often until it is in the ledger.
  int settlement_retry_ms = 1'000;
  int next_game_delay_ms = 7'000;       // the result dialog's 5 s, then the next game
  int disconnect_poll_ms = 500;         // how often a room looks for closed connections
  bool lower_month_leads = false;       // the first-player pick: the lower month leads instead
  // Relative weights of mission types 1 to 37 (0 leaves a type out).
  std::array<int, kMissionTypeCount> mission_weights = [] {
    std::array<int, kMissionTypeCount> w{};
    w.fill(1);
    return w;
  }();
  std::int64_t seed = -1;               // >= 0: reproducible games (tests only)
  int day_offset_hours = 9;             // the server's day for the play limits (from the server's settings)
  int io_threads = 1;                   // threads running the rooms' strands
  int worker_threads = 2;               // threads running the rooms' database work
};

// Throws std::runtime_error naming the first setting out of range.
void validate(const RoomSettings& settings);

}  // namespace gostop::server
