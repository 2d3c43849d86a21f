// The TCP client component the server connection runs on: its own I/O thread, marker splitting, events.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>

namespace gostop::platform {

// A TCP client with its own io_context and I/O thread (no state shared between clients).
//
// connect() blocks the caller for at most its time-out and tells whether the connection stands.
// send() queues the bytes; the I/O thread writes them in the order they were given. The incoming
// stream is cut at the end marker (default "<End>") and each piece is reported through the data
// event without the marker, with a flag that tells whether the marker ended it; pieces longer than
// the maximum piece size come in chunks of that size flagged false (see MarkerSplitter). Failures
// (connect refused or timed out, the peer closing, read or write errors) are reported through the
// error event as a text and leave the client disconnected. Both events are raised on the I/O thread.
//
// disconnect() first lets queued bytes go out (for at most a short flush time), then closes. Once
// disconnect() or the destructor has returned no handler is running and none is raised for that
// connection; bytes of a piece that had not ended are dropped, so a new connection starts clean.
// The event handlers may call send() and disconnect(); they must not call connect() or destroy the
// client. Settings and handlers take effect at the next connect().
//
// With TLS (see TlsSettings) the connection counts as standing once the TLS handshake has passed:
// the server's certificate must be signed by the configured authority and name the host connected to.
// A failed check is a failed connect, reported through the error event.
class TcpClient {
 public:
  struct TlsSettings {
    enum class Mode {
      automatic,  // TLS for every host that is not a loopback address ("localhost" counts as loopback)
      on,
      off,  // plain TCP, for servers that speak only that
    };
    Mode mode = Mode::automatic;
    // PEM file of the authorities the server's certificate must be signed by; empty: the system's.
    std::string authority_file;
  };
  // Whether a connection to `host` under `settings` uses TLS.
  static bool uses_tls(const TlsSettings& settings, const std::string& host);

  using DataHandler = std::function<void(std::span<const std::uint8_t> piece, bool ended_at_marker)>;
  using ErrorHandler = std::function<void(const std::string& description)>;

  static constexpr std::string_view kDefaultEndMarker = "<End>";
  static constexpr std::size_t kDefaultMaxPieceSize = 8192;
  static constexpr std::chrono::milliseconds kFlushTimeout{1000};

  TcpClient();
  ~TcpClient();
  TcpClient(const TcpClient&) = delete;
  TcpClient& operator=(const TcpClient&) = delete;

  // Returns false, changing nothing, for an empty marker.
  bool set_end_marker(std::string marker);
  // Values below 1 are taken as 1.
  void set_max_piece_size(std::size_t bytes);
  void set_data_handler(DataHandler handler);
  void set_error_handler(ErrorHandler handler);
  void set_tls(TlsSettings settings);

  // Closes any current connection, then connects to `host` (a name or an address) and `port`.
  // Returns true when connected before `timeout` ran out; false on failure, time-out, a port outside
  // 1..65535, or a call from an event handler.
  bool connect(const std::string& host, int port, std::chrono::milliseconds timeout);
  void disconnect();
  // Queues bytes for sending; does nothing while not connected.
  void send(std::span<const std::uint8_t> bytes);
  void send(std::string_view bytes);
  bool is_connected() const { return connected_.load(); }

 private:
  struct Session;
  struct Attempt;

  bool on_io_thread() const { return std::this_thread::get_id() == io_thread_id_; }
  // I/O thread only. close() and close_gracefully() take the session by value: it may be session_,
  // which they reset.
  void start(const std::shared_ptr<Session>& session, const std::shared_ptr<Attempt>& attempt,
             const std::string& host, std::uint16_t port, std::chrono::milliseconds timeout);
  void handshake(const std::shared_ptr<Session>& session, const std::shared_ptr<Attempt>& attempt);
  void open(const std::shared_ptr<Session>& session, const std::shared_ptr<Attempt>& attempt);
  void finish_attempt(const std::shared_ptr<Session>& session, const std::shared_ptr<Attempt>& attempt,
                      const std::string& failure);
  void read_next(const std::shared_ptr<Session>& session);
  void write_next(const std::shared_ptr<Session>& session);
  void fail(const std::shared_ptr<Session>& session, const std::string& description);
  void close(std::shared_ptr<Session> session);
  void close_gracefully(std::shared_ptr<Session> session, std::function<void()> done);
  // Runs `task` on the I/O thread and waits for it (at once when already there).
  void run_on_io_thread(std::function<void(std::function<void()>)> task);

  struct Io;
  std::unique_ptr<Io> io_;  // io_context and work guard (kept out of this header)
  std::thread thread_;
  std::thread::id io_thread_id_;

  std::mutex caller_mutex_;  // one connect/disconnect at a time from outside the I/O thread
  std::mutex settings_mutex_;
  std::string end_marker_{kDefaultEndMarker};
  std::size_t max_piece_size_ = kDefaultMaxPieceSize;
  DataHandler on_data_;
  ErrorHandler on_error_;
  TlsSettings tls_;

  std::shared_ptr<Session> session_;  // I/O thread only
  std::uint64_t next_session_id_ = 1;  // guarded by caller_mutex_
  std::atomic<std::uint64_t> connected_session_{0};
  std::atomic<bool> connected_{false};
};

}  // namespace gostop::platform
