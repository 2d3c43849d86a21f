/*
 * Carries each settlement from submit through the journal to the ledger, and keeps it in a map by
 * key until a try succeeds. submit makes the first try and returns its result; retry makes the
 * later ones and hands the result to the stored callback. The mutex guards the map and, after
 * construction, the journal calls, but is released during a ledger try and a callback. The trying
 * flag holds an entry for one thread over that gap.
 */
#include "server/game/settlement_outbox.h"

#include <vector>

namespace gostop::server {

SettlementOutbox::SettlementOutbox(Storage& storage, const std::filesystem::path& journal,
                                   std::shared_ptr<spdlog::logger> log)
    : storage_(storage), log_(std::move(log)) {
  if (journal.empty()) return;
  journal_ = std::make_unique<SettlementJournal>(journal);
  const SettlementJournal::Contents contents = journal_->read();
  if (contents.skipped > 0) {
    log_->warn("settlement journal {}: {} lines skipped (torn or unreadable)", journal.string(), contents.skipped);
  }
  // Entries read back have no callback and are not marked as being tried, so the first retry picks
  // them up; a key found twice makes one entry.
  for (const auto& r : contents.pending) entries_[r.key] = Entry{r, nullptr, false};
  if (!entries_.empty()) {
    log_->warn("settlement journal {}: {} settlements pending from an earlier run", journal.string(), entries_.size());
  }
}

namespace {

// A settlement still refused after this many tries is logged again, and then at every multiple.
constexpr int kFailuresBetweenLines = 60;

}  // namespace

std::optional<GameSettlementResult> SettlementOutbox::try_once(const GameSettlementRequest& request, int failures) {
  try {
    return settle_game(storage_, request);
  } catch (const std::exception& ex) {
    if (failures == 0) {
      log_->error("settlement {} not written: {}; it stays pending", request.key, ex.what());
    } else if ((failures + 1) % kFailuresBetweenLines == 0) {
      // failures counts the earlier tries, so tries 60, 120 and so on land here: with 59 failures
      // before it, 59 + 1 divides by 60.
      log_->error("settlement {} still not written after {} tries: {}", request.key, failures + 1, ex.what());
    } else {
      log_->debug("settlement {} not written: {}", request.key, ex.what());
    }
    return std::nullopt;
  }
}

void SettlementOutbox::done(const std::string& key) {
  // The key is used again after the erase, so it must not refer into the entry itself.
  entries_.erase(key);
  if (!journal_) return;
  try {
    if (entries_.empty()) {
      journal_->clear();
    } else {
      journal_->append_done(key);
    }
  } catch (const std::exception& ex) {
    // Harmless: a settlement read back as pending is found in the ledger and not paid again.
    log_->warn("settlement journal: {} not marked done: {}", key, ex.what());
  }
}

std::optional<GameSettlementResult> SettlementOutbox::submit(const GameSettlementRequest& request, Settled settled) {
  {
    std::lock_guard lock(mutex_);
    if (entries_.contains(request.key)) {
      log_->error("settlement {} submitted twice; the second is not taken", request.key);
      return std::nullopt;
    }
    // Marked as being tried before the lock is released, so a retry on another thread leaves it to
    // submit.
    entries_[request.key] = Entry{request, std::move(settled), true};
    if (journal_) {
      try {
        journal_->append_pending(request);
      } catch (const std::exception& ex) {
        log_->error("settlement {} is kept in memory only (a crash now would lose it): {}", request.key, ex.what());
      }
    }
  }
  auto result = try_once(request, 0);
  std::lock_guard lock(mutex_);
  if (result) {
    // The callback is dropped here without running; the caller gets the result as the return
    // value.
    done(request.key);
  } else if (auto it = entries_.find(request.key); it != entries_.end()) {
    it->second.trying = false;
    ++it->second.failures;
  }
  return result;
}

std::size_t SettlementOutbox::retry() {
  // Copies, so that the blocking tries below run without the lock and submit can change the map
  // meanwhile.
  std::vector<std::pair<GameSettlementRequest, int>> due;
  {
    std::lock_guard lock(mutex_);
    for (auto& [key, entry] : entries_) {
      if (entry.trying) continue;
      entry.trying = true;
      due.emplace_back(entry.request, entry.failures);
    }
  }
  for (const auto& [request, failures] : due) {
    auto result = try_once(request, failures);
    Settled settled;
    {
      std::lock_guard lock(mutex_);
      auto it = entries_.find(request.key);
      if (it == entries_.end()) continue;
      if (!result) {
        it->second.trying = false;
        ++it->second.failures;
        continue;
      }
      // Taken out before done erases the entry, then called without the lock, so it may call the
      // outbox again.
      settled = std::move(it->second.settled);
      done(request.key);
    }
    log_->info("settlement {} is in the ledger after a retry ({})", request.key,
               result->outcome == MoveOutcome::AlreadyApplied ? "it was there already" : "applied now");
    if (settled) settled(*result);
  }
  return pending();
}

std::size_t SettlementOutbox::pending() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

bool SettlementOutbox::is_pending(const std::string& key) const {
  std::lock_guard lock(mutex_);
  return entries_.contains(key);
}

void SettlementOutbox::forget_callbacks() {
  std::lock_guard lock(mutex_);
  for (auto& [key, entry] : entries_) entry.settled = nullptr;
}

}  // namespace gostop::server
