/*
 * Runs the TCP client against real loopback sockets. LoopbackServer plays the peer on its own
 * thread, the client raises its events on its I/O thread, and Events stores them under a mutex so
 * that the test thread can wait for them. A typical test connects, waits until the server has
 * registered the peer, then drives one side and watches the other. That wait is needed because
 * connect() can return before the server's accept handler has run, while write() and close_peer()
 * look the peer up by index.
 */
#include "platform/tcp/tcp_client.h"

#include <gtest/gtest.h>

#include <asio.hpp>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/tcp/tests/loopback_server.h"

namespace gostop::platform {
namespace {

using namespace std::chrono_literals;
using testing::kPatience;
using testing::LoopbackServer;
using Piece = std::pair<std::string, bool>;
using Pieces = std::vector<Piece>;

// Collects what a client reports on its I/O thread, for the test thread to wait on.
class Events {
 public:
  // Must run before connect(), since handlers take effect at the next one. The handlers keep a
  // pointer to this object.
  void attach(TcpClient& client) {
    client.set_data_handler([this](std::span<const std::uint8_t> piece, bool ended) {
      std::lock_guard<std::mutex> lock(mutex_);
      pieces_.emplace_back(std::string(piece.begin(), piece.end()), ended);
      changed_.notify_all();
    });
    client.set_error_handler([this](const std::string& text) {
      std::lock_guard<std::mutex> lock(mutex_);
      errors_.push_back(text);
      changed_.notify_all();
    });
  }
  // Returns a copy of what has arrived once there are `count` pieces or kPatience has run out. The
  // list can thus be shorter or longer than asked for, and callers compare it as a whole.
  Pieces wait_pieces(std::size_t count) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, kPatience, [&] { return pieces_.size() >= count; });
    return pieces_;
  }
  std::vector<std::string> wait_errors(std::size_t count) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, kPatience, [&] { return errors_.size() >= count; });
    return errors_;
  }
  Pieces pieces() {
    std::lock_guard<std::mutex> lock(mutex_);
    return pieces_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  Pieces pieces_;
  std::vector<std::string> errors_;
};

class TcpClientTest : public ::testing::Test {
 protected:
  void SetUp() override { events_.attach(client_); }
  bool connect() { return client_.connect("127.0.0.1", server_.port(), 5s); }

  // Members are destroyed from the bottom up, so the server is still there to read while the
  // client's destructor closes the connection.
  LoopbackServer server_;
  Events events_;        // outlives the client, whose handlers point at it
  TcpClient client_;
};

struct ReceiveCase {
  const char* name;
  // Each element goes out with its own write call, 2 ms apart, so that the client tends to read
  // them separately.
  std::vector<std::string> writes;
  std::size_t max_piece;
  Pieces expected;
};

std::vector<std::string> bytes_of(const std::string& s) {
  std::vector<std::string> out;
  for (char c : s) out.emplace_back(1, c);
  return out;
}

// Takes WithParamInterface rather than TestWithParam, which would bring in ::testing::Test a
// second time beside the one from TcpClientTest.
class TcpClientReceive : public TcpClientTest, public ::testing::WithParamInterface<ReceiveCase> {};

TEST_P(TcpClientReceive, ReportsPiecesSplitAtTheMarker) {
  // Set before connecting, because a new size does not reach a connection that already stands.
  client_.set_max_piece_size(GetParam().max_piece);
  ASSERT_TRUE(connect());
  ASSERT_TRUE(server_.wait_for_peers(1));
  server_.write(0, GetParam().writes);
  EXPECT_EQ(events_.wait_pieces(GetParam().expected.size()), GetParam().expected);
  EXPECT_TRUE(client_.is_connected());
}

