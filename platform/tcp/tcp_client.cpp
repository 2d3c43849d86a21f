/*
 * Runs one TCP or TLS connection at a time on a background I/O thread, behind calls that other
 * threads can make. `connect` copies the settings into a new session, posts its start and waits
 * until the attempt is settled or the deadline passes. Received bytes go through the session's
 * splitter to the data handler, while sends are posted and written one after another. Session
 * state changes on the I/O thread only, so it needs no lock; the mutexes guard the settings, the
 * order of callers and the result of an attempt. Closing either flushes the queued writes first or
 * drops the connection at once.
 */
#include "platform/tcp/tcp_client.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <deque>
#include <exception>
#include <future>
#include <utility>
#include <vector>

#include <asio.hpp>
#include <asio/ssl.hpp>

#include "platform/tcp/marker_splitter.h"

namespace gostop::platform {

struct TcpClient::Io {
  asio::io_context context;
  // Keeps `run()` from returning while there is nothing to do, such as before the first connect.
  // The destructor releases it.
  asio::executor_work_guard<asio::io_context::executor_type> work{context.get_executor()};
};

// One connection, from the connect attempt to its close. Touched on the I/O thread only.
struct TcpClient::Session {
  // Moves forward only. A session goes from connecting to open or closed, and from open to closing
  // or closed. Handlers that complete late check the state and return, so a cancelled operation
  // cannot revive a session.
  enum class State { connecting, open, closing, closed };

  Session(asio::io_context& io, std::uint64_t session_id, std::string where, MarkerSplitter marker_splitter,
          DataHandler data, ErrorHandler error)
      : id(session_id),
        label(std::move(where)),
        socket(io),
        resolver(io),
        timer(io),
        splitter(std::move(marker_splitter)),
        on_data(std::move(data)),
        on_error(std::move(error)) {}

  std::uint64_t id;
  std::string label;  // "host:port", for error texts
  asio::ip::tcp::socket socket;
  asio::ip::tcp::resolver resolver;
  asio::steady_timer timer;  // the connect time-out, later the flush time-out of a graceful close
  MarkerSplitter splitter;
  DataHandler on_data;
  ErrorHandler on_error;
  std::string host;  // as given, for the certificate's name check
  // With TLS: the authority it checks against and the stream over `socket`.
  std::unique_ptr<asio::ssl::context> tls_context;
  // Refers to `socket`, so it must stay declared after it and be destroyed first.
  std::unique_ptr<asio::ssl::stream<asio::ip::tcp::socket&>> tls;
  // Reads fill this directly, so a pending read must hold the session's shared pointer.
  std::array<std::uint8_t, 8192> read_buffer{};
  std::deque<std::vector<std::uint8_t>> writes;  // front() is being written while `writing`
  bool writing = false;
  State state = State::connecting;
  std::function<void()> on_closed;  // the waiting disconnect() of a graceful close
};

// The caller's side of one connect(): the I/O thread and the waiting caller settle it under the lock,
// so a connection that completes after the caller gave up is closed again instead of being kept.
struct TcpClient::Attempt {
  // The I/O thread sets connected or failed, the caller sets abandoned. Whoever finds pending
  // under the lock decides the result, and it does not change afterwards.
  enum class State { pending, connected, failed, abandoned };
  std::mutex mutex;
  std::condition_variable settled;
  State state = State::pending;
};

namespace {

void call_error_handler(const TcpClient::ErrorHandler& handler, const std::string& text) {
  if (!handler) return;
  try {
    handler(text);
  } catch (...) {
    // A failing log sink must not take the connection down with it.
  }
}

// The TLS context of one connection: TLS 1.2 or later, the server's certificate checked against the
// authority file (or the system's authorities).
std::unique_ptr<asio::ssl::context> make_client_context(const TcpClient::TlsSettings& settings) {
  auto context = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_client);
  context->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                       asio::ssl::context::no_sslv3);
  SSL_CTX_set_min_proto_version(context->native_handle(), TLS1_2_VERSION);
  if (settings.authority_file.empty()) {
    context->set_default_verify_paths();
  } else {
    // Throws when the file cannot be loaded; `connect` catches that and reports it as a failed
    // attempt.
    context->load_verify_file(settings.authority_file);
  }
  context->set_verify_mode(asio::ssl::verify_peer);
  return context;
}

