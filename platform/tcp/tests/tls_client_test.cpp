// The TCP client over TLS against a TLS echo server on loopback with throw-away certificates: it
// connects and exchanges pieces when the server's certificate is signed by the configured authority
// and names the host, and refuses the connection otherwise.
#include <gtest/gtest.h>

#include <asio.hpp>
#include <asio/ssl.hpp>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/tcp/tcp_client.h"
#include "testing/test_certificates.h"

namespace gostop::platform::testing {
namespace {

namespace fs = std::filesystem;
using gostop::testing::Authority;
using gostop::testing::ServerCertificate;

// Accepts TLS connections on 127.0.0.1 and writes back every byte it reads.
class TlsEchoServer {
 public:
  // The certificate and key are loaded before accept_next(), which already builds a TLS stream
  // from the context. The thread starts last: with no accept pending, io_.run() would find no work
  // and return at once.
  explicit TlsEchoServer(const ServerCertificate& certificate)
      : context_(asio::ssl::context::tls_server),
        acceptor_(io_, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
    context_.use_certificate_chain_file(certificate.certificate.string());
    context_.use_private_key_file(certificate.key.string(), asio::ssl::context::pem);
    accept_next();
    thread_ = std::thread([this] { io_.run(); });
  }
  // The acceptor is closed on the server thread, which is the one using it. stop() is needed as
  // well, because a peer waiting in a read would keep run() going and join() would not return.
  ~TlsEchoServer() {
    asio::post(io_, [this] {
      asio::error_code ignored;
      acceptor_.close(ignored);
      io_.stop();
    });
    thread_.join();
  }
  int port() const { return acceptor_.local_endpoint().port(); }

 private:
  using Stream = asio::ssl::stream<asio::ip::tcp::socket>;
  // Owned by the handlers that capture it: when an error ends the chain of reads and writes, the
  // last pointer goes and the socket closes.
  struct Peer {
    Peer(asio::io_context& io, asio::ssl::context& context) : stream(io, context) {}
    Stream stream;
    std::array<char, 4096> buffer{};
  };

  void accept_next() {
    auto peer = std::make_shared<Peer>(io_, context_);
    // Accepts plain TCP on the inner socket; the TLS handshake then runs on the stream around it.
    // The next accept does not wait for that handshake, so a slow or failing peer holds up nobody
    // else.
    acceptor_.async_accept(peer->stream.next_layer(), [this, peer](const asio::error_code& ec) {
      if (ec) return;
      peer->stream.async_handshake(asio::ssl::stream_base::server, [this, peer](const asio::error_code& hs) {
        if (!hs) echo(peer);
      });
      accept_next();
    });
  }
  // Reads and writes take turns because both use the peer's one buffer: the next read starts only
  // when all n bytes have been written back.
  void echo(const std::shared_ptr<Peer>& peer) {
    peer->stream.async_read_some(asio::buffer(peer->buffer), [this, peer](const asio::error_code& ec, std::size_t n) {
      if (ec) return;
      asio::async_write(peer->stream, asio::buffer(peer->buffer.data(), n),
                        [this, peer](const asio::error_code& wec, std::size_t) {
                          if (!wec) echo(peer);
                        });
    });
  }

  asio::io_context io_;
  asio::ssl::context context_;
  asio::ip::tcp::acceptor acceptor_;
  std::thread thread_;
};

class TlsClient : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!gostop::testing::openssl_available()) GTEST_SKIP() << "needs the openssl program";
    // A writable array, since mkdtemp() replaces the X characters in place with the name it made.
    char pattern[] = "/tmp/gostop-tls-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    authority = gostop::testing::make_authority(dir, "test-authority");
    stranger = gostop::testing::make_authority(dir, "other-authority");
  }
  // Also runs after a skipped SetUp; the error_code overload does not throw when there is nothing
  // to remove.
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  fs::path dir;
  Authority authority;
  // Signs certificates that must be refused, as the client is only told about `authority`.
  Authority stranger;
};

// Goes through connect() with one good certificate and two bad ones. The third case has a valid
// signature but names another host, so only the comparison with the host can refuse it.
TEST_F(TlsClient, ConnectsOnlyToAServerItsAuthoritySignedForTheHost) {
  struct Case {
    const char* what;
    bool signed_by_stranger;
    std::string names;  // on the server's certificate
    bool connects;
  };
  const Case cases[] = {
      {"signed by the authority for the address", false, "IP:127.0.0.1", true},
      {"signed by another authority", true, "IP:127.0.0.1", false},
      {"signed for another host", false, "DNS:game.example", false},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The counter gives each case its own name (server0, server1, server2), which keeps the
    // certificates in the shared directory apart.
    const auto certificate = gostop::testing::issue_server_certificate(
        dir, c.signed_by_stranger ? stranger : authority, "server" + std::to_string(n++), c.names);
    TlsEchoServer server(certificate);

    TcpClient client;
    // Mode::on is required: automatic would speak plain TCP to 127.0.0.1.
    client.set_tls({TcpClient::TlsSettings::Mode::on, authority.certificate.string()});
    std::mutex mutex;
    std::condition_variable changed;
    std::string echoed, error;
    client.set_data_handler([&](std::span<const std::uint8_t> piece, bool) {
      std::lock_guard lock(mutex);
      echoed.append(piece.begin(), piece.end());
      changed.notify_all();
    });
    client.set_error_handler([&](const std::string& text) {
      std::lock_guard lock(mutex);
      error = text;
    });
    ASSERT_EQ(client.connect("127.0.0.1", server.port(), std::chrono::seconds(5)), c.connects) << error;
    if (c.connects) {
      client.send("0000001hello<End>");
      std::unique_lock lock(mutex);
      // The server echoes the marker too, but the client strips it, so the text to wait for ends
      // at "hello".
      EXPECT_TRUE(changed.wait_for(lock, std::chrono::seconds(5), [&] { return echoed == "0000001hello"; })) << echoed;
    } else {
      // There is no wait in this branch, so it relies on the error event having been raised before
      // connect() returned. The two texts tell a refused certificate from a refused or timed-out
      // connection.
      std::lock_guard lock(mutex);
      EXPECT_NE(error.find("TLS handshake"), std::string::npos) << error;
      EXPECT_NE(error.find("certificate verify failed"), std::string::npos) << error;
    }
  }
}

TEST(TlsMode, AutomaticUsesTlsForEveryHostThatIsNotLoopback) {
  using Mode = TcpClient::TlsSettings::Mode;
  struct Case {
    Mode mode;
    std::string host;
    bool tls;
  };
  const Case cases[] = {
      {Mode::automatic, "127.0.0.1", false}, {Mode::automatic, "127.0.0.2", false}, {Mode::automatic, "::1", false},
      {Mode::automatic, "localhost", false}, {Mode::automatic, "10.0.0.7", true},   {Mode::automatic, "game.example", true},
      {Mode::on, "127.0.0.1", true},         {Mode::off, "10.0.0.7", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TcpClient::uses_tls({c.mode, ""}, c.host), c.tls) << c.host;
  }
}

}  // namespace
}  // namespace gostop::platform::testing
