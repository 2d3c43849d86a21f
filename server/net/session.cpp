#include "server/net/session.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace gostop::server {

namespace {

// The first byte of a TLS record that carries a handshake message (the ClientHello).
constexpr std::uint8_t kTlsHandshakeRecord = 0x16;

// Replies with a text shorter than this go plain (flag '0'): deflating a few bytes saves next to
// nothing on the wire and costs a compressor reset per reply. The client reads both forms alike.
constexpr std::size_t kCompressFromTextBytes = 64;

}  // namespace

Session::Session(asio::ip::tcp::socket socket, std::uint64_t serial, Hooks hooks, Limits limits, Transport transport,
                 Shared shared, std::shared_ptr<spdlog::logger> log)
    : stream_(std::move(socket)),
      strand_(asio::make_strand(stream_.socket().get_executor())),
      idle_timer_(strand_),
      frame_timer_(strand_),
      serial_(serial),
      hooks_(std::move(hooks)),
      limits_(limits),
      transport_(transport),
      shared_(shared),
      log_(std::move(log)),
      log_budget_(limits.log_lines_per_minute) {
  std::error_code ec;
  auto endpoint = stream_.socket().remote_endpoint(ec);
  address_ = ec ? std::string("unknown") : endpoint.address().to_string();
}

void Session::start() {
  // Reads of plain TCP are made once the socket is readable and must never wait in the call.
  std::error_code ignored;
  stream_.socket().non_blocking(true, ignored);
  asio::post(strand_, [self = shared_from_this()] {
    self->arm_idle_timer();
    if (self->transport_ == Transport::plain) {
      self->read();
    } else {
      self->choose_transport();
    }
  });
}

void Session::choose_transport() {
  // Looks at the first byte without taking it: TLS or plain, the stream then reads it again.
  stream_.socket().async_receive(
      asio::buffer(&first_byte_, 1), asio::socket_base::message_peek,
      asio::bind_executor(strand_, [self = shared_from_this()](std::error_code ec, std::size_t n) {
        if (self->closed_) return;
        if (ec || n == 0) {
          self->do_close();
          return;
        }
        self->activity_ = true;
        if (self->first_byte_ == kTlsHandshakeRecord && self->shared_.tls != nullptr) {
          self->stream_.start_tls(*self->shared_.tls);
          self->handshake();
          return;
        }
        if (self->transport_ == Transport::either) {
          self->read();
          return;
        }
        self->warn("session {}: plain TCP from {} refused: this address must use TLS", self->serial_, self->address_);
        self->do_close();
      }));
}

void Session::handshake() {
  arm_frame_deadline();
  stream_.async_handshake(asio::bind_executor(strand_, [self = shared_from_this()](std::error_code ec) {
    if (self->closed_) return;
    if (ec) {
      self->warn("session {}: TLS handshake with {} failed: {}", self->serial_, self->address_, ec.message());
      self->do_close();
      return;
    }
    self->frame_open_ = false;
    self->frame_timer_.cancel();
    self->read();
  }));
}

void Session::arm_frame_deadline() {
  frame_open_ = true;
  const std::uint64_t serial = ++frame_serial_;
  frame_timer_.expires_after(std::chrono::seconds(limits_.frame_deadline_seconds));
  frame_timer_.async_wait([self = shared_from_this(), serial](std::error_code ec) {
    if (ec || self->closed_ || !self->frame_open_ || serial != self->frame_serial_) return;
    self->warn("session {}: a frame from {} was not whole {} s after its first byte; closing", self->serial_,
               self->address_, self->limits_.frame_deadline_seconds);
    self->do_close();
  });
}

void Session::report_suppressed() {
  if (const std::size_t n = log_budget_.take_suppressed(); n > 0) {
    log_->warn("session {}: {} lines suppressed", serial_, n);
  }
}

