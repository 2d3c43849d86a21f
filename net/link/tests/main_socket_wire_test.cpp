// The connection against a real loopback peer: the exact bytes on the wire in both directions, whole
// and in pieces, plain and compressed.
#include <zlib.h>

#include <gtest/gtest.h>

#include <thread>

#include "net/link/tests/link_fixture.h"
#include "net/link/tests/loopback_peer.h"

namespace gostop::net {
namespace {

using Raw = std::vector<std::uint8_t>;

// The peer's own encoding and decoding, independent of the codec under test.
Raw ascii(std::string_view s) { return Raw(s.begin(), s.end()); }

// Widens each character to two bytes, low byte first, so "1|" becomes 31 00 7C 00. The zero high
// byte is right for ASCII only.
Raw utf16(std::string_view ascii_text) {
  Raw out;
  for (char c : ascii_text) {
    out.push_back(static_cast<std::uint8_t>(c));
    out.push_back(0);
  }
  return out;
}

Raw cat(std::initializer_list<Raw> parts) {
  Raw out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Window bits of -15 select a raw DEFLATE stream with no zlib header or checksum, in both
// directions. The whole job is one call into a 64 KiB buffer, and a result other than Z_STREAM_END
// comes back as an empty vector, so a comparison with expected bytes fails instead of passing on
// partial output.
Raw zlib_raw(const Raw& data, bool deflate) {
  z_stream zs{};
  Raw out(64 * 1024);
  if (deflate) {
    deflateInit2(&zs, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  } else {
    inflateInit2(&zs, -15);
  }
  zs.next_in = const_cast<Bytef*>(data.data());
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  const int rc = deflate ? ::deflate(&zs, Z_FINISH) : ::inflate(&zs, Z_FINISH);
  out.resize(rc == Z_STREAM_END ? zs.total_out : 0);
  deflate ? deflateEnd(&zs) : inflateEnd(&zs);
  return out;
}

// A reply frame as the server writes it: code, flag, result byte, count 0, UTF-16LE text, "<End>".
Raw reply(std::string_view code, std::string_view text, bool compressed) {
  // The result byte and the two count bytes are compressed together with the text. Only the code,
  // the flag and the terminator stay readable on the wire.
  Raw body = cat({Raw{0, 0, 0}, utf16(text)});
  if (compressed) body = zlib_raw(body, true);
  return cat({ascii(code), ascii(compressed ? "1" : "0"), body, ascii("<End>")});
}

// Each test starts with a live connection to its own peer. The peer is a member of the derived
// class, so it is built after the fixture's socket and destroyed before it.
class MainSocketWireTest : public ::testing::Test, public LinkFixture {
 protected:
  void SetUp() override {
    // The pause reports begin with this number, which is why the pause test expects "12345|1|" and
    // "12345|0|".
    app.globals.nUniqueID = 12345;
    ASSERT_TRUE(socket.ServerConnect("127.0.0.1", peer.port()));
    // A TCP connect can succeed before the peer's accept handler has run. Without this wait a
    // test's first peer.write() could go to a socket that is not connected yet.
    ASSERT_TRUE(peer.wait_connected());
  }

  // Runs the inbound step until `received` holds `count` messages or five seconds have gone by.
  void pump_until(std::size_t count) {
    // Running out of time is not reported here, so callers check received.size() themselves
    // afterwards.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (received.size() < count && std::chrono::steady_clock::now() < give_up) {
      socket.update(0);
      if (received.size() < count) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Waits without calling update(), so the pieces stay queued and the test decides when each one
  // is consumed.
  void wait_queued(std::size_t pieces) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (socket.queued_pieces() < pieces && std::chrono::steady_clock::now() < give_up) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  LoopbackPeer peer;
};

TEST_F(MainSocketWireTest, PlainAndCompressedRequestsAreExactFrames) {
  socket.SendMsg("0000020", "12345|1|");
  const Raw plain = cat({ascii("0000020"), utf16("12345|1|"), ascii("<End>")});
  EXPECT_EQ(peer.wait_for(plain.size()), plain);
  peer.clear();

  socket.SendMsg("2100001", "12345|7|12|-1|");
  Raw got;
  // The compressed length is not known in advance, so this asks for one byte more than it has
  // until the data ends in the terminator. The 12 is 7 header bytes plus 5 for "<End>".
  for (int i = 0; i < 50 && (got.size() < 12 || !std::equal(got.end() - 5, got.end(), "<End>")); ++i) {
    got = peer.wait_for(got.size() + 1);
  }
  ASSERT_GT(got.size(), 12U);
  EXPECT_EQ(Raw(got.begin(), got.begin() + 7), ascii("2100001"));
  EXPECT_EQ(Raw(got.end() - 5, got.end()), ascii("<End>"));
  // The compressed bytes themselves may differ between zlib settings, so the body between header
  // and terminator is inflated and its text compared.
  EXPECT_EQ(zlib_raw(Raw(got.begin() + 7, got.end() - 5), false), utf16("12345|7|12|-1|"));
  EXPECT_TRUE(logged("Req Main = 0000020"));
  EXPECT_TRUE(logged("Req Main = 2100001"));
}

TEST_F(MainSocketWireTest, PingIsTwelveBytesAfterTwentySecondsOfFrames) {
  socket.attach(runtime);
  runtime.advance(19.5);
  socket.SendMsg("0000020", "1|");  // a marker: nothing may come before it
  runtime.advance(1.0);             // 20.5 s in all: one ping
  const Raw expected = cat({ascii("0000020"), utf16("1|"), ascii("<End>"), ascii("0000000<End>")});
  EXPECT_EQ(peer.wait_for(expected.size()), expected);
  // The timer starts again after a ping. Had it kept counting, it would stand at about 20.5 here.
  EXPECT_LT(socket.ping_time(), 1.0);
}

TEST_F(MainSocketWireTest, PauseAndResumeAreReported) {
  process.OnApplicationPause(true);
  process.OnApplicationPause(false);
  const Raw expected = cat({ascii("0000020"), utf16("12345|1|"), ascii("<End>"), ascii("0000020"),
                            utf16("12345|0|"), ascii("<End>")});
  EXPECT_EQ(peer.wait_for(expected.size()), expected);
}

TEST_F(MainSocketWireTest, RequestsWhileDisconnectedAreNeitherSentNorKept) {
  socket.ServerDisConnect();
  EXPECT_FALSE(socket.IsConnected());
  app.log.clear_memory();
  socket.SendMsg("2100001", "12345|7|");
  socket.SendMsg("0000020", "12345|1|");
  process.OnApplicationPause(true);
  // Thirty seconds is past the ping interval, yet the timer must stay at 0 and no line may be
  // added.
  socket.update(30);  // no ping while disconnected
  // One line for each of the two SendMsg calls; the pause report adds none while the link is down.
  EXPECT_EQ(log_lines(), (std::vector<std::string>{"Main Server Not Connect", "Main Server Not Connect"}));
  EXPECT_EQ(socket.ping_time(), 0.0);

  peer.clear();
  ASSERT_TRUE(socket.ServerConnect("127.0.0.1", peer.port()));
  // If either refused request had been kept, its bytes would reach the peer ahead of this marker.
  socket.SendMsg("0000020", "9|");
  const Raw marker = cat({ascii("0000020"), utf16("9|"), ascii("<End>")});
  EXPECT_EQ(peer.wait_for(marker.size()), marker);
}

TEST_F(MainSocketWireTest, RepliesWholeAndInPiecesPlainAndCompressed) {
  record("201600");
  record("210000");
  peer.write(reply("201600", "1|", false));
  pump_until(1);
  ASSERT_EQ(received.size(), 1U);
  EXPECT_EQ(received[0].fields, std::vector<std::string>{"1"});

  // Reconnect with small pieces: a long compressed reply comes in many of them.
  socket.set_max_piece_size(8);
  // Connecting again without a disconnect replaces the open connection. The peer counts accepted
  // connections in all, hence the 2 in the next wait.
  ASSERT_TRUE(socket.ServerConnect("127.0.0.1", peer.port()));
  ASSERT_TRUE(peer.wait_connected(2));
  std::string text;
  for (int i = 0; i < 40; ++i) text += std::to_string(i) + "|";
  const Raw compressed = reply("210000", text, true);
  // With pieces of at most 8 bytes, more than 24 bytes means at least four pieces.
  ASSERT_GT(compressed.size(), 3U * 8U);
  // The first write ends three bytes into the compressed body, so header and body are split across
  // writes as well as across pieces.
  peer.write(Raw(compressed.begin(), compressed.begin() + 10));
  peer.write(Raw(compressed.begin() + 10, compressed.end()));
  peer.write(reply("201600", "2|", false));
  // The first reply is still in the list, so three in all means two new ones.
  pump_until(3);
  ASSERT_EQ(received.size(), 3U);
  EXPECT_EQ(received[1].code, "210000");
  EXPECT_EQ(received[1].fields.size(), 40U);
  EXPECT_EQ(received[1].fields.back(), "39");
  EXPECT_EQ(received[2].fields, std::vector<std::string>{"2"});
}

TEST_F(MainSocketWireTest, ABurstInOneWriteIsHandledOnePerFrame) {
  for (const char* code : {"150000", "153100", "200100"}) record(code);
  peer.write(cat({reply("150000", "a|", true), reply("153100", "b|", false), reply("200100", "c|", true)}));
  // All three must be queued before the loop starts; otherwise an update(0) could find nothing to
  // handle and the count check would fail.
  wait_queued(3);
  for (std::size_t frame = 1; frame <= 3; ++frame) {
    socket.update(0);
    ASSERT_EQ(received.size(), frame);
  }
  EXPECT_EQ(received[0].code, "150000");
  EXPECT_EQ(received[1].code, "153100");
  EXPECT_EQ(received[2].code, "200100");
}

TEST_F(MainSocketWireTest, AMessageCutByADisconnectIsNotGluedToTheNextConnection) {
  record("201600");
  socket.set_max_piece_size(4);  // so the unfinished message is reported in pieces
  ASSERT_TRUE(socket.ServerConnect("127.0.0.1", peer.port()));
  ASSERT_TRUE(peer.wait_connected(2));
  const Raw first = reply("201600", "1|", false);
  // Twelve of the 19 bytes: the 7-byte header, result and count, and the "1" without its "|". In
  // pieces of at most 4 bytes that makes at least three.
  peer.write(Raw(first.begin(), first.begin() + 12));  // no terminator yet
  wait_queued(2);
  ASSERT_GE(socket.queued_pieces(), 2U);
  ASSERT_TRUE(socket.ServerConnect("127.0.0.1", peer.port()));
  ASSERT_TRUE(peer.wait_connected(3));
  peer.write(reply("201600", "2|", false));
  // Pieces left from the old connection would be joined to the front of this reply, and the only
  // message received would not read "2".
  pump_until(1);
  ASSERT_EQ(received.size(), 1U);
  EXPECT_EQ(received[0].fields, std::vector<std::string>{"2"});
}

TEST_F(MainSocketWireTest, ALostConnectionOpensTheDialogInTheLobby) {
  process.update();
  EXPECT_FALSE(screen->msg.is_open());
  peer.drop_client();
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The loss is noticed some time after the peer closes, so the test waits for IsConnected() to
  // turn false before it runs the watch.
  while (socket.IsConnected() && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  process.update();
  EXPECT_TRUE(screen->msg.is_open());
  EXPECT_EQ(screen->msg.action(), "OnGoLogin");
}

TEST(MainSocketConnect, AFailedConnectReturnsFalseWithItsLine) {
  int closed_port = 0;
  {
    // The peer listens on a free port picked by the system. Once it is destroyed nothing listens
    // there, so the connect is refused.
    LoopbackPeer gone;
    closed_port = gone.port();
  }
  app::DebugLog log;
  log.keep_in_memory(true);
  MAINSOCKET socket(log);
  EXPECT_FALSE(socket.ServerConnect("127.0.0.1", closed_port));
  EXPECT_TRUE(log.contains("Main Server Not Connect"));
  EXPECT_FALSE(socket.IsConnected());
}

}  // namespace
}  // namespace gostop::net
