/*
 * Runs a server inside the test process and plays scripted bots against it over loopback. A test
 * changes room_settings after SetUp, calls start_rooms, creates its bots with player() and then
 * lets run() pump them until a condition holds. The storage and the log are read directly, while a
 * room's state is read by work posted to that room.
 */
#include "server/tests/rooms/rooms_fixture.h"

#include <chrono>
#include <cstdlib>
#include <future>

#include <spdlog/sinks/null_sink.h>
#include <spdlog/sinks/ringbuffer_sink.h>

#include "server/rooms/room.h"
#include "server/storage/sqlite_storage.h"

namespace gostop::server::testing {

RoomSettings test_room_settings() {
  RoomSettings s;
  s.pick_timeout_ms = 3'000;
  s.deal_delay_ms = 0;
  s.deal_settle_ms = 0;
  s.four_card_timeout_ms = 500;
  s.silence_timeout_ms = 3'000;
  s.absent_play_ms = 100;
  s.settlement_retry_ms = 50;
  s.next_game_delay_ms = 50;
  s.disconnect_poll_ms = 50;
  s.seed = 42;
  return s;
}

void RoomsFixture::SetUp() {
  ServerFixture::SetUp();
  room_settings = test_room_settings();
}

// The server is stopped before the base class clears up, and rooms is dropped because it points
// into the server.
void RoomsFixture::TearDown() {
  if (server) server->stop();
  rooms = nullptr;
  ServerFixture::TearDown();
}

void RoomsFixture::start_rooms(bool failing_writes) {
  Server::Options options;
  failing = nullptr;
  if (failing_writes) {
    auto storage = std::make_unique<FailingStorage>(std::make_unique<SqliteStorage>(config.db_path, config.busy_timeout_ms));
    // The plain pointer is taken before ownership moves into the options, so a test can still
    // reach the storage; it is valid only as long as the server.
    failing = storage.get();
    options.storage = std::move(storage);
  }
  // GOSTOP_ROOM_LOG=1 shows the server's log on stderr while a test runs.
  if (std::getenv("GOSTOP_ROOM_LOG") != nullptr) {
    options.log = make_console_logger("test", "debug");
    options.log->sinks().push_back(log_lines);
  } else {
    options.log = std::make_shared<spdlog::logger>("test", log_lines);
  }
  options.log->set_level(spdlog::level::debug);
  options.clock = [this] { return now.load(); };
  options.room_settings = room_settings;
  server = std::make_unique<Server>(config, std::move(options));
  rooms = &server->room_service();
  server->start();
}

void RoomsFixture::restart_rooms(bool failing_writes) {
  if (server) server->stop();
  rooms = nullptr;
  failing = nullptr;
  // The old server is destroyed before a new one starts from the same config.
  server.reset();
  start_rooms(failing_writes);
}

// Books the difference as a movement: from 300,000 to 1,000,000 it applies 700,000. The counter
// gives each grant a key of its own, so a second one is not taken for a repeat.
void RoomsFixture::set_money(std::int64_t account, std::int64_t money) {
  const std::int64_t delta = money - money_of(account);
  const Movement m[] = {{account, Currency::GameMoney, delta}};
  ASSERT_EQ(server->storage().apply_movements("test-grant:" + std::to_string(++grants), "test", m, now),
            MoveOutcome::Applied);
}

std::int64_t RoomsFixture::money_of(std::int64_t account) {
  const auto w = server->storage().wallet(account);
  return w ? w->game_money : -1;
}

std::unique_ptr<TableBot> RoomsFixture::player(const std::string& login, std::int64_t money, std::uint64_t seed,
                                               Adult adult) {
  auto client = std::make_unique<TestClient>(server->port());
  const std::int64_t id = register_and_login(*client, login, "pass1234", "", "", adult);
  EXPECT_NE(id, 0) << login;
  set_money(id, money);
  return std::make_unique<TableBot>(std::move(client), id, seed);
}

// Only the listed bots are pumped; others leave their messages unread. The last check counts what
// the final round brought in.
bool RoomsFixture::run(const std::vector<TableBot*>& bots, const std::function<bool()>& done, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    if (done()) return true;
    for (TableBot* b : bots) {
      if (b->connected()) b->pump(2);
    }
  }
  return done();
}

// The ring buffer keeps only the latest lines, so look soon after the event.
bool RoomsFixture::logged(const std::string& part) {
  for (const auto& line : log_lines->last_formatted()) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

void RoomsFixture::inspect(std::int64_t account, const std::function<void(const Room&)>& f) {
  auto room = rooms->directory().room_of(account);
  ASSERT_TRUE(room) << "account " << account << " is in no room";
  std::promise<void> done;
  // Capturing by reference is sound because the wait below outlasts the posted work. Calling this
  // from the room's own work would block forever.
  room->post([&] {
    f(*room);
    done.set_value();
  });
  done.get_future().wait();
}

}  // namespace gostop::server::testing
