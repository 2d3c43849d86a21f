// The real gostop-server's listeners with a throw-away certificate: a TLS client is served on the same
// port as a plain one, told apart by its first byte, and "tls on" closes a plain client at once.
#include <gtest/gtest.h>

#include <asio.hpp>
#include <asio/ssl.hpp>

#include "net/codec/reply.h"
#include "net/codec/requests/account_requests.h"
#include "server/tests/server_fixture.h"
#include "testing/server_program.h"
#include "testing/test_certificates.h"

namespace gostop::server::testing {
namespace {

using gostop::testing::ChildSetup;
using gostop::testing::ServerProgram;

// Sends a gate question over TLS, checking the server against `authority`; the gate's address field,
// or empty when the handshake or the exchange failed.
std::string gate_over_tls(std::uint16_t port, const std::filesystem::path& authority) {
  asio::io_context io;
  asio::ssl::context context(asio::ssl::context::tls_client);
  context.load_verify_file(authority.string());
  context.set_verify_mode(asio::ssl::verify_peer);
  asio::ssl::stream<asio::ip::tcp::socket> stream(io, context);
  stream.set_verify_callback(asio::ssl::host_name_verification("127.0.0.1"));
  asio::error_code ec;
  stream.next_layer().connect({asio::ip::make_address("127.0.0.1"), port}, ec);
  if (!ec) stream.handshake(asio::ssl::stream_base::client, ec);
  if (ec) return {};
  asio::write(stream, asio::buffer(net::encode_request(net::req_GetIP(2001))), ec);
  std::string received;
  std::array<char, 4096> buffer{};
  // A TLS read may return any part of the reply, so the end marker is sought in all the text
  // received so far; a marker split over two reads is still found. A connection closed early sets
  // ec, ends the loop and yields the empty result.
  while (!ec && received.find("<End>") == std::string::npos) {
    const std::size_t n = stream.read_some(asio::buffer(buffer), ec);
    received.append(buffer.data(), n);
  }
  if (ec) return {};
  net::FrameSplitter splitter;
  const auto frames = splitter.feed(std::span(reinterpret_cast<const std::uint8_t*>(received.data()), received.size()));
  if (frames.empty()) return {};
  const auto message = net::decode_frame(frames.front());
  if (!message) return {};
  const auto fields = net::split_fields(net::reply_text(net::decode_reply(*message)));
  return fields.size() > 1 ? fields[1] : std::string();
}

class TlsListener : public ::testing::Test {
 protected:
  // GTEST_SKIP returns from SetUp and keeps the test body from running, so no test sees empty
  // certificate paths. The authority comes first because it signs the server certificate.
  void SetUp() override {
    if (!gostop::testing::openssl_available()) GTEST_SKIP() << "needs the openssl program";
    authority = gostop::testing::make_authority(dir.path(), "authority");
    certificate = gostop::testing::issue_server_certificate(dir.path(), authority, "server", "IP:127.0.0.1");
  }
  std::unique_ptr<ServerProgram> start(const std::string& mode) {
    return std::make_unique<ServerProgram>(ChildSetup{
        .args = {"--db", (dir.path() / "server.db").string(), "--hash-cost", "minimum", "--adult-check", "off", "--tls",
                 mode, "--tls-certificate", certificate.certificate.string(), "--tls-private-key",
                 certificate.key.string(), "--public-host", "10.9.8.7"},
        .output = dir.path() / "server.txt",
        .merge_stderr = true});
  }
  // No reply within three seconds, too few fields and a wrong address all count as not served, so
  // a server that closes the connection gives false instead of failing the test here.
  static bool plain_answers(std::uint16_t port) {
    TestClient client(port);
    auto reply = client.call(net::req_GetIP(2001), std::chrono::milliseconds(3000));
    return reply && reply->fields.size() > 1 && reply->fields[1] == "10.9.8.7";
  }

  TempDir dir;
  gostop::testing::Authority authority;
  gostop::testing::ServerCertificate certificate;
};

TEST_F(TlsListener, AutoServesTlsAndPlainFromLoopbackOnOneOnlyTls) {
  struct Case {
    const char* mode;
    bool plain_served;
  };
  // Both passes use the same database and output file. The server object is local to the loop
  // body, so the first is destroyed before the second starts. TLS must work in both modes; only
  // the plain answer differs.
  for (const Case c : {Case{"auto", true}, Case{"on", false}}) {
    SCOPED_TRACE(c.mode);
    auto server = start(c.mode);
    ASSERT_TRUE(server->started()) << server->program().tail(10);
    EXPECT_EQ(gate_over_tls(server->gateway_port(), authority.certificate), "10.9.8.7");
    EXPECT_EQ(plain_answers(server->gateway_port()), c.plain_served);
  }
}

TEST_F(TlsListener, AListenAddressOffLoopbackWithoutACertificateDoesNotStart) {
  ServerProgram server(ChildSetup{.args = {"--db", (dir.path() / "server.db").string(), "--host", "0.0.0.0"},
                                  .output = dir.path() / "server.txt",
                                  .merge_stderr = true});
  EXPECT_FALSE(server.started());
  EXPECT_NE(server.program().wait_for_line("tls_certificate", 5), "");
}

}  // namespace
}  // namespace gostop::server::testing