bool is_loopback_name(const std::string& host) {
  if (host == "localhost") return true;
  asio::error_code ec;
  const auto address = asio::ip::make_address(host, ec);
  return !ec && address.is_loopback();
}

}  // namespace

bool TcpClient::uses_tls(const TlsSettings& settings, const std::string& host) {
  switch (settings.mode) {
    case TlsSettings::Mode::on:
      return true;
    case TlsSettings::Mode::off:
      return false;
    case TlsSettings::Mode::automatic:
      break;
  }
  // Automatic mode leaves TLS out for this machine only: "localhost" gives false, "example.com"
  // gives true.
  return !is_loopback_name(host);
}

TcpClient::TcpClient() : io_(std::make_unique<Io>()) {
  thread_ = std::thread([this] {
    for (;;) {
      try {
        // Returns normally once the context is stopped. After an exception `run()` may simply be
        // called again, and handlers still queued are kept.
        io_->context.run();
        return;
      } catch (...) {
        // Handlers are called under their own guards; keep serving whatever else escapes.
      }
    }
  });
  io_thread_id_ = thread_.get_id();
}

TcpClient::~TcpClient() {
  {
    std::lock_guard<std::mutex> lock(caller_mutex_);
    run_on_io_thread([this](std::function<void()> done) { close_gracefully(session_, std::move(done)); });
  }
  // The graceful close above has finished by now. Stopping from a posted handler lets work queued
  // earlier run first, and ends `run()` even if some operation is still outstanding.
  io_->work.reset();
  asio::post(io_->context, [this] { io_->context.stop(); });
  thread_.join();
}

bool TcpClient::set_end_marker(std::string marker) {
  // An empty marker is refused and the previous one stays in force.
  if (marker.empty()) return false;
  std::lock_guard<std::mutex> lock(settings_mutex_);
  end_marker_ = std::move(marker);
  return true;
}

void TcpClient::set_max_piece_size(std::size_t bytes) {
  std::lock_guard<std::mutex> lock(settings_mutex_);
  max_piece_size_ = std::max<std::size_t>(bytes, 1);
}

void TcpClient::set_data_handler(DataHandler handler) {
  // Like the other settings, this takes effect at the next `connect`; a session keeps the handlers
  // it was created with.
  std::lock_guard<std::mutex> lock(settings_mutex_);
  on_data_ = std::move(handler);
}

void TcpClient::set_error_handler(ErrorHandler handler) {
  std::lock_guard<std::mutex> lock(settings_mutex_);
  on_error_ = std::move(handler);
}

void TcpClient::set_tls(TlsSettings settings) {
  std::lock_guard<std::mutex> lock(settings_mutex_);
  tls_ = std::move(settings);
}

// Runs `task` on the I/O thread and waits until the task calls its `done`, which may be long after
// the task itself has returned. On the I/O thread it runs the task directly without waiting, since
// that thread would be waiting for itself.
void TcpClient::run_on_io_thread(std::function<void(std::function<void()>)> task) {
  if (on_io_thread()) {
    task([] {});
    return;
  }
  auto finished = std::make_shared<std::promise<void>>();
  std::future<void> waiting = finished->get_future();
  // The promise is shared because a `std::function` must be copyable and because
  // `close_gracefully` may store `done` until the flush ends. A task must call `done` exactly
  // once: without it the caller waits forever, and a second `set_value` throws.
  asio::post(io_->context, [task = std::move(task), finished] { task([finished] { finished->set_value(); }); });
  waiting.wait();
}

