// gostop-load: a bounded load run against an in-process game server on loopback. Many connections log
// in and drive the lobby services for a fixed time while some keep logging in (a login storm at the
// real argon2id cost); it prints requests per second and p50/p99 latency per request kind, logins per
// second on their own, and the same figures for a bare frame echo on the same machine as the baseline.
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

namespace {

using Clock = std::chrono::steady_clock;
using gostop::net::Bytes;

// A blocking loopback connection that sends one frame and waits for the next reply frame.
class Connection {
 public:
  explicit Connection(std::uint16_t port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int one = 1;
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
    if (::send(fd_, frame.data(), frame.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(frame.size())) return std::nullopt;
    while (pending_.empty()) {
      pollfd p{fd_, POLLIN, 0};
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
  void add(const std::string& kind, double ms) {
    std::lock_guard lock(mutex_);
    samples_[kind].push_back(ms);
  }
  void print(double seconds) {
    std::lock_guard lock(mutex_);
    std::printf("%-22s %10s %10s %10s %10s\n", "request", "count", "per s", "p50 ms", "p99 ms");
    for (auto& [kind, v] : samples_) {
      std::sort(v.begin(), v.end());
      auto at = [&](double q) { return v.empty() ? 0.0 : v[std::min(v.size() - 1, static_cast<std::size_t>(q * v.size()))]; };
      std::printf("%-22s %10zu %10.0f %10.3f %10.3f\n", kind.c_str(), v.size(), v.size() / seconds, at(0.50), at(0.99));
    }
  }

 private:
  std::mutex mutex_;
  std::map<std::string, std::vector<double>> samples_;
};

// The baseline: a server on the same Asio model that sends every frame straight back.
class EchoServer {
 public:
  EchoServer() : acceptor_(io_, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
    accept();
    thread_ = std::thread([this] { io_.run(); });
  }
  ~EchoServer() {
    io_.stop();
    thread_.join();
  }
  std::uint16_t port() const { return acceptor_.local_endpoint().port(); }

 private:
  struct Peer : std::enable_shared_from_this<Peer> {
    explicit Peer(asio::ip::tcp::socket s) : socket(std::move(s)) {}
    void read() {
      socket.async_read_some(asio::buffer(buffer), [self = shared_from_this()](std::error_code ec, std::size_t n) {
        if (ec) return;
        for (auto& f : self->splitter.feed(std::span<const std::uint8_t>(self->buffer.data(), n))) {
          f.insert(f.end(), gostop::net::kTerminator.begin(), gostop::net::kTerminator.end());
          auto out = std::make_shared<Bytes>(std::move(f));
          asio::async_write(self->socket, asio::buffer(*out), [self, out](std::error_code, std::size_t) {});
        }
        self->read();
      });
    }
    asio::ip::tcp::socket socket;
    std::array<std::uint8_t, 8192> buffer{};
    gostop::net::FrameSplitter splitter;
  };
  void accept() {
    acceptor_.async_accept([this](std::error_code ec, asio::ip::tcp::socket s) {
      if (!ec) {
        s.set_option(asio::ip::tcp::no_delay(true));
        std::make_shared<Peer>(std::move(s))->read();
      }
      accept();
    });
  }
  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_;
  std::thread thread_;
};

std::int64_t login(Connection& c, const std::string& id, Stats* stats) {
  gostop::net::LoginFields f;
  f.strID = id;
  f.strPwd = "load-test-password";
  f.m_strMainVersion = "108";
  const auto start = Clock::now();
  auto reply = c.exchange(gostop::net::encode_request(*gostop::net::req_Login(f)));
  if (stats) stats->add("100000 Login", std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  if (!reply) return 0;
  auto head = gostop::net::decode_reply(*reply);
  if (head.result != 0) return 0;
  auto fields = gostop::net::split_fields(gostop::net::reply_text(head));
  return fields.empty() ? 0 : gostop::net::parse_int64(fields[0]).value_or(0);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Bounded loopback load run of the game server"};
  int connections = 40;
  int seconds = 5;
  int storm = 4;
  std::string cost = "interactive";
  app.add_option("--connections", connections, "lobby connections (1..200)")->check(CLI::Range(1, 200));
  app.add_option("--seconds", seconds, "length of each run (1..60)")->check(CLI::Range(1, 60));
  app.add_option("--login-storm", storm, "connections that log in again and again (0..50)")->check(CLI::Range(0, 50));
  app.add_option("--hash-cost", cost, "interactive (real cost) or minimum")->check(CLI::IsMember({"interactive", "minimum"}));
  CLI11_PARSE(app, argc, argv);

  const auto dir = std::filesystem::temp_directory_path() / ("gostop-load-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  gostop::server::ServerConfig config;
  config.port = 0;
  config.gateway_port = 0;
  config.db_path = (dir / "load.db").string();
  config.adult_check = false;
  config.register_per_address = 1'000'000;  // every account registers from loopback
  config.register_total = 1'000'000;
  config.hash_cost = cost == "minimum" ? gostop::server::HashCost::Minimum : gostop::server::HashCost::Interactive;
  config.max_connections_per_address = connections + storm + 10;  // every client comes from 127.0.0.1
  gostop::server::Server::Options options;
  options.log = std::make_shared<spdlog::logger>("load", std::make_shared<spdlog::sinks::null_sink_mt>());
  gostop::server::Server server(config, std::move(options));
  server.start();

  const int accounts = connections + storm;
  std::printf("registering %d accounts (argon2id, %s cost, %d hashing threads)...\n", accounts, cost.c_str(),
              config.hash_threads);
  {
    std::vector<std::thread> registrars;
    std::atomic<int> next{0};
    for (int t = 0; t < 8; ++t) {
      registrars.emplace_back([&] {
        for (int i = next++; i < accounts; i = next++) {
          Connection c(server.port());
          gostop::net::RegisterFields f;
          f.strID = "load" + std::to_string(i);
          f.strPwd = "load-test-password";
          c.exchange(gostop::net::encode_request(*gostop::net::req_Register(f)));
        }
      });
    }
    for (auto& t : registrars) t.join();
  }

  Stats stats;
  std::atomic<bool> running{true};
  std::vector<std::thread> workers;
  for (int i = 0; i < connections; ++i) {
    workers.emplace_back([&, i] {
      Connection c(server.port());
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
      for (std::size_t k = 0; running; ++k) {
        const auto& [name, request] = kinds[k % std::size(kinds)];
        const auto start = Clock::now();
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
        if (login(c, "load" + std::to_string(connections + i), &stats) != 0) ++logins;
      }
    });
  }
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  running = false;
  for (auto& t : workers) t.join();
  std::printf("\ngame server, %d lobby connections and %d logging in, %d s:\n", connections, storm, seconds);
  stats.print(seconds);
  std::printf("logins per second: %.1f\n", logins.load() / static_cast<double>(seconds));
  server.stop();

  EchoServer echo;
  Stats echo_stats;
  running = true;
  workers.clear();
  const Bytes frame = gostop::net::encode_request(gostop::net::req_TavroMoney(1));
  for (int i = 0; i < connections; ++i) {
    workers.emplace_back([&] {
      Connection c(echo.port());
      while (running) {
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
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  return 0;
}
