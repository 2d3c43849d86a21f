// Bad input is normal input: malformed and oversized frames, unknown codes, missing or non-numeric
// fields. The server answers or ignores each one and the same connection keeps working.
#include <gtest/gtest.h>

#include "net/codec/requests/lobby_requests.h"
#include "server/tests/server_fixture.h"

namespace gostop::server::testing {
namespace {

net::Bytes bytes_of(std::string_view text) { return net::Bytes(text.begin(), text.end()); }

net::Bytes with_terminator(net::Bytes frame) {
  frame.insert(frame.end(), net::kTerminator.begin(), net::kTerminator.end());
  return frame;
}

class BadInput : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    client = std::make_unique<TestClient>(server->port());
    id = register_and_login(*client, "alice");
    ASSERT_NE(id, 0);
  }
  // The connection still answers a good request.
  void expect_alive(const std::string& after) {
    auto reply = client->call(net::req_TavroMoney(id));
    ASSERT_TRUE(reply) << "no answer after " << after;
    EXPECT_EQ(reply->result, 0) << after;
  }
  std::string uid() const { return std::to_string(id); }

  std::unique_ptr<TestClient> client;
  std::int64_t id = 0;
};

TEST_F(BadInput, BrokenFramesAreDroppedAndTheNextRequestIsRead) {
  net::Bytes big_body(20000, 'A');
  net::Bytes bomb_source(400000, 0);
  const auto bomb = net::deflate_raw(bomb_source);
  struct Case {
    const char* what;
    net::Bytes frame;
  };
  const Case cases[] = {
      {"random bytes", with_terminator(bytes_of("\x01\x02garbage"))},
      {"a header of letters", with_terminator(bytes_of("abcdef1xxxx"))},
      {"a flag that is neither 0 nor 1", with_terminator(bytes_of("1100009"))},
      {"a header cut short", with_terminator(bytes_of("11000"))},
      {"an empty frame", with_terminator({})},
      {"a compressed body that does not inflate",
       [] {
         net::Bytes f = bytes_of("1100001");
         for (int i = 0; i < 16; ++i) f.push_back(0xff);
         return with_terminator(f);
       }()},
      {"a body inflating past the cap",
       [&] {
         net::Bytes f = bytes_of("1100001");
         f.insert(f.end(), bomb.begin(), bomb.end());
         return with_terminator(f);
       }()},
      {"an oversized frame", with_terminator(net::encode_frame("1100000", big_body))},
      {"an unknown code", net::encode_text_frame("9999991", uid() + "|")},
      {"a code only the server sends", net::encode_text_frame("2010001", uid() + "|")},
  };
  for (const auto& c : cases) {
    client->send_raw(c.frame);
    expect_alive(c.what);
  }
}

TEST_F(BadInput, MissingOrNonNumericFieldsAreRefusedWithTheMessagesFailureCode) {
  struct Case {
    const char* header;
    std::string body;
    std::uint8_t expected;
  };
  const Case cases[] = {
      {"1100001", "", 1},                        // no id at all
      {"1100001", "abc|", 1},                    // an id that is not a number
      {"1100001", "99999999999999999999|", 1},   // out of range
      {"1100001", " " + uid() + "|", 1},         // not strictly decimal
      {"1120001", uid() + "|", 1},               // ranker without the user asked about
      {"1120001", uid() + "|xyz|", 1},
      {"1116001", uid() + "|", 11},              // exchange without an amount
      {"1116001", uid() + "|1e5|", 11},
      {"1210001", uid() + "|", 11},              // pay-out without an entry
      {"1210001", uid() + "|-|", 11},
      {"1310001", uid() + "|", 1},               // notice text without an id
  };
  for (const auto& c : cases) {
    client->send_raw(net::encode_text_frame(c.header, c.body));
    auto reply = client->receive();
    ASSERT_TRUE(reply) << c.header << " " << c.body;
    EXPECT_EQ(reply->code, std::string(c.header).substr(0, 6));
    EXPECT_EQ(reply->result, c.expected) << c.header << " " << c.body;
    expect_alive(c.body);
  }
}

TEST_F(BadInput, RequestsWithoutAFailureCodeAreIgnored) {
  const std::pair<const char*, std::string> cases[] = {
      {"1000001", "only|three|fields|"},   // a login short of fields
      {"9500001", "a|"},                  // a registration short of fields
      {"1410001", uid() + "|lots|"},       // a refill with a non-numeric amount
      {"0000020", uid() + "|x|"},          // a pause report with a bad type
  };
  for (const auto& [header, body] : cases) {
    client->send_raw(net::encode_text_frame(header, body));
    auto reply = client->call(net::req_TavroMoney(id));
    ASSERT_TRUE(reply) << header;
    EXPECT_EQ(reply->code, "110000") << header;  // nothing came back for the bad request first
  }
}

TEST_F(BadInput, AnOddByteBodyAndAFrameFedByteByByteAreStillRead) {
  auto odd = net::encode_frame("1100000", [&] {
    auto b = net::utf16le_encode(uid() + "|");
    b.push_back(0x41);
    return b;
  }());
  client->send_raw(odd);
  auto reply = client->receive();
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->result, 0);

  const auto frame = net::encode_request(net::req_TavroMoney(id));
  for (auto byte : frame) client->send_raw(net::Bytes{byte});
  reply = client->receive();
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->result, 0);
}

}  // namespace
}  // namespace gostop::server::testing
