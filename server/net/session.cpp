#include "server/net/session.h"

#include <chrono>
#include <utility>

namespace gostop::server {

Session::Session(asio::ip::tcp::socket socket, std::uint64_t serial, Hooks hooks, Limits limits, JobPools& pools,
                 std::shared_ptr<spdlog::logger> log)
    : socket_(std::move(socket)),
      strand_(asio::make_strand(socket_.get_executor())),
      idle_timer_(strand_),
      serial_(serial),
      hooks_(std::move(hooks)),
      limits_(limits),
      pools_(pools),
      log_(std::move(log)) {
  std::error_code ec;
  auto endpoint = socket_.remote_endpoint(ec);
  address_ = ec ? std::string("unknown") : endpoint.address().to_string();
}

void Session::start() {
  asio::post(strand_, [self = shared_from_this()] {
    self->arm_idle_timer();
    self->read();
  });
}

void Session::read() {
  socket_.async_read_some(asio::buffer(read_buffer_),
                          asio::bind_executor(strand_, [self = shared_from_this()](std::error_code ec, std::size_t n) {
                            if (ec) {
                              if (ec != asio::error::operation_aborted && ec != asio::error::eof) {
                                self->log_->debug("session {}: read ended: {}", self->serial_, ec.message());
                              }
                              self->do_close();
                              return;
                            }
                            self->on_read(n);
                          }));
}

void Session::on_read(std::size_t bytes) {
  activity_ = true;
  auto frames = splitter_.feed(std::span<const std::uint8_t>(read_buffer_.data(), bytes));
  if (splitter_.oversized() != oversized_seen_) {
    log_->warn("session {}: dropped {} frame(s) longer than {} bytes", serial_, splitter_.oversized() - oversized_seen_,
               net::kMaxInboundMessage);
    oversized_seen_ = splitter_.oversized();
  }
  for (const auto& frame : frames) {
    if (closed_) return;
    handle_frame(frame);
  }
  if (!closed_) read();
}

void Session::handle_frame(const net::Bytes& frame) {
  auto message = decode_client_message(frame, inflater_);
  if (!message) {
    log_->debug("session {}: dropped a malformed frame of {} bytes", serial_, frame.size());
    return;
  }
  if (hooks_.on_message) hooks_.on_message(shared_from_this(), *message);
}

void Session::send(net::Bytes frame) {
  asio::post(strand_, [self = shared_from_this(), frame = std::move(frame)]() mutable {
    self->queue_write(std::move(frame));
  });
}

void Session::queue_write(net::Bytes frame) {
  if (closed_) return;
  queued_bytes_ += frame.size();
  if (queued_bytes_ > limits_.max_queued_write_bytes) {
    log_->warn("session {}: the client does not read its replies; closing", serial_);
    do_close();
    return;
  }
  writes_.push_back(std::move(frame));
  if (!writing_) write_next();
}

void Session::reply(net::Msg message, std::uint8_t result, std::string_view text, std::int16_t count) {
  // Encoded on the strand, where the connection's one compressor lives; replies keep their order.
  asio::post(strand_, [self = shared_from_this(), code = net::code_of(message), result, text = std::string(text),
                       count]() mutable {
    if (self->closed_) return;
    net::Bytes frame = self->limits_.compress_replies
                           ? net::encode_reply_frame(code, result, count, text, self->deflater_)
                           : net::encode_reply_frame(code, result, count, text, false);
    if (frame.size() > net::kMaxInboundMessage) {
      self->log_->error("session {}: reply {} of {} bytes exceeds what a client reads in one message",
                        self->serial_, code, frame.size());
    }
    self->queue_write(std::move(frame));
  });
}

void Session::write_next() {
  if (writes_.empty() || closed_) {
    writing_ = false;
    return;
  }
  writing_ = true;
  asio::async_write(socket_, asio::buffer(writes_.front()),
                    asio::bind_executor(strand_, [self = shared_from_this()](std::error_code ec, std::size_t) {
                      self->writing_ = false;
                      if (ec || self->closed_) {
                        // The buffer of the finished write may only go now that the socket is done with it.
                        self->writes_.clear();
                        self->queued_bytes_ = 0;
                        self->do_close();
                        return;
                      }
                      self->queued_bytes_ -= self->writes_.front().size();
                      self->writes_.pop_front();
                      self->write_next();
                    }));
}

void Session::close() {
  asio::post(strand_, [self = shared_from_this()] { self->do_close(); });
}

void Session::do_close() {
  if (closed_) return;
  closed_ = true;
  std::error_code ignored;
  idle_timer_.cancel();
  socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  socket_.close(ignored);
  if (!writing_) {
    // A write in flight still reads its buffer; its completion clears the queue instead.
    writes_.clear();
    queued_bytes_ = 0;
  }
  jobs_.clear();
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
    log_->warn("session {}: too many requests waiting; refusing one", serial_);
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
    const bool queued = pools_.try_post(next.pool, [self, job = std::move(next.job)] {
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
    log_->warn("session {}: the server's work queue is full; refusing a request", serial_);
    if (next.on_busy) next.on_busy();
  }
}

}  // namespace gostop::server
