// The client's connection to the gateway and the main server.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

#include "app/log/debug_log.h"
#include "net/codec/message_assembler.h"
#include "net/codec/raw_deflater.h"
#include "net/codec/requests/request.h"
#include "net/codec/requests/request_headers.h"
#include "net/codec/wire.h"
#include "platform/runtime/runtime.h"
#include "platform/tcp/tcp_client.h"

namespace gostop::net {

// MAINSOCKET: owns the TCP client, frames and sends requests, queues the pieces the TCP client
// reports (on its own thread) and, once per frame on the main thread, reassembles at most one piece
// and hands a complete message to the message handler (the protocol handler's DataProcess). While
// connected it sends the keep-alive ping every 20 seconds. One per client context.
class MAINSOCKET {
 public:
  using MessageHandler = std::function<void(const Message& message)>;

  static constexpr std::chrono::milliseconds kConnectTimeout{5000};
  static constexpr double kPingSeconds = 20.0;
  static constexpr std::string_view kPingHeader = headers::kKeepAlive;
  // Order of the per-frame step among the runtime's update hooks: after the app frame's sound step,
  // before the screens, so a message's handler runs before the screens update in the same frame.
  static constexpr int kUpdateOrder = -150;

  explicit MAINSOCKET(app::DebugLog& log);
  ~MAINSOCKET();
  MAINSOCKET(const MAINSOCKET&) = delete;
  MAINSOCKET& operator=(const MAINSOCKET&) = delete;

  // Connects with a 5-second time-out; writes "Main Server Connect" or "Main Server Not Connect" and
  // returns whether the connection stands. A message left unfinished by an earlier connection is
  // dropped, so it cannot be glued to the first message of this one.
  bool ServerConnect(const std::string& IP, std::int32_t Port);
  // Writes "Main Server Out" and disconnects.
  void ServerDisConnect();
  // Frames and sends one request: the seven-character header, the body text as UTF-16LE (raw
  // DEFLATE when the header's flag is '1'), "<End>". Not connected: "Main Server Not Connect" and
  // nothing is sent or kept. Sent: "Req Main = " and the header.
  void SendMsg(std::string_view Commend, std::string_view Msg);
  void SendMsg(const Request& request) { SendMsg(request.header, request.body); }
  bool IsConnected() const { return tcpClient.is_connected(); }

  // The TCP client's largest piece (takes effect at the next ServerConnect); any size works, since
  // pieces are reassembled.
  void set_max_piece_size(std::size_t bytes) { tcpClient.set_max_piece_size(bytes); }
  // TLS to the gateway and the main server (takes effect at the next ServerConnect).
  void set_tls(platform::TcpClient::TlsSettings settings) { tcpClient.set_tls(std::move(settings)); }

  // Where complete messages go (the protocol handler sets this).
  void set_message_handler(MessageHandler handler) { on_message_ = std::move(handler); }

  // The data handler of the TCP client: appends one piece under the lock (any thread).
  void receive_piece(std::span<const std::uint8_t> piece, bool ended_at_marker) {
    receive_piece(piece, ended_at_marker, generation_.load());
  }
  // The per-frame step: the inbound step (at most one piece), then the ping timer, which grows by
  // `frame_seconds` of real time while connected.
  void update(double frame_seconds);
  // Registers update() as an update hook of `runtime` on its real clock, kept while this lives.
  void attach(platform::Runtime& runtime);

  std::size_t queued_pieces() const;
  double ping_time() const { return fPingTime; }

 private:
  struct Piece {
    Bytes bytes;
    bool ended_at_marker;
    std::uint64_t generation;  // the connection it came from
  };

  void receive_piece(std::span<const std::uint8_t> piece, bool ended_at_marker, std::uint64_t generation);
  void inbound_step();
  void on_drop(DropReason reason, std::size_t size);

  app::DebugLog& log_;
  MessageHandler on_message_;
  double fPingTime = 0;

  mutable std::mutex lockObject;
  std::deque<Piece> lServerMsg;

  MessageAssembler assembler_;  // the 10240-byte reassembly buffer and its position
  std::uint64_t assembler_generation_ = 0;
  std::atomic<std::uint64_t> generation_{0};
  RawDeflater deflater_;
  platform::UpdateHooks::Registration hook_;
  // Last, so that its thread has stopped before anything its handlers touch goes away.
  platform::TcpClient tcpClient;
};

}  // namespace gostop::net