bool TcpClient::connect(const std::string& host, int port, std::chrono::milliseconds timeout) {
  // The clock starts before the old connection is closed, so flushing counts against the time-out.
  // With 5 s allowed and 1 s spent flushing, about 4 s remain for the new connection. A negative
  // time-out counts as zero.
  const auto deadline = std::chrono::steady_clock::now() + std::max(timeout, std::chrono::milliseconds(0));
  std::unique_lock<std::mutex> settings(settings_mutex_);
  ErrorHandler on_error = on_error_;
  DataHandler on_data = on_data_;
  MarkerSplitter splitter(end_marker_, max_piece_size_);
  const TlsSettings tls = tls_;
  // Released before anything that blocks or calls a handler, so a handler can change settings
  // without a deadlock.
  settings.unlock();

  // Waiting here would block the thread that has to complete the connection. This is tested before
  // `caller_mutex_` is taken, because another caller may hold that mutex while it waits for the
  // I/O thread.
  if (on_io_thread()) {
    call_error_handler(session_ ? session_->on_error : on_error, "connect is not allowed from an event handler");
    return false;
  }
  std::lock_guard<std::mutex> caller(caller_mutex_);
  // The old connection goes first, so it is lost even when the port or the TLS authority is then
  // refused.
  run_on_io_thread([this](std::function<void()> done) { close_gracefully(session_, std::move(done)); });

  const std::string label = host + ":" + std::to_string(port);
  if (port < 1 || port > 65535) {
    // Goes through the I/O thread so that the error handler is called there, as for other errors.
    // Capturing by reference works because this call waits for `done`.
    run_on_io_thread([&](std::function<void()> done) {
      call_error_handler(on_error, "cannot connect to " + label + ": the port is outside 1..65535");
      done();
    });
    return false;
  }
  auto session = std::make_shared<Session>(io_->context, next_session_id_++, label, std::move(splitter),
                                           std::move(on_data), std::move(on_error));
  session->host = host;
  if (uses_tls(tls, host)) {
    try {
      session->tls_context = make_client_context(tls);
    } catch (const std::exception& e) {
      const std::string why = "cannot connect to " + label + ": the TLS authority " + tls.authority_file +
                              " cannot be used: " + e.what();
      run_on_io_thread([&](std::function<void()> done) {
        call_error_handler(session->on_error, why);
        done();
      });
      return false;
    }
  }
  auto attempt = std::make_shared<Attempt>();
  asio::post(io_->context, [this, session, attempt, host, port, timeout] {
    start(session, attempt, host, static_cast<std::uint16_t>(port), std::max(timeout, std::chrono::milliseconds(0)));
  });

  std::unique_lock<std::mutex> lock(attempt->mutex);
  if (attempt->settled.wait_until(lock, deadline, [&] { return attempt->state != Attempt::State::pending; })) {
    return attempt->state == Attempt::State::connected;
  }
  // Set while the lock is still held from the wait, so `open` sees either pending or abandoned. If
  // the connection completes just now, `open` finds the attempt abandoned and closes it. The task
  // posted below does the same for one still under way; whichever comes second finds the session
  // closed and does nothing.
  attempt->state = Attempt::State::abandoned;
  lock.unlock();
  asio::post(io_->context, [this, session, attempt] {
    finish_attempt(session, attempt, "connect to " + session->label + " timed out");
  });
  return false;
}

void TcpClient::start(const std::shared_ptr<Session>& session, const std::shared_ptr<Attempt>& attempt,
                      const std::string& host, std::uint16_t port, std::chrono::milliseconds timeout) {
  if (session->state != Session::State::connecting) return;
  session->timer.expires_after(timeout);
  session->timer.async_wait([this, session, attempt](const asio::error_code& ec) {
    // Cancelling the timer gives an error code and is ignored. If the timer had already expired
    // when the connection opened, the state check in `finish_attempt` stops it.
    if (!ec) finish_attempt(session, attempt, "connect to " + session->label + " timed out");
  });

  // Shared by both routes below, a numeric address and a resolved name. `close` cancels pending
  // operations, whose handlers still run, hence the state check before the error is looked at.
  auto on_connected = [this, session, attempt](const asio::error_code& ec) {
    if (session->state != Session::State::connecting) return;
    if (ec) {
      finish_attempt(session, attempt, "cannot connect to " + session->label + ": " + ec.message());
      return;
    }
    if (session->tls_context) {
      handshake(session, attempt);
    } else {
      open(session, attempt);
    }
  };

  asio::error_code not_an_address;
  asio::ip::address address = asio::ip::make_address(host, not_an_address);
  if (!not_an_address) {
    session->socket.async_connect(asio::ip::tcp::endpoint(address, port), on_connected);
    return;
  }
  session->resolver.async_resolve(
      host, std::to_string(port),
      [this, session, attempt, on_connected](const asio::error_code& ec,
                                             const asio::ip::tcp::resolver::results_type& results) {
        if (session->state != Session::State::connecting) return;
        if (ec) {
          finish_attempt(session, attempt, "cannot resolve " + session->label + ": " + ec.message());
          return;
        }
        // Tries the resolved addresses in turn until one accepts, so an error here means that none
        // did.
        asio::async_connect(session->socket, results,
                            [on_connected](const asio::error_code& connect_ec, const asio::ip::tcp::endpoint&) {
                              on_connected(connect_ec);
                            });
      });
}

