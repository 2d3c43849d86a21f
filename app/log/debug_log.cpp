#include "app/log/debug_log.h"

#include <algorithm>
#include <stdexcept>

namespace gostop::app {

void DebugLog::open_file(const std::filesystem::path& file) {
  std::FILE* f = std::fopen(file.string().c_str(), "a");
  if (!f) throw std::runtime_error("cannot open the debug log file " + file.string());
  std::lock_guard lock(mutex_);
  file_.reset(f);
}

void DebugLog::keep_in_memory(bool keep) {
  std::lock_guard lock(mutex_);
  keep_ = keep;
}

void DebugLog::line(std::string_view text) {
  std::lock_guard lock(mutex_);
  // Every request and message writes a line; with no file and no memory there is nothing to make.
  if (!file_ && !keep_) return;
  // One entry is one line: a line break inside the text would forge a second entry.
  std::string clean(text);
  std::replace(clean.begin(), clean.end(), '\n', ' ');
  std::replace(clean.begin(), clean.end(), '\r', ' ');
  if (file_) {
    std::fwrite(clean.data(), 1, clean.size(), file_.get());
    std::fputc('\n', file_.get());
    std::fflush(file_.get());
  }
  if (keep_) memory_.push_back(std::move(clean));
}

std::vector<std::string> DebugLog::lines() const {
  std::lock_guard lock(mutex_);
  return memory_;
}

bool DebugLog::contains(std::string_view text) const {
  std::lock_guard lock(mutex_);
  return std::any_of(memory_.begin(), memory_.end(), [&](const std::string& l) { return l == text; });
}

void DebugLog::clear_memory() {
  std::lock_guard lock(mutex_);
  memory_.clear();
}

}  // namespace gostop::app
