// A bounded load run of whole matches: an in-process server with its rooms on loopback, N pairs of
// table-keeping scripted players playing game after game for a fixed time, optionally pausing between
// plays as real players do (--think-ms, an exponential pause with that mean). Then, in the same run, a
// bare frame echo of the same shape: as many connections, each sending a card-play request frame and
// waiting for it to come back, with the same pauses. Prints plays per second, the p50/p99/p999 latency
// from a PutCard request to its reply reaching both players, the CPU the server's threads used, the
// same for the echo, and the ratio of plays to echo rounds. --server-cpu pins the server's threads (and
// the echo's thread) to one core while the players run on the other cores.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>
#include <spdlog/sinks/null_sink.h>

#include "net/codec/command_table.h"
#include "net/codec/requests/account_requests.h"
#include "net/codec/requests/match_requests.h"
#include "server/rooms/room_service.h"
#include "server/server.h"
#include "testing/loopback/frame_echo.h"
#include "testing/loopback/load_measure.h"
#include "testing/loopback/table_bot.h"

namespace {

using Clock = std::chrono::steady_clock;
using gostop::server::testing::Reply;
using gostop::server::testing::TableBot;
using gostop::server::testing::TestClient;
using gostop::server::testing::ThinkTime;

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

struct Figures {
  double seconds = 0;
  std::size_t rounds = 0;  // plays, or echo rounds
  std::vector<double> latencies_ms;
  double server_cpu_seconds = 0;

  double per_second() const { return seconds > 0 ? static_cast<double>(rounds) / seconds : 0; }
  double cpu_share() const { return seconds > 0 ? server_cpu_seconds / seconds : 0; }
  void print(const char* what) {
    std::sort(latencies_ms.begin(), latencies_ms.end());
    using gostop::server::testing::quantile;
    std::printf("%s: %zu in %.1f s = %.0f/s, p50 %.2f ms, p99 %.2f ms, p999 %.2f ms, server CPU %.2f cores\n", what,
                rounds, seconds, per_second(), quantile(latencies_ms, 0.5), quantile(latencies_ms, 0.99),
                quantile(latencies_ms, 0.999), cpu_share());
  }
};

// Waits for the pause of a held turn to pass, then plays it; reads what comes meanwhile.
void run_player(TableBot& b, ThinkTime& think, Clock::time_point end) {
  int acted = 0;
  bool waiting = false;
  Clock::time_point due;
  while (Clock::now() < end) {
    int wait_ms = 20;
    if (b.hold_turns && b.turns_held != acted) {
      const auto now = Clock::now();
      if (!waiting) {
        waiting = true;
        due = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(think.next_ms()));
      }
      if (now >= due) {
        waiting = false;
        acted = b.turns_held;
        b.act();
        continue;
      }
      wait_ms = static_cast<int>(std::min<std::int64_t>(
          20, std::chrono::duration_cast<std::chrono::milliseconds>(due - now).count() + 1));
    }
    if (!b.pump(wait_ms)) return;
  }
}