void TcpClient::handshake(const std::shared_ptr<Session>& session, const std::shared_ptr<Attempt>& attempt) {
  session->tls = std::make_unique<asio::ssl::stream<asio::ip::tcp::socket&>>(session->socket, *session->tls_context);
  // The name the server is asked for (SNI) and the name its certificate must carry.
  SSL_set_tlsext_host_name(session->tls->native_handle(), session->host.c_str());
  // Without this, a valid certificate issued for some other host would be accepted.
  session->tls->set_verify_callback(asio::ssl::host_name_verification(session->host));
  session->tls->async_handshake(asio::ssl::stream_base::client, [this, session, attempt](const asio::error_code& ec) {
    if (session->state != Session::State::connecting) return;
    if (ec) {
      finish_attempt(session, attempt, "TLS handshake with " + session->label + " failed: " + ec.message());
      return;
    }
    open(session, attempt);
  });
}

// Settles the attempt as connected. The session is published in `session_` and the atomic-style
// `connected_session_` before the caller is woken, so a `send` right after `connect` returns finds
// it.
void TcpClient::open(const std::shared_ptr<Session>& session, const std::shared_ptr<Attempt>& attempt) {
  std::unique_lock<std::mutex> lock(attempt->mutex);
  if (attempt->state != Attempt::State::pending) {
    lock.unlock();
    finish_attempt(session, attempt, "connect to " + session->label + " timed out");
    return;
  }
  session->state = Session::State::open;
  session->timer.cancel();
  asio::error_code ignored;
  session->socket.set_option(asio::ip::tcp::no_delay(true), ignored);  // requests are small and urgent
  session_ = session;
  connected_session_ = session->id;
  connected_ = true;
  attempt->state = Attempt::State::connected;
  attempt->settled.notify_all();
  lock.unlock();
  read_next(session);
}

void TcpClient::finish_attempt(const std::shared_ptr<Session>& session, const std::shared_ptr<Attempt>& attempt,
                               const std::string& failure) {
  if (session->state != Session::State::connecting) return;
  // Closing first makes the state closed, so an attempt is reported once even when the time-out
  // and a connect error arrive together. The handler runs before the attempt is settled, so a
  // caller still waiting gets its false only after the error was reported.
  close(session);
  call_error_handler(session->on_error, failure);
  std::lock_guard<std::mutex> lock(attempt->mutex);
  // An abandoned attempt stays as it is; its caller has already given up.
  if (attempt->state == Attempt::State::pending) {
    attempt->state = Attempt::State::failed;
    attempt->settled.notify_all();
  }
}

void TcpClient::read_next(const std::shared_ptr<Session>& session) {
  auto on_read = [this, session](const asio::error_code& ec, std::size_t length) {
    if (session->state != Session::State::open) return;
    if (ec) {
      // A TLS peer that drops the connection without a closing message gives stream_truncated,
      // which is worded like an ordinary end of stream.
      const bool ended = ec == asio::error::eof || ec == asio::ssl::error::stream_truncated;
      fail(session, ended ? "connection closed by the peer"
                          : "cannot read from " + session->label + ": " + ec.message());
      return;
    }
    session->splitter.feed(
        std::span<const std::uint8_t>(session->read_buffer.data(), length),
        [this, &session](std::span<const std::uint8_t> piece, bool ended) {
          // The handler may have disconnected during an earlier piece of the same read. Returning
          // false makes the splitter drop the remaining pieces.
          if (session->state != Session::State::open) return false;
          if (session->on_data) {
            try {
              session->on_data(piece, ended);
            } catch (const std::exception& e) {
              call_error_handler(session->on_error, std::string("the data handler failed: ") + e.what());
            } catch (...) {
              call_error_handler(session->on_error, "the data handler failed");
            }
          }
          return session->state == Session::State::open;
        });
    // The next read starts only after all pieces of this one were handled, so a single
    // `read_buffer` is enough and a slow handler holds back reading.
    if (session->state == Session::State::open) read_next(session);
  };
  if (session->tls) {
    session->tls->async_read_some(asio::buffer(session->read_buffer), std::move(on_read));
  } else {
    session->socket.async_read_some(asio::buffer(session->read_buffer), std::move(on_read));
  }
}

