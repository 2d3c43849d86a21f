// A log sink that passes lines on to other sinks within a budget of lines a minute: a client that
// provokes a warning with every request cannot fill the disk. Lines at error and above always pass.
// When a line passes after some were held back, a line saying how many goes first; flush() writes
// that line too, at most once every ten seconds (the logger flushes after every warning, also one held
// back), so a flood is reported while it lasts; what is left when the sink goes is reported then.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <spdlog/sinks/base_sink.h>

#include "server/net/line_budget.h"

namespace gostop::server {

class RateLimitedSink : public spdlog::sinks::base_sink<std::mutex> {
 public:
  // `name`: the logger name on the summary lines.
  RateLimitedSink(std::vector<spdlog::sink_ptr> targets, int lines_per_minute, std::string name = {});
  // Reports what is still held back.
  ~RateLimitedSink() override;

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override;
  void flush_() override;

 private:
  void report_suppressed();

  static constexpr std::chrono::seconds kSummaryEvery{10};

  std::vector<spdlog::sink_ptr> targets_;
  LineBudget budget_;
  std::string name_;
  LineBudget::Clock::time_point last_summary_{};
};

// A logger with the name, level and flush level of `log` whose lines go through a RateLimitedSink to
// the sinks of `log`.
std::shared_ptr<spdlog::logger> rate_limited(const std::shared_ptr<spdlog::logger>& log, int lines_per_minute);

}  // namespace gostop::server
