#include "server/net/rate_limited_sink.h"

#include <string>

#include <spdlog/logger.h>

namespace gostop::server {

RateLimitedSink::RateLimitedSink(std::vector<spdlog::sink_ptr> targets, int lines_per_minute)
    : targets_(std::move(targets)), budget_(lines_per_minute) {}

void RateLimitedSink::report_suppressed(const spdlog::details::log_msg& like) {
  const std::size_t n = budget_.take_suppressed();
  if (n == 0) return;
  const std::string text = std::to_string(n) + " log lines suppressed (more than the lines a minute allowed)";
  spdlog::details::log_msg summary(like.time, spdlog::source_loc{}, like.logger_name, spdlog::level::warn, text);
  for (auto& sink : targets_) {
    if (sink->should_log(summary.level)) sink->log(summary);
  }
}

void RateLimitedSink::sink_it_(const spdlog::details::log_msg& msg) {
  if (msg.level < spdlog::level::err && !budget_.take()) return;
  report_suppressed(msg);
  for (auto& sink : targets_) {
    if (sink->should_log(msg.level)) sink->log(msg);
  }
}

void RateLimitedSink::flush_() {
  if (budget_.suppressed() > 0) {
    spdlog::details::log_msg like(spdlog::source_loc{}, "", spdlog::level::warn, "");
    report_suppressed(like);
  }
  for (auto& sink : targets_) sink->flush();
}

std::shared_ptr<spdlog::logger> rate_limited(const std::shared_ptr<spdlog::logger>& log, int lines_per_minute) {
  auto sink = std::make_shared<RateLimitedSink>(log->sinks(), lines_per_minute);
  auto limited = std::make_shared<spdlog::logger>(log->name(), sink);
  limited->set_level(log->level());
  limited->flush_on(log->flush_level());
  return limited;
}

}  // namespace gostop::server
