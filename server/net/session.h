// One client connection: reads the byte stream, cuts it into frames at "<End>", decodes each frame and
// hands it to the dispatcher; writes replies in order. Everything that touches the connection's state
// runs on the session's strand. Work that blocks (database, password hashing) is queued per session
// and runs on a worker pool one job at a time, so a session's replies keep the order of its requests.
// The connection is plain TCP or TLS (SessionStream); a peer that may speak either is told apart by its
// first byte (a TLS handshake record starts with 0x16, a request with an ASCII digit). A frame, and the
// TLS handshake, must be whole within the frame deadline once its first byte has come. Warning lines
// of one session are limited to a budget a minute; the rest are counted and reported.
// Replies are encoded on the calling thread into immutable shared frames, so a room encodes a message
// for both players once; frames queued while a write is in flight go out together in one gather write.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <asio.hpp>
#include <asio/ssl/context.hpp>
#include <spdlog/logger.h>

#include "net/codec/command_table.h"
#include "net/codec/replies/server_reply.h"
#include "net/codec/wire.h"
#include "server/net/client_message.h"
#include "server/net/codec_pool.h"
#include "server/net/line_budget.h"
#include "server/net/session_stream.h"
#include "server/work/job_pools.h"

namespace gostop::server {

class Session : public std::enable_shared_from_this<Session> {
 public:
  struct Hooks {
    // Called on the strand for every decoded message.
    std::function<void(const std::shared_ptr<Session>&, const ClientMessage&)> on_message;
    // Called once, on the strand, when the connection has closed.
    std::function<void(const std::shared_ptr<Session>&)> on_closed;
  };

  struct Limits {
    std::size_t max_queued_write_bytes = 4 * 1024 * 1024;  // a client that never reads is cut off
    std::size_t max_queued_jobs = 256;                     // requests waiting for a worker
    int idle_timeout_seconds = 120;                        // the client pings every 20 seconds
    bool compress_replies = true;                          // the gateway answers plain
    int frame_deadline_seconds = 15;                       // a slow sender is closed
    int log_lines_per_minute = 20;                         // warning lines of this session
  };

  // What the peer may speak.
  enum class Transport { plain, tls, either };

  // What the server lends every session.
  struct Shared {
    JobPools& pools;
    CodecPool& codecs;
    asio::ssl::context* tls = nullptr;  // null when TLS is not offered
  };

  Session(asio::ip::tcp::socket socket, std::uint64_t serial, Hooks hooks, Limits limits, Transport transport,
          Shared shared, std::shared_ptr<spdlog::logger> log);

  void start();

  using Frame = std::shared_ptr<const net::Bytes>;

  // Thread-safe: queue one frame for writing.
  void send(net::Bytes frame);
  void send(Frame frame);
  // Thread-safe: several frames in one post, written together.
  void send(std::vector<Frame> frames);
  // Thread-safe: the frame of a text reply as this session sends it (compressed or not), for send().
  Frame encode(net::Msg message, std::uint8_t result, std::string_view text = {}, std::int16_t count = 0) const;
  Frame encode(const net::ServerReply& reply) const { return encode(reply.message, reply.result, reply.text); }
  // Thread-safe: a text reply (result byte, count, UTF-16LE text).
  void reply(net::Msg message, std::uint8_t result, std::string_view text = {}, std::int16_t count = 0);
  // Thread-safe: a reply made by one of the typed builders of net/codec/replies.
  void reply(const net::ServerReply& reply) { this->reply(reply.message, reply.result, reply.text); }
  // Thread-safe: closes the connection; queued replies are dropped.
  void close();

  // Runs `f` on the strand.
  void post(std::function<void()> f);

  // Strand only: queues blocking work for this session. `on_busy` runs on the strand instead when the
  // session's or the server's queue is full.
  using Pool = JobPools::Kind;
  void enqueue(Pool pool, std::function<void()> job, std::function<void()> on_busy);

  // Strand only: the account logged in on this connection, 0 when none.
  std::int64_t account_id() const { return account_id_; }
  void set_account_id(std::int64_t id) { account_id_ = id; }
  // Strand only: whether the account may play for money (a verified adult, or the adult check is off).
  bool adult() const { return adult_; }
  void set_adult(bool adult) { adult_ = adult; }

  const std::string& address() const { return address_; }
  std::uint64_t serial() const { return serial_; }
  // Any thread.
  bool closed() const { return closed_.load(); }
  // Strand only: whether the connection runs over TLS.
  bool is_tls() const { return stream_.is_tls(); }

  // Strand only: a warning line within this session's budget (and the server's, through its logger).
  template <typename... Args>
  void warn(spdlog::format_string_t<Args...> format, Args&&... args) {
    if (!log_budget_.take()) return;
    report_suppressed();
    log_->warn(format, std::forward<Args>(args)...);
  }

 private:
  // On the strand: queue a frame for writing (the connection closes when the client stops reading).
  void queue_write(Frame frame);
  // Adds a frame to the queue without starting a write; false once the connection is closed.
  bool push_write(Frame frame);
  void choose_transport();
  void handshake();
  void read();
  void arm_frame_deadline();
  void report_suppressed();
  void on_read(std::span<const std::uint8_t> bytes);
  void read_ended(const std::error_code& ec);
  void handle_frame(const net::Bytes& frame);
  void write_next();
  void do_close();
  void arm_idle_timer();
  void run_next_job();

  struct QueuedJob {
    Pool pool;
    std::function<void()> job;
    std::function<void()> on_busy;
  };

  SessionStream stream_;
  asio::strand<asio::any_io_executor> strand_;
  asio::steady_timer idle_timer_;
  asio::steady_timer frame_timer_;
  std::uint64_t serial_;
  Hooks hooks_;
  Limits limits_;
  Transport transport_;
  Shared shared_;
  std::shared_ptr<spdlog::logger> log_;
  std::string address_;

  using ReadBuffer = std::array<std::uint8_t, 8192>;
  std::unique_ptr<ReadBuffer> tls_read_buffer_;  // set once the connection runs over TLS
  net::FrameSplitter splitter_;
  std::size_t oversized_seen_ = 0;
  std::uint8_t first_byte_ = 0;
  std::uint64_t frame_serial_ = 0;  // which frame (or handshake) the armed deadline is for
  bool frame_open_ = false;
  LineBudget log_budget_;

  std::deque<Frame> writes_;
  std::size_t queued_bytes_ = 0;
  bool writing_ = false;
  std::size_t in_flight_ = 0;  // frames at the front of writes_ that the write in flight holds
  std::vector<asio::const_buffer> gather_;

  std::deque<QueuedJob> jobs_;
  bool job_running_ = false;

  std::int64_t account_id_ = 0;
  bool adult_ = false;
  std::atomic<bool> closed_{false};
  bool activity_ = false;
};

}  // namespace gostop::server