// In LongerThanTheMaximumPiece the limit of 4 turns "abcdefghij" into "abcd" and "efgh" flagged
// false and "ij" flagged true; "xy" has no marker yet, so it is held and joins the "z" of the
// second write.
INSTANTIATE_TEST_SUITE_P(
    Writes, TcpClientReceive,
    ::testing::Values(
        ReceiveCase{"ByteByByte", bytes_of("2100001abc<End>0000000<End>"), 8192,
                    {{"2100001abc", true}, {"0000000", true}}},
        ReceiveCase{"MarkerSplitAcrossWrites", {"abc<", "E", "nd>de", "f<En", "d><End>"}, 8192,
                    {{"abc", true}, {"def", true}, {"", true}}},
        ReceiveCase{"SeveralFramesInOneWrite", {"a<End>bb<End>ccc<End>"}, 8192,
                    {{"a", true}, {"bb", true}, {"ccc", true}}},
        ReceiveCase{"LongerThanTheMaximumPiece", {"abcdefghij<End>xy", "z<End>"}, 4,
                    {{"abcd", false}, {"efgh", false}, {"ij", true}, {"xyz", true}}},
        ReceiveCase{"BinaryBytes", {std::string("\0\xff\x01<E", 5), std::string("nd>", 3)}, 8192,
                    {{std::string("\0\xff\x01", 3), true}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The new marker arrives in two halves, and "<End>" is ordinary text once it has been replaced.
TEST_F(TcpClientTest, AnotherMarkerCanBeSet) {
  EXPECT_FALSE(client_.set_end_marker(""));
  ASSERT_TRUE(client_.set_end_marker("\r\n"));
  ASSERT_TRUE(connect());
  ASSERT_TRUE(server_.wait_for_peers(1));
  server_.write(0, {"one\r", "\ntwo<End>\r\n"});
  EXPECT_EQ(events_.wait_pieces(2), (Pieces{{"one", true}, {"two<End>", true}}));
}

TEST_F(TcpClientTest, SendsEveryQueuedWriteInOrder) {
  ASSERT_TRUE(connect());
  ASSERT_TRUE(server_.wait_for_peers(1));
  std::string expected;
  for (int i = 0; i < 300; ++i) {
    // Frame 150 carries 300000 extra bytes, which the server needs at least five reads of 65536 to
    // take in; the frames after it must stay queued behind it.
    std::string frame = "2100000" + std::to_string(i) + (i == 150 ? std::string(300000, 'x') : "") + "<End>";
    client_.send(frame);
    expected += frame;
  }
  EXPECT_EQ(server_.wait_received(0, expected.size()), expected);
}

// The server sees the close only after the bytes before it, so comparing everything received at
// that point shows whether the 200000 byte tail was cut off.
TEST_F(TcpClientTest, DisconnectLetsQueuedBytesGoOutFirst) {
  ASSERT_TRUE(connect());
  ASSERT_TRUE(server_.wait_for_peers(1));
  const std::string last_words = "1000020bye|<End>" + std::string(200000, 'z');
  client_.send(last_words);
  client_.disconnect();
  EXPECT_FALSE(client_.is_connected());
  std::string received;
  ASSERT_TRUE(server_.wait_closed(0, &received));
  EXPECT_EQ(received, last_words);
}

TEST_F(TcpClientTest, APeerClosingIsNoticedAndReported) {
  ASSERT_TRUE(connect());
  ASSERT_TRUE(server_.wait_for_peers(1));
  server_.close_peer(0);
  auto errors = events_.wait_errors(1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("closed"), std::string::npos);
  // No wait here: the client has to clear its connected state before it raises the error event
  // that wait_errors() woke up on.
  EXPECT_FALSE(client_.is_connected());
}

TEST_F(TcpClientTest, SendingWhileDisconnectedPutsNothingOnTheWire) {
  client_.send("before<End>");  // never connected
  ASSERT_TRUE(connect());
  ASSERT_TRUE(server_.wait_for_peers(1));
  client_.send("during<End>");
  client_.disconnect();
  client_.send("after<End>");  // dropped, and not repeated after the next connect
  ASSERT_TRUE(connect());
  // The server keeps closed peers in its list, so the second connection is peer 1 and the count to
  // wait for is 2.
  ASSERT_TRUE(server_.wait_for_peers(2));
  client_.send("again<End>");
  client_.disconnect();
  std::string first, second;
  ASSERT_TRUE(server_.wait_closed(0, &first));
  ASSERT_TRUE(server_.wait_closed(1, &second));
  EXPECT_EQ(first, "during<End>");
  EXPECT_EQ(second, "again<End>");
}

TEST_F(TcpClientTest, ANewConnectionStartsWithoutTheOldUnfinishedPiece) {
  ASSERT_TRUE(connect());
  ASSERT_TRUE(server_.wait_for_peers(1));
  server_.write(0, {"half a mess"});
  server_.close_peer(0);
  // The write and the close run in order on the server thread, and the error tells that the client
  // has seen the old connection end. A leftover would show up below as "half a messwhole".
  events_.wait_errors(1);
  ASSERT_TRUE(connect());
  ASSERT_TRUE(server_.wait_for_peers(2));
  server_.write(1, {"whole<End>"});
  EXPECT_EQ(events_.wait_pieces(1), (Pieces{{"whole", true}}));
}

TEST_F(TcpClientTest, ConnectingAgainReplacesTheCurrentConnection) {
  LoopbackServer other;
  ASSERT_TRUE(connect());
  ASSERT_TRUE(server_.wait_for_peers(1));
  ASSERT_TRUE(client_.connect("127.0.0.1", other.port(), 5s));
  EXPECT_TRUE(server_.wait_closed(0));
  ASSERT_TRUE(other.wait_for_peers(1));
  client_.send("here<End>");
  EXPECT_EQ(other.wait_received(0, 9), "here<End>");
}

TEST_F(TcpClientTest, AHandlerMayDisconnectAndNothingFollows) {
  // Replaces the handler from SetUp. This disconnect() runs on the I/O thread itself, where
  // waiting for that thread to do the work would never end.
  client_.set_data_handler([this](std::span<const std::uint8_t>, bool) { client_.disconnect(); });
  ASSERT_TRUE(connect());
  ASSERT_TRUE(server_.wait_for_peers(1));
  // One write for three pieces, so "b" and "c" may already have been read when the handler for "a"
  // disconnects.
  server_.write(0, {"a<End>b<End>c<End>"});
  EXPECT_TRUE(server_.wait_closed(0));
  EXPECT_FALSE(client_.is_connected());
}

// The name may also resolve to ::1, where this server does not listen, so one refused address must
// not end the attempt.
TEST_F(TcpClientTest, HostNamesAreResolved) {
  ASSERT_TRUE(client_.connect("localhost", server_.port(), 5s));
  EXPECT_TRUE(server_.wait_for_peers(1));
}

TEST_F(TcpClientTest, APortOutOfRangeIsRefusedWithAReport) {
  EXPECT_FALSE(client_.connect("127.0.0.1", 0, 1s));
  // Cut down to 16 bits, 70000 would become port 4464, so the range has to be checked on the int.
  EXPECT_FALSE(client_.connect("127.0.0.1", 70000, 1s));
  EXPECT_EQ(events_.wait_errors(2).size(), 2u);
}

// A port nobody listens on refuses at once; a listener whose queue is full never answers, so only
// the time-out ends the attempt.
TEST(TcpClientConnect, FailsWithinTheTimeOutWhenNobodyAnswers) {
  asio::io_context io;
  asio::ip::tcp::acceptor closed(io, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
  const int closed_port = closed.local_endpoint().port();
  // The system picked a free port for this acceptor; closing it leaves a port number that nobody
  // listens on.
  closed.close();

  asio::ip::tcp::acceptor full(io);
  full.open(asio::ip::tcp::v4());
  full.bind(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
  full.listen(0);
  const int full_port = full.local_endpoint().port();
  // Keeps the sockets alive, as destroying one would close it and could free its place in the
  // queue.
  std::vector<std::unique_ptr<asio::ip::tcp::socket>> fillers;
  for (int i = 0; i < 2; ++i) {
    // Starting an asynchronous connect issues the connect call at once; `io` is never run.
    auto s = std::make_unique<asio::ip::tcp::socket>(io);
    s->async_connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(full_port)),
                     [](const asio::error_code&) {});
    fillers.push_back(std::move(s));
  }
  std::this_thread::sleep_for(50ms);  // let the queue fill

  const std::vector<std::pair<int, std::string>> cases = {{closed_port, "cannot connect"}, {full_port, "timed out"}};
  for (const auto& [port, reported] : cases) {
    TcpClient client;
    Events events;
    events.attach(client);
    const auto timeout = 300ms;
    // The error text tells which way the attempt ended: refused at once, or given up at the time-out.
    EXPECT_FALSE(client.connect("127.0.0.1", port, timeout)) << port;
    EXPECT_FALSE(client.is_connected());
    // Does nothing without a connection, so the failed connect remains the one error counted
    // below.
    client.send("ignored<End>");
    auto errors = events.wait_errors(1);
    ASSERT_EQ(errors.size(), 1u) << port;
    EXPECT_NE(errors[0].find(reported), std::string::npos) << errors[0];
  }
}

TEST(TcpClientLifetime, DestroyingTheClientWhileDataFlowsIsSafe) {
  LoopbackServer server;
  Events events;
  {
    TcpClient client;
    events.attach(client);
    ASSERT_TRUE(client.connect("127.0.0.1", server.port(), 5s));
    ASSERT_TRUE(server.wait_for_peers(1));
    // 2000 frames of 512 bytes, about 1 MB, so that data is still on its way when the client is
    // destroyed after some ten pieces. The server's write() returns at the first error, which
    // frees its thread for its own shutdown.
    std::vector<std::string> burst(2000, "2100001" + std::string(500, 'q') + "<End>");
    server.write(0, burst, 0ms);
    events.wait_pieces(10);
    client.send("still sending<End>");
  }
  const std::size_t seen = events.pieces().size();
  // Gives a handler that was still running or queued time to change the count.
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(events.pieces().size(), seen);  // nothing is reported after the destructor returned
}

TEST(TcpClientLifetime, DestroyingAnIdleOrNeverConnectedClientIsSafe) {
  { TcpClient never; }
  LoopbackServer server;
  TcpClient client;
  ASSERT_TRUE(client.connect("127.0.0.1", server.port(), 5s));
  client.disconnect();
  // The second call finds no connection to close and must simply return, as must the destructor
  // after it.
  client.disconnect();
}

}  // namespace
}  // namespace gostop::platform
