/*
 * Charges each line below error to the budget and passes what fits to the target sinks. Held-back
 * lines are only counted, and their number goes out with the next passing line, a later flush or
 * the destructor. base_sink holds its mutex around sink_it_ and flush_, which also protects the
 * budget and the summary time.
 */
#include "server/net/rate_limited_sink.h"

#include <string>

#include <spdlog/logger.h>

namespace gostop::server {

RateLimitedSink::RateLimitedSink(std::vector<spdlog::sink_ptr> targets, int lines_per_minute, std::string name)
    : targets_(std::move(targets)), budget_(lines_per_minute), name_(std::move(name)) {}

RateLimitedSink::~RateLimitedSink() {
  std::lock_guard lock(mutex_);
  if (budget_.suppressed() == 0) return;
  report_suppressed();
  for (auto& sink : targets_) sink->flush();
}

void RateLimitedSink::report_suppressed() {
  const std::size_t n = budget_.take_suppressed();
  if (n == 0) return;
  last_summary_ = LineBudget::Clock::now();
  const std::string text = std::to_string(n) + " log lines suppressed (more than the lines a minute allowed)";
  // log_msg only views the name and the text, so both must live until the loop ends.
  const spdlog::details::log_msg summary(spdlog::source_loc{}, name_, spdlog::level::warn, text);
  for (auto& sink : targets_) {
    if (sink->should_log(summary.level)) sink->log(summary);
  }
}

void RateLimitedSink::sink_it_(const spdlog::details::log_msg& msg) {
  // The level is tested first, so an error line costs no token.
  if (msg.level < spdlog::level::err && !budget_.take()) return;
  report_suppressed();
  for (auto& sink : targets_) {
    if (sink->should_log(msg.level)) sink->log(msg);
  }
}

void RateLimitedSink::flush_() {
  if (budget_.suppressed() > 0 && LineBudget::Clock::now() - last_summary_ >= kSummaryEvery) {
    report_suppressed();
  }
  for (auto& sink : targets_) sink->flush();
}

std::shared_ptr<spdlog::logger> rate_limited(const std::shared_ptr<spdlog::logger>& log, int lines_per_minute) {
  // The list of sinks is copied but the sinks are shared: one added to log later is not picked up.
  auto sink = std::make_shared<RateLimitedSink>(log->sinks(), lines_per_minute, log->name());
  auto limited = std::make_shared<spdlog::logger>(log->name(), sink);
  limited->set_level(log->level());
  limited->flush_on(log->flush_level());
  return limited;
}

}  // namespace gostop::server
