// Game settlements that reach the ledger even when the database cannot be written at the moment a game
// ends. Each settlement is appended to the journal beside the database (fsync'd) before the ledger is
// tried; one the database refuses stays pending, in memory and in the journal, and is tried again until
// it is in the ledger. At start-up the journal's pending settlements are pending again. The ledger's
// operation key makes every further try of a settlement already in it a no-op, so each game is paid
// exactly once. When the journal cannot be written either (the same full disk), the settlement is kept
// in memory and still tried until it lands; only a crash before then loses it, and the log says so.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <spdlog/logger.h>

#include "server/game/settlement.h"
#include "server/game/settlement_journal.h"
#include "server/storage/storage.h"

namespace gostop::server {

class SettlementOutbox {
 public:
  // Runs once the settlement is in the ledger, on the thread of the try that put it there.
  using Settled = std::function<void(const GameSettlementResult&)>;

  // `journal` empty: pending settlements are kept in memory only. Reads the journal's pending
  // settlements; throws std::system_error when the journal cannot be opened.
  SettlementOutbox(Storage& storage, const std::filesystem::path& journal, std::shared_ptr<spdlog::logger> log);

  // Blocking. Journals the settlement, then tries the ledger once. The result when the settlement is in
  // the ledger (now or before: AlreadyApplied); nullopt when the database failed: the settlement stays
  // pending and `settled` runs once a later try puts it in.
  std::optional<GameSettlementResult> submit(const GameSettlementRequest& request, Settled settled);
  // Blocking. Tries every pending settlement that no other thread is trying; returns how many remain.
  std::size_t retry();
  std::size_t pending() const;
  bool is_pending(const std::string& key) const;
  // Drops every `settled` callback (their rooms are going); the settlements stay pending.
  void forget_callbacks();

 private:
  struct Entry {
    GameSettlementRequest request;
    Settled settled;
    bool trying = false;
    int failures = 0;
  };
  // One try of the ledger; nullopt when the database failed (`failures` counts the tries before it, so
  // that a long outage logs its first failure and then a line now and then instead of every try).
  std::optional<GameSettlementResult> try_once(const GameSettlementRequest& request, int failures);
  // The settlement is in the ledger: out of the outbox and marked done in the journal (lock held).
  void done(const std::string& key);

  Storage& storage_;
  std::shared_ptr<spdlog::logger> log_;
  mutable std::mutex mutex_;
  std::unique_ptr<SettlementJournal> journal_;
  std::map<std::string, Entry> entries_;
};

}  // namespace gostop::server