void Session::read() {
  if (stream_.is_tls()) {
    // The TLS stream has to read records into a buffer of its own; it stays for the connection.
    if (!tls_read_buffer_) tls_read_buffer_ = std::make_unique<ReadBuffer>();
    stream_.async_read_some(asio::buffer(*tls_read_buffer_),
                            asio::bind_executor(strand_, [self = shared_from_this()](std::error_code ec, std::size_t n) {
                              if (ec) {
                                self->read_ended(ec);
                                return;
                              }
                              self->on_read(std::span<const std::uint8_t>(self->tls_read_buffer_->data(), n));
                            }));
    return;
  }
  // Plain TCP: wait until bytes have come, then read them into a buffer on the stack, so a connection
  // holds no read buffer while it waits (most of the time).
  stream_.socket().async_wait(
      asio::socket_base::wait_read, asio::bind_executor(strand_, [self = shared_from_this()](std::error_code ec) {
        if (ec) {
          self->read_ended(ec);
          return;
        }
        if (self->closed_) return;
        ReadBuffer buffer;
        std::error_code read_ec;
        const std::size_t n = self->stream_.socket().read_some(asio::buffer(buffer), read_ec);
        if (read_ec == asio::error::would_block || read_ec == asio::error::try_again) {
          self->read();
          return;
        }
        if (read_ec) {
          self->read_ended(read_ec);
          return;
        }
        self->on_read(std::span<const std::uint8_t>(buffer.data(), n));
      }));
}

void Session::read_ended(const std::error_code& ec) {
  if (ec != asio::error::operation_aborted && ec != asio::error::eof) {
    log_->debug("session {}: read ended: {}", serial_, ec.message());
  }
  do_close();
}

void Session::on_read(std::span<const std::uint8_t> bytes) {
  activity_ = true;
  auto frames = splitter_.feed(bytes);
  if (splitter_.oversized() != oversized_seen_) {
    warn("session {}: dropped {} frame(s) longer than {} bytes", serial_, splitter_.oversized() - oversized_seen_,
         net::kMaxInboundMessage);
    oversized_seen_ = splitter_.oversized();
  }
  for (const auto& frame : frames) {
    if (closed_) return;
    handle_frame(frame);
  }
  if (closed_) return;
  // The deadline runs from the first byte of a frame until the frame is whole.
  if (splitter_.pending() == 0) {
    if (frame_open_) {
      frame_open_ = false;
      frame_timer_.cancel();
    }
  } else if (!frame_open_ || !frames.empty()) {
    arm_frame_deadline();
  }
  read();
}

void Session::handle_frame(const net::Bytes& frame) {
  auto inflater = shared_.codecs.inflater();
  auto message = decode_client_message(frame, *inflater);
  if (!message) {
    log_->debug("session {}: dropped a malformed frame of {} bytes", serial_, frame.size());
    return;
  }
  if (hooks_.on_message) hooks_.on_message(shared_from_this(), *message);
}

void Session::send(net::Bytes frame) { send(std::make_shared<const net::Bytes>(std::move(frame))); }

void Session::send(Frame frame) {
  if (closed_) return;
  asio::post(strand_, [self = shared_from_this(), frame = std::move(frame)]() mutable {
    self->queue_write(std::move(frame));
  });
}

void Session::send(std::vector<Frame> frames) {
  if (closed_ || frames.empty()) return;
  asio::post(strand_, [self = shared_from_this(), frames = std::move(frames)]() mutable {
    for (auto& frame : frames) {
      if (!self->push_write(std::move(frame))) return;
    }
    if (!self->writing_) self->write_next();
  });
}

bool Session::push_write(Frame frame) {
  if (closed_) return false;
  queued_bytes_ += frame->size();
  if (queued_bytes_ > limits_.max_queued_write_bytes) {
    warn("session {}: the client does not read its replies; closing", serial_);
    do_close();
    return false;
  }
  writes_.push_back(std::move(frame));
  return true;
}

void Session::queue_write(Frame frame) {
  if (push_write(std::move(frame)) && !writing_) write_next();
}

