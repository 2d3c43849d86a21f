// Reads what a running gostop-server holds in its SQLite file: wallets, ledger rows and consents. Opens
// the file read-only for each question, so the server's own writes go on undisturbed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gostop::client::testing {

struct LedgerRow {
  std::string op_key;
  std::string kind;
  std::int64_t account = 0;
  std::int64_t amount = 0;
  std::int64_t balance_after = 0;
};

class ServerBooks {
 public:
  explicit ServerBooks(std::filesystem::path db) : db_(std::move(db)) {}

  // The game money of an account; nullopt when it has no wallet or the file cannot be read (then
  // `error()` says why).
  std::optional<std::int64_t> game_money(std::int64_t account);
  // The game-money rows of the ledger of one kind ("game", "money_steal", ...), oldest first.
  std::vector<LedgerRow> ledger(const std::string& kind);
  // The alarm consents stored for an account as "night all event last_date notice etc" (each 0 or
  // 1); nullopt when none are stored.
  std::optional<std::string> alarm_consent(std::int64_t account);
  const std::string& error() const { return error_; }

 private:
  std::filesystem::path db_;
  std::string error_;
};

}  // namespace gostop::client::testing
