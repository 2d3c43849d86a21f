// The GET client against a loopback server: encoded queries, answers, transport failures; and the
// flat JSON reader.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "platform/http/flat_json.h"
#include "platform/http/http_get.h"

namespace gostop::platform {
namespace {

// Polls as the main thread would, but with a limit: after 10 s the expectation fails instead of
// the test hanging, and the answer returned is then the default one with ok false.
HttpAnswer wait_for(const std::shared_ptr<HttpRequest>& request) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!request->done() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(request->done());
  return request->answer();
}

// Serves real HTTP on the loopback address from a second thread. Binding comes before the thread
// starts, so the port is known to the test, and SetUp returns only once the server reports that it
// is running.
class LoopbackHttp : public ::testing::Test {
 protected:
  void SetUp() override {
    server.Get("/echo", [this](const httplib::Request& req, httplib::Response& res) {
      // Keeps the target as it came over the wire, while get_param_value below returns the decoded
      // value; the test can thus check the encoding and the round trip separately. This runs on a
      // server thread, so raw_target is to be read only after the request is done.
      raw_target = req.target;
      res.set_content(req.get_param_value("uName"), "text/plain");
    });
    server.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void TearDown() override {
    // listen_after_bind() blocks its thread until the server is stopped, so a join before stop()
    // would never return.
    server.stop();
    thread.join();
  }
  httplib::Server server;
  std::thread thread;
  int port = 0;
  std::string raw_target;
};

TEST_F(LoopbackHttp, QueryValuesArePercentEncodedInUtf8AndTheBodyComesBack) {
  HttpClient client("127.0.0.1", port);
  const HttpAnswer answer = wait_for(client.get("/echo", {{"uName", "홍길동"}, {"uTk", "a b&c"}}));
  ASSERT_TRUE(answer.ok) << answer.error;
  EXPECT_EQ(answer.status, 200);
  EXPECT_EQ(answer.body, "홍길동");
  // Each Hangul syllable is three bytes in UTF-8, so the three of them give nine escapes. The
  // space becomes %20 rather than +, and the & inside the value becomes %26, so it cannot start a
  // new pair.
  EXPECT_EQ(raw_target, "/echo?uName=%ED%99%8D%EA%B8%B8%EB%8F%99&uTk=a%20b%26c");
}

// ok tells only that the server replied; callers have to look at status to tell a 404 from a
// success.
TEST_F(LoopbackHttp, AnErrorStatusIsStillAnAnswer) {
  HttpClient client("127.0.0.1", port);
  const HttpAnswer answer = wait_for(client.get("/missing", {}));
  EXPECT_TRUE(answer.ok);
  EXPECT_EQ(answer.status, 404);
}

TEST(HttpClient, ARefusedConnectionAndABadAddressAreTransportErrors) {
  // A port nothing listens on: bind one, note it, close it.
  int free_port = 0;
  {
    httplib::Server probe;
    free_port = probe.bind_to_any_port("127.0.0.1");
  }
  HttpClient refused("127.0.0.1", free_port, std::chrono::milliseconds(2000));
  const HttpAnswer a = wait_for(refused.get("/x", {}));
  EXPECT_FALSE(a.ok);
  EXPECT_FALSE(a.error.empty());

  // 70000 is above 65535, the highest port, so start() finishes the request before returning it.
  // That is why done() is asserted at once, without wait_for.
  HttpClient bad("127.0.0.1", 70000);
  const auto request = bad.get("/x", {});
  ASSERT_TRUE(request->done());
  EXPECT_FALSE(request->answer().ok);
}

TEST(PercentEncode, KeepsOnlyUnreservedBytes) {
  EXPECT_EQ(percent_encode("AZaz09-_.~"), "AZaz09-_.~");
  // The percent sign is escaped too, as %25; left alone, it would be read as the start of an
  // escape when decoded.
  EXPECT_EQ(percent_encode("/?=+%"), "%2F%3F%3D%2B%25");
  EXPECT_EQ(encode_query({{"rID", "7"}, {"uTk", "42"}}), "rID=7&uTk=42");
}

TEST(FlatJson, ReadsTextsNumbersAndRefusesNestingAndGarbage) {
  auto object = read_flat_json(R"({"code":"0","receiptId":"r-1","n":5,"b":true,"message":"거절"})");
  ASSERT_TRUE(object);
  EXPECT_EQ(flat_value(*object, "code"), "0");
  EXPECT_EQ(flat_value(*object, "n"), "5");
  EXPECT_EQ(flat_value(*object, "b"), "true");
  EXPECT_EQ(flat_value(*object, "message"), "거절");
  // An absent key and a key holding an empty text give the same result; telling them apart takes a
  // lookup in the map itself.
  EXPECT_EQ(flat_value(*object, "absent"), "");
  // Covers the empty text, an array, a nested object, a null value, a cut-off object and a bare
  // string; a single unfit value is enough to refuse the whole object.
  for (const char* bad : {"", "[1]", "{\"a\":{}}", "{\"a\":null}", "{\"a\":", "\"text\""}) {
    EXPECT_FALSE(read_flat_json(bad)) << bad;
  }
}

}  // namespace
}  // namespace gostop::platform
