// gostop-load: a bounded load run against an in-process game server on loopback. Many connections log
// in and drive the lobby services for a fixed time while some keep logging in (a login storm at the
// real argon2id cost); it prints requests per second and p50/p99 latency per request kind, logins per
// second on their own, and the same figures for a bare frame echo on the same machine as the baseline
// (as many connections, the same pauses). --think-ms makes every lobby connection pause between requests
// (exponential, that mean); --server-cpu runs the server's threads and the echo's on one core. It prints
// the CPU the server's threads used and the ratio of lobby requests to echo rounds.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>
#include <asio.hpp>
#include <spdlog/sinks/null_sink.h>

#include "net/codec/reply.h"
#include "net/codec/requests/account_requests.h"
#include "net/codec/requests/lobby_requests.h"
#include "net/codec/requests/notice_requests.h"
#include "net/codec/requests/item_requests.h"
#include "server/server.h"
#include "testing/loopback/frame_echo.h"
#include "testing/loopback/load_measure.h"

namespace {

using Clock = std::chrono::steady_clock;
using gostop::net::Bytes;

// A blocking loopback connection that sends one frame and waits for the next reply frame.
class Connection {
 public:
  // A failed connect leaves fd_ at -1. The constructor does not throw; the first exchange then
  // fails in send and returns nullopt.
  explicit Connection(std::uint16_t port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int one = 1;
    // Without this, small frames could wait in the kernel to be joined with later ones, and the
    // wait would show up as latency.
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~Connection() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool ok() const { return fd_ >= 0; }
  // Sends and waits for one reply frame; nullopt on time-out or a closed connection.
  std::optional<gostop::net::Message> exchange(const Bytes& frame) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE could end
    // the whole run. A partial send counts as a failure too.
    if (::send(fd_, frame.data(), frame.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(frame.size())) return std::nullopt;
    // One recv may bring part of a frame or several. The splitter is kept between calls for the
    // parts, and surplus frames stay in pending_ for the next exchange.
    while (pending_.empty()) {
      pollfd p{fd_, POLLIN, 0};
      // The ten seconds apply to each wait for data, not to the whole exchange.
      if (::poll(&p, 1, 10000) <= 0) return std::nullopt;
      std::uint8_t buffer[16384];
      const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
      if (n <= 0) return std::nullopt;
      for (auto& f : splitter_.feed(std::span<const std::uint8_t>(buffer, static_cast<std::size_t>(n)))) {
        pending_.push_back(std::move(f));
      }
    }
    auto frame_bytes = std::move(pending_.front());
    pending_.erase(pending_.begin());
    return gostop::net::decode_frame(frame_bytes);
  }

 private:
  int fd_ = -1;
  gostop::net::FrameSplitter splitter_{1 << 20};
  std::vector<Bytes> pending_;
};

// Latencies per request kind, merged from every worker.
class Stats {
 public:
  // Called by all workers at once, hence the lock around the shared map.
  void add(const std::string& kind, double ms) {
    std::lock_guard lock(mutex_);
    samples_[kind].push_back(ms);
  }
  void print(double seconds) {
    std::lock_guard lock(mutex_);
    std::printf("%-22s %10s %10s %10s %10s %10s\n", "request", "count", "per s", "p50 ms", "p99 ms", "p999 ms");
    // Rebuilt on each call, so printing twice does not count samples twice.
    all_.clear();
    for (auto& [kind, v] : samples_) {
      // The quantiles are read by position, so the samples have to be in order first.
      std::sort(v.begin(), v.end());
      auto at = [&](double q) { return gostop::server::testing::quantile(v, q); };
      // The rate divides by the nominal length of the run: 12000 samples in 5 s print as 2400 per
      // second.
      std::printf("%-22s %10zu %10.0f %10.3f %10.3f %10.3f\n", kind.c_str(), v.size(), v.size() / seconds, at(0.50),
                  at(0.99), at(0.999));
      // Logins carry the password hashing and would swamp the lobby latencies. The text must stay
      // equal to the kind used in login, or they would slip into the total.
      if (kind != "100000 Login") all_.insert(all_.end(), v.begin(), v.end());
    }
    // main passes this list to quantile as it is, so it is sorted here once more after the kinds
    // were joined.
    std::sort(all_.begin(), all_.end());
  }
  // Every sample but the logins, sorted, after print().
  const std::vector<double>& all() const { return all_; }