Figures run_echo(int connections, double seconds, double think_ms, int cpu) {
  std::unique_ptr<gostop::server::testing::FrameEchoServer> echo;
  {
    gostop::server::testing::PinNewThreads pin(cpu);
    echo = std::make_unique<gostop::server::testing::FrameEchoServer>();
  }
  const auto frame = gostop::net::encode_request(gostop::net::req_PutCard(1, 1, "00001", 1, 12, -1, -1, -1));
  std::mutex mutex;
  Figures figures;
  std::atomic<std::size_t> rounds{0};
  std::vector<std::thread> threads;
  std::vector<std::unique_ptr<gostop::server::testing::FrameExchange>> links;
  for (int i = 0; i < connections; ++i) {
    links.push_back(std::make_unique<gostop::server::testing::FrameExchange>(echo->port()));
  }
  const double cpu_before = gostop::server::testing::cpu_seconds({echo->thread_id()});
  const auto start = Clock::now();
  const auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  for (int i = 0; i < connections; ++i) {
    threads.emplace_back([&, i] {
      ThinkTime think(think_ms, static_cast<std::uint64_t>(i) + 7);
      std::vector<double> mine;
      auto& link = *links[static_cast<std::size_t>(i)];
      while (link.ok()) {
        const auto pause = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(think.next_ms()));
        if (Clock::now() + pause >= end) break;
        std::this_thread::sleep_for(pause);
        const auto sent = Clock::now();
        if (!link.exchange(frame)) break;
        mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
      }
      rounds += mine.size();
      std::lock_guard lock(mutex);
      figures.latencies_ms.insert(figures.latencies_ms.end(), mine.begin(), mine.end());
    });
  }
  for (auto& t : threads) t.join();
  figures.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  figures.server_cpu_seconds = gostop::server::testing::cpu_seconds({echo->thread_id()}) - cpu_before;
  figures.rounds = rounds.load();
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"gostop-match-load: concurrent matches of scripted players on loopback"};
  int matches = 50;
  double seconds = 10;
  double think_ms = 0;
  double warmup = 3;
  int server_cpu = -1;
  bool echo = true;
  app.add_option("--matches", matches, "concurrent matches (two players each)")->check(CLI::Range(1, 5000));
  app.add_option("--seconds", seconds, "how long the matches play")->check(CLI::Range(1.0, 3600.0));
  app.add_option("--think-ms", think_ms, "mean pause of a player before each play (exponential; 0: none)")
      ->check(CLI::Range(0.0, 60'000.0));
  app.add_option("--warmup", warmup, "seconds of play before the measuring starts (the first deals of every room)")
      ->check(CLI::Range(0.0, 600.0));
  app.add_option("--server-cpu", server_cpu, "run the server's threads (and the echo's) on this core only");
  app.add_flag("!--no-echo", echo, "skip the bare frame echo baseline");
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
  config.max_sessions = std::max(config.max_sessions, 2 * matches + 10);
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
  std::unique_ptr<gostop::server::Server> server;
  std::vector<pid_t> server_threads;
  {
    const auto before = gostop::server::testing::thread_ids();
    gostop::server::testing::PinNewThreads pin(server_cpu);
    server = std::make_unique<gostop::server::Server>(config, std::move(options));
    server->start();
    server_threads = gostop::server::testing::threads_made(before, gostop::server::testing::thread_ids());
  }
  gostop::server::testing::avoid_cpu(server_cpu);

  std::vector<std::unique_ptr<TableBot>> bots(static_cast<std::size_t>(2 * matches));
  {
    std::atomic<int> next{0}, failed{0};
    std::vector<std::thread> loggers;
    // Quickly enough that the first players are not closed as silent (the bots send no pings) before
    // the last have logged in.
    const auto logins_start = Clock::now();
    for (int t = 0; t < 64; ++t) {
      loggers.emplace_back([&] {
        for (int i = next++; i < 2 * matches; i = next++) {
          // A login that meets a busy moment (a throttle, a time-out on a loaded machine) is tried again.
          std::unique_ptr<TestClient> client;
          std::int64_t id = 0;
          for (int attempt = 0; attempt < 5 && id == 0; ++attempt) {
            if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(200 * attempt));
            client = std::make_unique<TestClient>(server->port());
            id = login(server->port(), *client, "load" + std::to_string(i), config.version);
          }
          if (id == 0) {
            ++failed;
            continue;
          }
          bots[static_cast<std::size_t>(i)] =
              std::make_unique<TableBot>(std::move(client), id, static_cast<std::uint64_t>(i) + 1);
        }
      });
    }
    for (auto& t : loggers) t.join();
    std::printf("%d players logged in in %.1f s\n", 2 * matches,
                std::chrono::duration<double>(Clock::now() - logins_start).count());
    // A few failed logins on a loaded machine leave a few players out; many mean the run is not sound.
    if (failed > 0) std::fprintf(stderr, "%d logins failed; playing without them\n", failed.load());
    if (failed * 20 > 2 * matches) return 1;
    bots.erase(std::remove(bots.begin(), bots.end(), nullptr), bots.end());
  }

  // Each player runs on a thread of its own, as each client is a process of its own.
  std::mutex mutex;
  std::map<std::string, Flight> flights;  // by room number
  Figures plays;
  std::atomic<std::int64_t> messages{0};
  std::atomic<bool> measuring{false};
  for (auto& bot : bots) {
    TableBot* b = bot.get();
    b->go_rate = 0.2;
    b->hold_turns = think_ms > 0;
    b->on_sent = [&, b](const gostop::net::Request& r) {
      if (r.code() != gostop::net::code_of(gostop::net::Msg::PutCard)) return;
      std::lock_guard lock(mutex);
      flights[b->room_no] = Flight{Clock::now(), 0, true};
    };
    b->on_received = [&, b](const Reply& r) {
      if (measuring) ++messages;
      if (r.code != gostop::net::code_of(gostop::net::Msg::PutCard)) return;
      std::lock_guard lock(mutex);
      auto it = flights.find(b->room_no);
      if (it == flights.end() || !it->second.open) return;
      if (++it->second.seen == 2) {
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - it->second.sent).count();
        if (measuring) plays.latencies_ms.push_back(ms);
        it->second.open = false;
      }
    };
  }
  // Every player asks for a room of one type: whoever finds a player waiting sits down with it.
  // They come in groups, as players do, so the entries do not all wait in the server's queues at once.
  for (std::size_t i = 0; i < bots.size(); ++i) {
    bots[i]->enter(2);
    if (i % 200 == 199) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }

  const auto warm_end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(warmup));
  const auto end = warm_end + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < bots.size(); ++i) {
    threads.emplace_back([&end, &think_ms, i, b = bots[i].get()] {
      ThinkTime think(think_ms, i + 1000);
      run_player(*b, think, end);
    });
  }
  std::this_thread::sleep_until(warm_end);
  const double cpu_before = gostop::server::testing::cpu_seconds(server_threads);
  const auto start = Clock::now();
  measuring = true;
  for (auto& t : threads) t.join();
  measuring = false;
  plays.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  plays.server_cpu_seconds = gostop::server::testing::cpu_seconds(server_threads) - cpu_before;
  int games = 0, errors = 0;
  std::map<std::string, int> refusals;
  for (const auto& b : bots) {
    games += b->games_finished;
    errors += static_cast<int>(b->errors.size());
    for (const auto& code : b->refusals) ++refusals[code];
  }
  for (const auto& [code, n] : refusals) std::printf("refused %s: %d times\n", code.c_str(), n);
  games /= 2;  // both players of a game count it
  {
    std::lock_guard lock(mutex);
    plays.rounds = plays.latencies_ms.size();
  }
  std::printf("matches %d, think %.0f ms, server on %s: %d games with the warm-up (%.1f games/s), %lld messages (%.0f msg/s)\n",
              matches, think_ms, server_cpu < 0 ? "any core" : ("core " + std::to_string(server_cpu)).c_str(), games,
              games / (plays.seconds + warmup), static_cast<long long>(messages.load()),
              static_cast<double>(messages.load()) / plays.seconds);
  plays.print("plays (PutCard to both players)");
  if (errors > 0) std::printf("seat views disagreed with the server %d times\n", errors);

  bots.clear();
  server->stop();
  server.reset();
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);

  Figures rounds;
  if (echo) {
    rounds = run_echo(2 * matches, seconds, think_ms, server_cpu);
    rounds.print("echo rounds (same connections, a card-play frame)");
  }
  std::sort(plays.latencies_ms.begin(), plays.latencies_ms.end());
  using gostop::server::testing::quantile;
  // One line for scripts.
  std::printf("summary plays_per_s=%.1f p50_ms=%.3f p99_ms=%.3f p999_ms=%.3f server_cpu=%.3f echo_per_s=%.1f "
              "echo_cpu=%.3f ratio=%.4f\n",
              plays.per_second(), quantile(plays.latencies_ms, 0.5), quantile(plays.latencies_ms, 0.99),
              quantile(plays.latencies_ms, 0.999), plays.cpu_share(), rounds.per_second(), rounds.cpu_share(),
              rounds.per_second() > 0 ? plays.per_second() / rounds.per_second() : 0.0);
  return errors == 0 ? 0 : 1;
}