void TcpClient::send(std::string_view bytes) {
  send(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

void TcpClient::send(std::span<const std::uint8_t> bytes) {
  // Remembers which connection the bytes are meant for. If another one has replaced it when the
  // posted task runs, the ids differ and the bytes are dropped instead of reaching the wrong
  // server.
  std::uint64_t id = connected_session_.load();
  if (id == 0 || bytes.empty()) return;
  // The bytes are copied because the caller's buffer may be gone before the I/O thread gets to
  // them.
  asio::post(io_->context, [this, id, data = std::vector<std::uint8_t>(bytes.begin(), bytes.end())]() mutable {
    std::shared_ptr<Session> session = session_;
    if (!session || session->id != id || session->state != Session::State::open) return;
    session->writes.push_back(std::move(data));
    write_next(session);
  });
}

void TcpClient::write_next(const std::shared_ptr<Session>& session) {
  // One write at a time: overlapping `async_write` calls on a stream could mix their bytes.
  // Messages queued meanwhile are picked up by `on_written`; adding to the end of the deque does
  // not move the front buffer being sent.
  if (session->writing || session->writes.empty()) return;
  session->writing = true;
  auto on_written = [this, session](const asio::error_code& ec, std::size_t) {
    session->writing = false;
    if (session->state == Session::State::closed) return;
    if (ec) {
      // During a graceful close a write error just ends the flush and is not reported.
      if (session->state == Session::State::closing) {
        close(session);
      } else {
        fail(session, "cannot send to " + session->label + ": " + ec.message());
      }
      return;
    }
    session->writes.pop_front();
    // The last queued write is out, which is what a graceful close was waiting for.
    if (session->writes.empty() && session->state == Session::State::closing) {
      close(session);
      return;
    }
    write_next(session);
  };
  if (session->tls) {
    asio::async_write(*session->tls, asio::buffer(session->writes.front()), std::move(on_written));
  } else {
    asio::async_write(session->socket, asio::buffer(session->writes.front()), std::move(on_written));
  }
}

// Ends an open connection with an error. A session already closing or closed is left alone, so one
// broken connection gives one report although its read and write may both fail.
void TcpClient::fail(const std::shared_ptr<Session>& session, const std::string& description) {
  if (session->state != Session::State::open) return;
  close(session);
  call_error_handler(session->on_error, description);
}

// Takes the pointer by value: a reference to `session_` itself would become null at the reset
// below. Pending operations complete later with an error and find the state closed.
void TcpClient::close(std::shared_ptr<Session> session) {
  if (session->state == Session::State::closed) return;
  session->state = Session::State::closed;
  asio::error_code ignored;
  session->timer.cancel();
  session->resolver.cancel();
  session->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  session->socket.close(ignored);
  // The splitter is left alone: a data handler that disconnects may still be looking at its bytes.
  // A session is never reused, so the next connection starts with an empty splitter anyway.
  if (session_ == session) {
    session_.reset();
    connected_session_ = 0;
    connected_ = false;
  }
  if (session->on_closed) {
    // Moved out before the call, so the waiting caller is released once.
    auto done = std::move(session->on_closed);
    session->on_closed = nullptr;
    done();
  }
}

// Calls `done` once the session is closed or nothing is left to wait for. A session already
// closing gives `done` at once, without waiting for the earlier flush.
void TcpClient::close_gracefully(std::shared_ptr<Session> session, std::function<void()> done) {
  if (!session || session->state == Session::State::closed || session->state == Session::State::closing) {
    done();
    return;
  }
  if (session->state == Session::State::connecting) {
    close(session);
    done();
    return;
  }
  session->state = Session::State::closing;
  if (session_ == session) {
    // Cleared at the start of the flush, so further sends are refused while the queued ones go
    // out.
    connected_session_ = 0;
    connected_ = false;
  }
  session->on_closed = std::move(done);
  if (!session->writing && session->writes.empty()) {
    close(session);
    return;
  }
  // Bounds the flush: a peer that stops reading cannot hold up `disconnect`, and writes left when
  // the time is over are dropped.
  session->timer.expires_after(kFlushTimeout);
  session->timer.async_wait([this, session](const asio::error_code& ec) {
    if (!ec) close(session);
  });
}

void TcpClient::disconnect() {
  if (on_io_thread()) {
    // From an event handler the flush goes on in the background, since waiting for it would block
    // the thread that does it.
    close_gracefully(session_, [] {});
    return;
  }
  std::lock_guard<std::mutex> lock(caller_mutex_);
  run_on_io_thread([this](std::function<void()> done) { close_gracefully(session_, std::move(done)); });
}

}  // namespace gostop::platform