Session::Frame Session::encode(net::Msg message, std::uint8_t result, std::string_view text,
                               std::int16_t count) const {
  const auto code = net::code_of(message);
  net::Bytes frame;
  if (limits_.compress_replies && text.size() >= kCompressFromTextBytes) {
    // A compressor lent from the pool; it is reset before every body, so which one it is does not matter.
    auto deflater = shared_.codecs.deflater();
    frame = net::encode_reply_frame(code, result, count, text, *deflater);
  } else {
    frame = net::encode_reply_frame(code, result, count, text, false);
  }
  if (frame.size() > net::kMaxInboundMessage) {
    log_->error("session {}: reply {} of {} bytes exceeds what a client reads in one message", serial_, code,
                frame.size());
  }
  return std::make_shared<const net::Bytes>(std::move(frame));
}

void Session::reply(net::Msg message, std::uint8_t result, std::string_view text, std::int16_t count) {
  // Encoded here, on the caller's thread; the post keeps the order of the caller's replies.
  if (closed_) return;
  send(encode(message, result, text, count));
}

void Session::write_next() {
  if (writes_.empty() || closed_) {
    writing_ = false;
    return;
  }
  writing_ = true;
  // Every frame queued so far goes out in one gather write (up to a bound of buffers).
  constexpr std::size_t kMaxGather = 64;
  gather_.clear();
  in_flight_ = std::min(writes_.size(), kMaxGather);
  for (std::size_t i = 0; i < in_flight_; ++i) gather_.push_back(asio::buffer(*writes_[i]));
  stream_.async_write(gather_,
                      asio::bind_executor(strand_, [self = shared_from_this()](std::error_code ec, std::size_t) {
                        self->writing_ = false;
                        if (ec || self->closed_) {
                          // The buffers of the finished write may only go now that the socket is done with them.
                          self->writes_.clear();
                          self->in_flight_ = 0;
                          self->queued_bytes_ = 0;
                          self->do_close();
                          return;
                        }
                        for (std::size_t i = 0; i < self->in_flight_; ++i) {
                          self->queued_bytes_ -= self->writes_.front()->size();
                          self->writes_.pop_front();
                        }
                        self->in_flight_ = 0;
                        self->write_next();
                      }));
}

void Session::close() {
  asio::post(strand_, [self = shared_from_this()] { self->do_close(); });
}

void Session::do_close() {
  if (closed_) return;
  closed_ = true;
  idle_timer_.cancel();
  frame_timer_.cancel();
  stream_.close();
  if (!writing_) {
    // A write in flight still reads its buffer; its completion clears the queue instead.
    writes_.clear();
    queued_bytes_ = 0;
  }
  jobs_.clear();
  report_suppressed();
  if (hooks_.on_closed) hooks_.on_closed(shared_from_this());
}

void Session::arm_idle_timer() {
  if (limits_.idle_timeout_seconds <= 0) return;
  idle_timer_.expires_after(std::chrono::seconds(limits_.idle_timeout_seconds));
  idle_timer_.async_wait([self = shared_from_this()](std::error_code ec) {
    if (ec || self->closed_) return;
    if (!self->activity_) {
      self->log_->info("session {}: silent for {} s; closing", self->serial_, self->limits_.idle_timeout_seconds);
      self->do_close();
      return;
    }
    self->activity_ = false;
    self->arm_idle_timer();
  });
}

void Session::post(std::function<void()> f) { asio::post(strand_, std::move(f)); }

void Session::enqueue(Pool pool, std::function<void()> job, std::function<void()> on_busy) {
  if (closed_) return;
  if (jobs_.size() >= limits_.max_queued_jobs) {
    warn("session {}: too many requests waiting; refusing one", serial_);
    if (on_busy) on_busy();
    return;
  }
  jobs_.push_back(QueuedJob{pool, std::move(job), std::move(on_busy)});
  if (!job_running_) run_next_job();
}

void Session::run_next_job() {
  while (!jobs_.empty() && !closed_) {
    QueuedJob next = std::move(jobs_.front());
    jobs_.pop_front();
    auto self = shared_from_this();
    const bool queued = shared_.pools.try_post(next.pool, [self, job = std::move(next.job)] {
      job();
      self->post([self] {
        self->job_running_ = false;
        self->run_next_job();
      });
    });
    if (queued) {
      job_running_ = true;
      return;
    }
    warn("session {}: the server's work queue is full; refusing a request", serial_);
    if (next.on_busy) next.on_busy();
  }
}

}  // namespace gostop::server
