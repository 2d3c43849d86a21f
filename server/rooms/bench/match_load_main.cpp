// A bounded load run of whole matches: an in-process server with its rooms on loopback, N pairs of
// table-keeping scripted players playing game after game for a fixed time. Prints matches per second,
// messages per second, and the p50/p99 latency from a PutCard request to its reply reaching both
// players of the room.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <atomic>
#include <memory>
#include <random>
#include <vector>

#include <CLI/CLI.hpp>
#include <spdlog/sinks/null_sink.h>

#include "net/codec/command_table.h"
#include "net/codec/requests/account_requests.h"
#include "server/rooms/room_service.h"
#include "server/server.h"
#include "testing/loopback/table_bot.h"

namespace {

using Clock = std::chrono::steady_clock;
using gostop::server::testing::Reply;
using gostop::server::testing::TableBot;
using gostop::server::testing::TestClient;

std::int64_t login(std::uint16_t port, TestClient& client, const std::string& id, const std::string& version) {
  {
    TestClient reg(port);
    gostop::net::RegisterFields f;
    f.strID = id;
    f.strPwd = "pass1234";
    reg.call(*gostop::net::req_Register(f));
  }
  gostop::net::LoginFields f;
  f.strID = id;
  f.strPwd = "pass1234";
  f.m_strMainVersion = version;
  auto reply = client.call(*gostop::net::req_Login(f));
  if (!reply || reply->result != 0 || reply->fields.empty()) return 0;
  return gostop::net::parse_int64(reply->fields[0]).value_or(0);
}

// The PutCard in flight of one room and when each player saw its reply.
struct Flight {
  Clock::time_point sent;
  int seen = 0;
  bool open = false;
};

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"gostop-match-load: concurrent matches of scripted players on loopback"};
  int matches = 50;
  double seconds = 10;
  app.add_option("--matches", matches, "concurrent matches (two players each)")->check(CLI::Range(1, 5000));
  app.add_option("--seconds", seconds, "how long the matches play")->check(CLI::Range(1.0, 3600.0));
  CLI11_PARSE(app, argc, argv);

  const auto dir = std::filesystem::temp_directory_path() / ("gostop-match-load-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  gostop::server::ServerConfig config;
  config.port = 0;
  config.gateway_port = 0;
  config.db_path = (dir / "load.db").string();
  config.hash_cost = gostop::server::HashCost::Minimum;
  config.adult_check = false;  // the players are not verified; the run measures matches
  config.register_per_address = 1'000'000;  // every player registers from loopback
  config.register_total = 1'000'000;
  config.max_sessions = 2 * matches + 10;
  config.max_connections_per_address = 2 * matches + 10;  // every player comes from 127.0.0.1
  config.start_money = 10'000'000;  // the most room type 2 admits
  gostop::server::Server::Options options;
  options.log = std::make_shared<spdlog::logger>("load", std::make_shared<spdlog::sinks::null_sink_mt>());
  gostop::server::RoomSettings settings;
  settings.pick_timeout_ms = 2'000;
  settings.deal_delay_ms = 0;
  settings.deal_settle_ms = 0;
  settings.next_game_delay_ms = 0;
  settings.silence_timeout_ms = 60'000;
  settings.max_rooms = matches + 10;
  options.room_settings = settings;
  auto server = std::make_unique<gostop::server::Server>(config, std::move(options));
  server->start();

  std::vector<std::unique_ptr<TableBot>> bots;
  for (int i = 0; i < 2 * matches; ++i) {
    auto client = std::make_unique<TestClient>(server->port());
    const std::int64_t id = login(server->port(), *client, "load" + std::to_string(i), config.version);
    if (id == 0) {
      std::fprintf(stderr, "login %d failed\n", i);
      return 1;
    }
    bots.push_back(std::make_unique<TableBot>(std::move(client), id, static_cast<std::uint64_t>(i) + 1));
  }

  // Each player runs on a thread of its own, as each client is a process of its own.
  std::mutex mutex;
  std::map<std::string, Flight> flights;  // by room number
  std::vector<double> latencies_ms;
  std::atomic<std::int64_t> messages{0};
  std::atomic<bool> measuring{false};
  for (auto& bot : bots) {
    TableBot* b = bot.get();
    b->go_rate = 0.2;
    b->on_sent = [&, b](const gostop::net::Request& r) {
      if (r.code() != gostop::net::code_of(gostop::net::Msg::PutCard)) return;
      std::lock_guard lock(mutex);
      flights[b->room_no] = Flight{Clock::now(), 0, true};
    };
    b->on_received = [&, b](const Reply& r) {
      if (!measuring) return;
      ++messages;
      if (r.code != gostop::net::code_of(gostop::net::Msg::PutCard)) return;
      std::lock_guard lock(mutex);
      auto it = flights.find(b->room_no);
      if (it == flights.end() || !it->second.open) return;
      if (++it->second.seen == 2) {
        latencies_ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - it->second.sent).count());
        it->second.open = false;
      }
    };
  }
  // Every player asks for a room of one type: whoever finds a player waiting sits down with it.
  for (auto& b : bots) b->enter(2);

  const auto start = Clock::now();
  const auto end = start + std::chrono::duration<double>(seconds);
  measuring = true;
  std::vector<std::thread> threads;
  for (auto& bot : bots) {
    threads.emplace_back([&end, b = bot.get()] {
      while (Clock::now() < end) b->pump(20);
    });
  }
  for (auto& t : threads) t.join();
  measuring = false;
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  int games = 0, errors = 0;
  for (const auto& b : bots) {
    games += b->games_finished;
    errors += static_cast<int>(b->errors.size());
  }
  games /= 2;  // both players of a game count it
  std::sort(latencies_ms.begin(), latencies_ms.end());
  auto pct = [&](double p) {
    if (latencies_ms.empty()) return 0.0;
    return latencies_ms[static_cast<std::size_t>(p * static_cast<double>(latencies_ms.size() - 1))];
  };
  std::printf("matches %d, %.1f s: %d games (%.1f games/s), %lld messages (%.0f msg/s)\n", matches, elapsed, games,
              games / elapsed, static_cast<long long>(messages.load()), static_cast<double>(messages.load()) / elapsed);
  std::printf("PutCard to both players: %zu plays, p50 %.2f ms, p99 %.2f ms\n", latencies_ms.size(), pct(0.5),
              pct(0.99));
  if (errors > 0) std::printf("seat views disagreed with the server %d times\n", errors);

  bots.clear();
  server->stop();
  server.reset();
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  return errors == 0 ? 0 : 1;
}
