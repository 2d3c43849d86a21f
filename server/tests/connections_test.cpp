// The real gostop-server under connection abuse on loopback: caps per address and in total, a slow
// sender closed after the frame deadline, a flooding client's log kept short, accepting going on at a
// low descriptor limit, and memory given back after a wave of connections has closed.
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <memory>
#include <thread>

#include "net/codec/requests/lobby_requests.h"
#include "net/codec/requests/account_requests.h"
#include "server/tests/server_fixture.h"
#include "testing/server_program.h"

namespace gostop::server::testing {
namespace {

using gostop::testing::ChildSetup;
using gostop::testing::ServerProgram;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

class Connections : public ::testing::Test {
 protected:
  // Starts the server with `json` as its configuration file; stderr (the log) goes to the output.
  std::unique_ptr<ServerProgram> start(const std::string& json, int open_files_limit = 0,
                                       const std::string& log_level = "warn") {
    const auto path = (dir.path() / "server.json").string();
    std::ofstream(path) << json;
    return std::make_unique<ServerProgram>(
        ChildSetup{.args = {"--db", (dir.path() / "server.db").string(), "--hash-cost", "minimum", "--adult-check",
                            "off", "--config", path, "--log-level", log_level},
                   .output = dir.path() / "server.txt",
                   .merge_stderr = true,
                   .open_files_limit = open_files_limit});
  }
  // Whether the gateway answers a client from `local` (the connection is served, not shed).
  static bool gateway_answers(TestClient& client) {
    auto reply = client.call(net::req_GetIP(2001), std::chrono::milliseconds(3000));
    return reply && reply->result == 0;
  }
  std::size_t log_lines_holding(const ServerProgram& server, const std::string& text) const {
    std::size_t n = 0;
    for (const auto& line : const_cast<ServerProgram&>(server).program().lines()) {
      if (line.find(text) != std::string::npos) ++n;
    }
    return n;
  }

