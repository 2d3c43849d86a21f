// A server with its rooms on free loopback ports, with short room timings, a fixed seed, and players
// who log in with a chosen amount of money and are driven by TableBots.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <spdlog/sinks/ringbuffer_sink.h>

#include "server/rooms/room_service.h"
#include "server/tests/failing_storage.h"
#include "testing/loopback/table_bot.h"
#include "server/tests/server_fixture.h"

namespace gostop::server::testing {

// Room settings for tests: every wait short, a fixed seed.
RoomSettings test_room_settings();

class RoomsFixture : public ServerFixture {
 protected:
  bool start_in_set_up() const override { return false; }
  void SetUp() override;
  void TearDown() override;
  // Starts the server and its rooms with `room_settings` (tests may change them first); with
  // `failing_writes` its storage is a FailingStorage over the SQLite file, reachable as `failing`.
  void start_rooms(bool failing_writes = false);
  // Stops the server (the database file and its journal stay) and starts a new one on them.
  void restart_rooms(bool failing_writes = false);

  // A logged-in player holding `money`, driven by a bot.
  std::unique_ptr<TableBot> player(const std::string& login, std::int64_t money, std::uint64_t seed = 1,
                                   Adult adult = Adult::verified);
  // Sets an account's money to exactly `money`.
  void set_money(std::int64_t account, std::int64_t money);
  std::int64_t money_of(std::int64_t account);

  // Pumps every bot until `done` holds or `seconds` pass; false on time-out.
  bool run(const std::vector<TableBot*>& bots, const std::function<bool()>& done, double seconds = 20);
  // Runs `f` on the strand of the account's room and waits for it.
  void inspect(std::int64_t account, const std::function<void(const Room&)>& f);

  // True when a line of the server's recent log holds `part`.
  bool logged(const std::string& part);

  RoomSettings room_settings;
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> log_lines = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(4096);
  RoomService* rooms = nullptr;  // the server's own
  FailingStorage* failing = nullptr;  // the server's storage when started with failing writes
  int grants = 0;
};

}  // namespace gostop::server::testing
