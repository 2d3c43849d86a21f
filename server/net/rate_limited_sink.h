// A log sink that passes lines on to other sinks within a budget of lines a minute: a client that
// provokes a warning with every request cannot fill the disk. Lines at error and above always pass.
// When a line passes after some were held back, a line saying how many goes first; flush() writes
// that line too, so a stop reports what the last minute left out.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include <spdlog/sinks/base_sink.h>

#include "server/net/line_budget.h"

namespace gostop::server {

class RateLimitedSink : public spdlog::sinks::base_sink<std::mutex> {
 public:
  RateLimitedSink(std::vector<spdlog::sink_ptr> targets, int lines_per_minute);

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override;
  void flush_() override;

 private:
  void report_suppressed(const spdlog::details::log_msg& like);

  std::vector<spdlog::sink_ptr> targets_;
  LineBudget budget_;
};

// A logger with the name, level and flush level of `log` whose lines go through a RateLimitedSink to
// the sinks of `log`.
std::shared_ptr<spdlog::logger> rate_limited(const std::shared_ptr<spdlog::logger>& log, int lines_per_minute);

}  // namespace gostop::server