  TempDir dir;
};

TEST_F(Connections, CapsRefuseTheConnectionOverTheLimitWhileOthersStillConnect) {
  struct Case {
    const char* json;
    std::vector<std::string> held;  // addresses of connections that stay open
    std::string refused;            // the next address, refused
    std::string admitted;           // an address that still connects
  };
  const Case cases[] = {
      {R"({"max_connections_per_address": 3})", {"127.0.0.1", "127.0.0.1", "127.0.0.1"}, "127.0.0.1", "127.0.0.2"},
      {R"({"max_connections": 3})", {"127.0.0.2", "127.0.0.3", "127.0.0.4"}, "127.0.0.5", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    auto server = start(c.json);
    ASSERT_TRUE(server->started()) << server->program().tail(10);
    std::vector<std::unique_ptr<TestClient>> held;
    for (const auto& address : c.held) {
      held.push_back(std::make_unique<TestClient>(server->gateway_port(), address));
      ASSERT_TRUE(gateway_answers(*held.back())) << address;
    }
    TestClient refused(server->port(), c.refused);  // the caps count both listeners together
    EXPECT_TRUE(refused.closed_by_peer(std::chrono::milliseconds(3000)));
    if (!c.admitted.empty()) {
      TestClient other(server->gateway_port(), c.admitted);
      EXPECT_TRUE(gateway_answers(other));
    }
    // A closed connection frees its place.
    held.pop_back();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    TestClient again(server->gateway_port(), c.refused);
    EXPECT_TRUE(gateway_answers(again));
    EXPECT_GE(log_lines_holding(*server, "refused"), 1u);
  }
}

TEST_F(Connections, ASenderThatStopsInsideAFrameIsClosedAfterTheDeadline) {
  auto server = start(R"({"frame_deadline_seconds": 1})");
  ASSERT_TRUE(server->started()) << server->program().tail(10);
  TestClient silent(server->port());
  TestClient slow(server->port());
  slow.send_raw(net::Bytes{'1'});  // the first byte of a header, then nothing
  EXPECT_TRUE(slow.closed_by_peer(std::chrono::milliseconds(5000)));
  // The deadline runs from a frame's first byte: a connection that has sent nothing is left to the
  // idle time-out.
  EXPECT_FALSE(silent.closed_by_peer(std::chrono::milliseconds(500)));
  EXPECT_EQ(log_lines_holding(*server, "was not whole"), 1u);
}

TEST_F(Connections, AFloodingClientLeavesAShortLog) {
  struct Case {
    const char* json;
    int clients;
    std::size_t most_lines;  // refusal lines the log may hold
  };
  const Case cases[] = {
      {R"({"session_log_lines_per_minute": 20})", 1, 20},
      {R"({"session_log_lines_per_minute": 1000, "log_lines_per_minute": 50})", 4, 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    auto server = start(c.json);
    ASSERT_TRUE(server->started()) << server->program().tail(10);
    constexpr int kRequests = 3000;
    std::vector<std::unique_ptr<TestClient>> clients;
    for (int i = 0; i < c.clients; ++i) {
      clients.push_back(std::make_unique<TestClient>(server->port()));
      net::Bytes flood;
      for (int r = 0; r < kRequests; ++r) {
        const auto frame = net::encode_request(net::req_TavroMoney(1));
        flood.insert(flood.end(), frame.begin(), frame.end());
      }
      clients.back()->send_raw(flood);
    }
    // Every request is still answered (refused: no login), only the log is held back.
    for (auto& client : clients) {
      int answered = 0;
      while (answered < kRequests && client->receive(std::chrono::milliseconds(5000))) ++answered;
      EXPECT_EQ(answered, kRequests);
    }
    clients.clear();
    EXPECT_EQ(server->stop(SIGTERM), 0);
    EXPECT_LE(log_lines_holding(*server, "before login refused"), c.most_lines);
    EXPECT_GE(log_lines_holding(*server, "lines suppressed"), 1u);
    // Summaries included: at most one before each line let through, and a few lines of start and stop.
    EXPECT_LE(server->program().lines().size(), 2 * c.most_lines + 10) << server->program().tail(30);
  }
}

TEST_F(Connections, AcceptingGoesOnAtALowDescriptorLimit) {
  // The sanitizers' runtime tests memory through a pipe of its own; a server at its descriptor limit
  // cannot make one, and the runtime reports faults that are not there.
  if (kSanitized) GTEST_SKIP() << "a sanitizer's runtime needs descriptors of its own";
  auto server = start(R"({"max_connections_per_address": 1000})", 48);
  ASSERT_TRUE(server->started()) << server->program().tail(10);
  std::vector<std::unique_ptr<TestClient>> hogs;
  for (int i = 0; i < 80; ++i) hogs.push_back(std::make_unique<TestClient>(server->gateway_port()));
  // With the descriptors used up, a new connection is closed at once instead of waiting unanswered.
  TestClient newest(server->gateway_port());
  EXPECT_TRUE(newest.closed_by_peer(std::chrono::milliseconds(3000)));
  hogs.clear();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  TestClient later(server->gateway_port());
  EXPECT_TRUE(gateway_answers(later));
  EXPECT_GE(log_lines_holding(*server, "out of file descriptors"), 1u) << server->program().tail(20);
}

long resident_kib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

// A bound, not a timing: 2,000 connections that each got a compressed reply held over 500 MB that
// stayed after they closed; now the peak is well below that and what stays is close to the start.
TEST_F(Connections, MemoryComesBackAfterAWaveOfConnectionsCloses) {
  if (kSanitized) GTEST_SKIP() << "a sanitizer's allocator keeps freed memory on purpose";
  auto server = start(R"({"max_connections_per_address": 5000})");
  ASSERT_TRUE(server->started()) << server->program().tail(10);
  const pid_t pid = server->program().pid();
  {
    TestClient warm(server->port());  // the first connection sets up what every later one shares
    warm.call(net::req_TavroMoney(1));
  }
  const long baseline = resident_kib(pid);
  ASSERT_GT(baseline, 0);
  constexpr int kConnections = 2000;
  std::vector<std::unique_ptr<TestClient>> wave;
  for (int i = 0; i < kConnections; ++i) {
    wave.push_back(std::make_unique<TestClient>(server->port()));
    wave.back()->send(net::req_TavroMoney(1));
  }
  for (auto& client : wave) ASSERT_TRUE(client->receive()) << "a connection of the wave got no answer";
  const long peak = resident_kib(pid);
  wave.clear();
  long after = resident_kib(pid);
  for (int i = 0; i < 100 && after > baseline + 16 * 1024; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    after = resident_kib(pid);
  }
  ASSERT_GT(after, 0) << server->program().tail(20);
  std::printf("resident KiB: baseline %ld, with %d connections %ld, after they closed %ld\n", baseline, kConnections,
              peak, after);
  EXPECT_LT(peak, baseline + 128 * 1024);
  EXPECT_LT(after, baseline + 16 * 1024);
}

}  // namespace
}  // namespace gostop::server::testing