 private:
  std::mutex mutex_;
  std::map<std::string, std::vector<double>> samples_;
  std::vector<double> all_;
};

// Sleeps for the next think time. Callers do this before taking their start time, so the pause is
// not part of the latency.
void pause(gostop::server::testing::ThinkTime& think) {
  const double ms = think.next_ms();
  if (ms > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms));
}

// Logs in and returns the account id from the first field of the reply, or 0 for a time-out, a
// refusal or an unreadable reply. A null stats leaves the login out of the figures.
std::int64_t login(Connection& c, const std::string& id, Stats* stats) {
  gostop::net::LoginFields f;
  f.strID = id;
  f.strPwd = "load-test-password";
  f.m_strMainVersion = "108";
  const auto start = Clock::now();
  auto reply = c.exchange(gostop::net::encode_request(*gostop::net::req_Login(f)));
  // Added before the reply is looked at, so refused and timed-out logins are samples too, while
  // the logins counter in main takes successes alone.
  if (stats) stats->add("100000 Login", std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  if (!reply) return 0;
  auto head = gostop::net::decode_reply(*reply);
  if (head.result != 0) return 0;
  auto fields = gostop::net::split_fields(gostop::net::reply_text(head));
  return fields.empty() ? 0 : gostop::net::parse_int64(fields[0]).value_or(0);
}

}  // namespace

// Goes through fixed phases: start the server, register the accounts, measure the lobby load
// together with the login storm, stop the server, measure the echo, print the summary. The server
// is stopped before the echo starts, so the two do not compete for the processor.
int main(int argc, char** argv) {
  CLI::App app{"Bounded loopback load run of the game server"};
  int connections = 40;
  int seconds = 5;
  int storm = 4;
  std::string cost = "interactive";
  double think_ms = 0;
  int server_cpu = -1;
  app.add_option("--connections", connections, "lobby connections (1..5000)")->check(CLI::Range(1, 5000));
  app.add_option("--seconds", seconds, "length of each run (1..60)")->check(CLI::Range(1, 60));
  app.add_option("--login-storm", storm, "connections that log in again and again (0..50)")->check(CLI::Range(0, 50));
  app.add_option("--hash-cost", cost, "interactive (real cost) or minimum")->check(CLI::IsMember({"interactive", "minimum"}));
  app.add_option("--think-ms", think_ms, "mean pause before each lobby request (exponential; 0: none)")
      ->check(CLI::Range(0.0, 60'000.0));
  app.add_option("--server-cpu", server_cpu, "run the server's threads (and the echo's) on this core only");
  CLI11_PARSE(app, argc, argv);

  // The random suffix keeps two runs on one machine from sharing a database.
  const auto dir = std::filesystem::temp_directory_path() / ("gostop-load-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  gostop::server::ServerConfig config;
  // Port 0 lets the system choose a free port; the clients ask server.port() for it.
  config.port = 0;
  config.gateway_port = 0;
  config.db_path = (dir / "load.db").string();
  config.adult_check = false;
  config.register_per_address = 1'000'000;  // every account registers from loopback
  config.register_total = 1'000'000;
  config.hash_cost = cost == "minimum" ? gostop::server::HashCost::Minimum : gostop::server::HashCost::Interactive;
  // Room for every worker and ten more: 40 + 4 + 10 = 54 with the default options.
  config.max_connections_per_address = connections + storm + 10;  // every client comes from 127.0.0.1
  // Raises the configured session limit when the run needs more and never lowers it.
  config.max_sessions = std::max(config.max_sessions, connections + storm + 10);
  gostop::server::Server::Options options;
  // Log lines go to a null sink, so writing them out does not add to the measured work.
  options.log = std::make_shared<spdlog::logger>("load", std::make_shared<spdlog::sinks::null_sink_mt>());
  // The ids before and after start are compared to find the threads the server made; their CPU
  // time is what the run reports.
  const auto threads_before = gostop::server::testing::thread_ids();
  // Held in an optional so that it covers the construction and start of the server and can be
  // ended by reset before the client threads are made.
  std::optional<gostop::server::testing::PinNewThreads> pin(std::in_place, server_cpu);
  gostop::server::Server server(config, std::move(options));
  server.start();
  const auto server_threads = gostop::server::testing::threads_made(threads_before, gostop::server::testing::thread_ids());
  pin.reset();
  gostop::server::testing::avoid_cpu(server_cpu);

  const int accounts = connections + storm;
  std::printf("registering %d accounts (argon2id, %s cost, %d hashing threads)...\n", accounts, cost.c_str(),
              config.hash_threads);
  {
    std::vector<std::thread> registrars;
    std::atomic<int> next{0};
    for (int t = 0; t < 8; ++t) {
      registrars.emplace_back([&] {
        // The atomic counter hands each account number to one of the eight threads, and each
        // thread goes on until the numbers run out.
        for (int i = next++; i < accounts; i = next++) {
          Connection c(server.port());
          gostop::net::RegisterFields f;
          f.strID = "load" + std::to_string(i);
          f.strPwd = "load-test-password";
          // The reply is not checked. If a registration failed, the lobby worker of that account
          // gets 0 from login and ends.
          c.exchange(gostop::net::encode_request(*gostop::net::req_Register(f)));
        }
      });
    }
    // All registrations have to be done before the workers start, as these log in to the same
    // accounts.
    for (auto& t : registrars) t.join();
  }

  Stats stats;
  // Taken after the registrations, so their password hashing is not charged to the measured run.
  const double cpu_before = gostop::server::testing::cpu_seconds(server_threads);
  std::atomic<bool> running{true};
  std::vector<std::thread> workers;
  for (int i = 0; i < connections; ++i) {
    // i is copied because the loop goes on changing it; the rest is captured by reference and
    // outlives the threads, which are joined below.
    workers.emplace_back([&, i] {
      Connection c(server.port());
      // This login only prepares the connection, so it is not measured.
      const std::int64_t id = login(c, "load" + std::to_string(i), nullptr);
      if (id == 0) return;
      const std::pair<std::string, gostop::net::Request> kinds[] = {
          {"110000 TavroMoney", gostop::net::req_TavroMoney(id)},
          {"111000 WinLose", gostop::net::req_WinLose(id)},
          {"952000 NewMoney", gostop::net::req_NewMoney(id)},
          {"140000 FreeRefillSet", gostop::net::req_FreeRefillSet(id)},
          {"132000 NoticeLobbySet", gostop::net::req_NoticeLobbySet(id)},
          {"156000 RoomInfo", gostop::net::req_RoomInfo(id)},
      };
      // The seed differs per connection, so they do not pause in step. The echo run uses the same
      // seeds and gets the same pauses.
      gostop::server::testing::ThinkTime think(think_ms, static_cast<std::uint64_t>(i) + 1);
      for (std::size_t k = 0; running; ++k) {
        // Takes the kinds in turn, so each makes up about a sixth of a connection's requests.
        const auto& [name, request] = kinds[k % std::size(kinds)];
        pause(think);
        // The run may have ended during the pause; without this check one more request would still
        // be sent.
        if (!running) return;
        const auto start = Clock::now();
        // A lost connection ends this worker without a sample, and the remaining ones carry on
        // with less load.
        if (!c.exchange(gostop::net::encode_request(request))) return;
        stats.add(name, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      }
    });
  }
  std::atomic<int> logins{0};
  for (int i = 0; i < storm; ++i) {
    workers.emplace_back([&, i] {
      Connection c(server.port());
      while (running) {
        // The storm uses the accounts after the lobby ones, load40 to load43 by default, so it
        // does not claim an account a lobby worker holds. The same connection logs in repeatedly,
        // which OnlineAccounts::claim accepts for an unchanged session.
        if (login(c, "load" + std::to_string(connections + i), &stats) != 0) ++logins;
      }
    });
  }
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  running = false;
  // Workers finish the exchange they are in before they see the flag. After the join nothing adds
  // to stats, so it can be read freely.
  for (auto& t : workers) t.join();
  std::printf("\ngame server, %d lobby connections and %d logging in, %d s:\n", connections, storm, seconds);
  stats.print(seconds);
  std::printf("logins per second: %.1f\n", logins.load() / static_cast<double>(seconds));
  // Read while the server still runs, since its threads' times are needed. 2.5 CPU seconds in a
  // run of 5 s give 0.50 cores.
  const double server_cpu_share = (gostop::server::testing::cpu_seconds(server_threads) - cpu_before) / seconds;
  std::printf("server CPU: %.2f cores\n", server_cpu_share);
  server.stop();

  // The echo is started under the same pinning as the server, so both figures come from the same
  // core setting.
  std::optional<gostop::server::testing::PinNewThreads> echo_pin(std::in_place, server_cpu);
  gostop::server::testing::FrameEchoServer echo;
  echo_pin.reset();
  const double echo_cpu_before = gostop::server::testing::cpu_seconds({echo.thread_id()});
  Stats echo_stats;
  // Must be true again before the threads are made, or they would leave their loop at once.
  running = true;
  workers.clear();
  // Encoded once and shared by the workers, whereas the lobby loop encodes each request inside its
  // measured time.
  const Bytes frame = gostop::net::encode_request(gostop::net::req_TavroMoney(1));
  for (int i = 0; i < connections; ++i) {
    workers.emplace_back([&, i] {
      Connection c(echo.port());
      gostop::server::testing::ThinkTime think(think_ms, static_cast<std::uint64_t>(i) + 1);
      while (running) {
        pause(think);
        if (!running) return;
        const auto start = Clock::now();
        if (!c.exchange(frame)) return;
        echo_stats.add("echo of a frame", std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      }
    });
  }
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  running = false;
  for (auto& t : workers) t.join();
  std::printf("\nbaseline, bare echo, %d connections, %d s:\n", connections, seconds);
  echo_stats.print(seconds);
  const double echo_cpu_share = (gostop::server::testing::cpu_seconds({echo.thread_id()}) - echo_cpu_before) / seconds;
  std::printf("echo CPU: %.2f cores\n", echo_cpu_share);
  // print has filled and sorted this list, with the logins left out, so the rate and quantiles
  // below describe lobby requests alone.
  const auto& lobby = stats.all();
  const double lobby_per_s = static_cast<double>(lobby.size()) / seconds;
  const double echo_per_s = static_cast<double>(echo_stats.all().size()) / seconds;
  using gostop::server::testing::quantile;
  // One line for scripts.
  std::printf("summary requests_per_s=%.1f p50_ms=%.3f p99_ms=%.3f p999_ms=%.3f server_cpu=%.3f echo_per_s=%.1f "
              "echo_cpu=%.3f ratio=%.4f\n",
              lobby_per_s, quantile(lobby, 0.5), quantile(lobby, 0.99), quantile(lobby, 0.999), server_cpu_share,
              echo_per_s, echo_cpu_share, echo_per_s > 0 ? lobby_per_s / echo_per_s : 0.0);
  // With an error code remove_all reports a failure instead of throwing, so a directory that
  // cannot be removed does not spoil a finished run.
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  return 0;
}
