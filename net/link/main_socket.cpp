// The client's connection: sending, queueing received pieces, the per-frame inbound step and the ping.
#include "net/link/main_socket.h"

#include <exception>
#include <optional>

namespace gostop::net {

// The three callbacks hold this object's address, which is why the class can be neither copied nor
// moved. Drops found by the assembler and errors from the TCP client both end up in the same log.
MAINSOCKET::MAINSOCKET(app::DebugLog& log)
    : log_(log), assembler_([this](DropReason reason, std::size_t size) { on_drop(reason, size); }) {
  tcpClient.set_end_marker(std::string(kTerminator));
  tcpClient.set_error_handler([this](const std::string& description) { log_.line(description); });
}

MAINSOCKET::~MAINSOCKET() = default;

bool MAINSOCKET::ServerConnect(const std::string& IP, std::int32_t Port) {
  // Each connection tags its pieces, so the first piece of this one resets what the last one left.
  const std::uint64_t generation = generation_.fetch_add(1) + 1;
  // The number is captured by value, so a late piece from connection 1 is still tagged 1 after
  // connection 2 has begun.
  tcpClient.set_data_handler([this, generation](std::span<const std::uint8_t> piece, bool ended) {
    receive_piece(piece, ended, generation);
  });
  bool connected = false;
  try {
    connected = tcpClient.connect(IP, Port, kConnectTimeout);
  } catch (const std::exception&) {
    connected = false;
  }
  connected = connected && tcpClient.is_connected();
  log_.line(connected ? "Main Server Connect" : "Main Server Not Connect");
  return connected;
}

void MAINSOCKET::ServerDisConnect() {
  log_.line("Main Server Out");
  tcpClient.disconnect();
}

// The checks run in order, bad header first, then no connection, then an empty frame; each one
// logs its own line and returns, so "Req Main = " appears only after the frame went to the TCP
// client.
void MAINSOCKET::SendMsg(std::string_view Commend, std::string_view Msg) {
  if (!is_valid_header(Commend)) {
    log_.line("Req Main bad header = " + std::string(Commend));
    return;
  }
  if (!tcpClient.is_connected()) {
    log_.line("Main Server Not Connect");
    return;
  }
  const Bytes frame = encode_frame(Commend, utf16le_encode(Msg), deflater_);
  if (frame.empty()) {
    log_.line("Req Main not compressed = " + std::string(Commend));
    return;
  }
  tcpClient.send(frame);
  log_.line("Req Main = " + std::string(Commend));
}

void MAINSOCKET::receive_piece(std::span<const std::uint8_t> piece, bool ended_at_marker,
                               std::uint64_t generation) {
  std::lock_guard lock(lockObject);
  // The bytes are copied because a span owns nothing and the queue keeps the piece until a later
  // frame.
  lServerMsg.push_back(Piece{Bytes(piece.begin(), piece.end()), ended_at_marker, generation});
}

std::size_t MAINSOCKET::queued_pieces() const {
  std::lock_guard lock(lockObject);
  return lServerMsg.size();
}

// The inbound step runs even when disconnected, so pieces already queued are still delivered. The
// ping timer merely stops then and keeps its value: 15 seconds gathered before a loss means a ping
// 5 seconds into the next connection.
void MAINSOCKET::update(double frame_seconds) {
  inbound_step();
  if (tcpClient.is_connected()) {
    fPingTime += frame_seconds;
    if (fPingTime >= kPingSeconds) {
      fPingTime = 0;
      SendMsg(kPingHeader, "");
    }
  }
}

// The hook holds a reference to the runtime, so the runtime must outlive the registration.
void MAINSOCKET::attach(platform::Runtime& runtime) {
  hook_ = runtime.hooks().add(kUpdateOrder, [this, &runtime] { update(runtime.real_clock().delta()); });
}

// A message that arrived in three pieces takes three calls to complete, one per frame.
void MAINSOCKET::inbound_step() {
  std::optional<Piece> piece;
  {
    std::lock_guard lock(lockObject);
    if (lServerMsg.empty()) return;
    piece.emplace(std::move(lServerMsg.front()));
    lServerMsg.pop_front();
  }
  // The handler runs outside the lock, so the TCP thread is never held up by a slow handler.
  if (piece->generation != assembler_generation_) {
    assembler_.reset();
    assembler_generation_ = piece->generation;
  }
  auto message = assembler_.feed(piece->bytes, piece->ended_at_marker);
  // With no handler set, a completed message is discarded here, not kept for later.
  if (message && on_message_) on_message_(*message);
}

void MAINSOCKET::on_drop(DropReason reason, std::size_t size) {
  log_.line("Rec dropped = " + std::string(drop_reason_text(reason)) + " (" + std::to_string(size) + " bytes)");
}

}  // namespace gostop::net
