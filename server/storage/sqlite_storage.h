// The SQLite implementation of Storage: one connection in WAL mode with synchronous FULL (every
// committed money write is on disk before the call returns), foreign keys on, a busy time-out, and a
// mutex so the worker threads take turns on the connection. Reads that stand alone (no write depends
// on them in the same transaction) go to a second, read-only connection with a mutex of its own, so
// they do not wait behind a write; WAL lets it read the last commit while the writer works.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "server/storage/sqlite_db.h"
#include "server/storage/storage.h"

namespace gostop::server {

class SqliteStorage final : public Storage {
 public:
  // Opens (creating when missing) and migrates the database at `path`.
  explicit SqliteStorage(const std::string& path, int busy_timeout_ms = 5000);

  RegisterResult create_account(const NewAccount& account) override;
  std::optional<Account> find_account(std::int64_t account_id) override;
  std::optional<Account> find_account_by_login(std::string_view login_id) override;
  bool login_taken(std::string_view login_id) override;
  void set_adult(std::int64_t account_id, bool adult) override;
  bool set_alarm_consent(std::int64_t account_id, const AlarmConsent& consent) override;
  std::optional<AlarmConsent> alarm_consent(std::int64_t account_id) override;

  std::optional<Wallet> wallet(std::int64_t account_id) override;
  MoveOutcome apply_movements(std::string_view op_key, std::string_view kind,
                              std::span<const Movement> movements, std::int64_t now) override;
  void add_results(std::int64_t account_id, std::int64_t wins, std::int64_t losses) override;
  MoveOutcome settle_game(std::string_view op_key, std::string_view kind, std::span<const Movement> movements,
                          std::int64_t house_share, std::int64_t winner, std::int64_t loser,
                          std::int64_t now, const GameFacts& facts) override;
  std::int64_t house_total() override;
  std::vector<std::int64_t> top_by_money(std::int64_t min_money, int limit) override;
  std::vector<LedgerEntry> ledger(std::int64_t account_id) override;

  GameStats game_stats(std::int64_t account_id, std::int64_t from, std::int64_t to) override;
  std::int64_t game_money_net(std::int64_t account_id, std::int64_t from, std::int64_t to) override;
  std::int64_t play_seconds(std::int64_t account_id, std::int64_t from, std::int64_t to) override;
  PlayLimitRecord play_limits(std::int64_t account_id) override;
  void save_play_limits(std::int64_t account_id, const PlayLimitRecord& limits) override;

  std::vector<InventoryEntry> inventory(std::int64_t account_id, std::int64_t now) override;
  std::int64_t add_inventory_entry(const NewInventoryEntry& entry) override;
  PayOutOutcome pay_out(std::int64_t account_id, std::int64_t entry_id, std::int64_t now) override;

  int refills_used(std::int64_t account_id, std::string_view day) override;
  RefillGrant grant_refill(std::int64_t account_id, std::string_view day, int per_day,
                           const NewInventoryEntry& entry) override;

  PurchaseResult buy_item(const Purchase& purchase) override;
  CreditResult credit_store_receipt(const StoreCredit& credit) override;
  std::int64_t piggy_bank_until(std::int64_t account_id) override;
  std::vector<OwnedDecoration> owned_decorations(std::int64_t account_id) override;
  std::vector<OwnedDecoration> equipped_decorations(std::int64_t account_id) override;
  EquipOutcome equip(std::int64_t account_id, int kind, std::int32_t idx, bool on, const EquipRule& rule) override;

  std::vector<Notice> notices(std::int64_t account_id, int list_type) override;
  std::optional<Notice> read_notice(std::int64_t account_id, std::int64_t notice_id) override;
  std::optional<Notice> lobby_notice() override;
  std::int64_t add_notice(const Notice& notice) override;
  std::int64_t notice_count() override;
  bool withdraw_notice(std::int64_t notice_id) override;

  MoveOutcome apply_noted_movements(std::string_view op_key, std::string_view kind, std::string_view note,
                                    std::span<const Movement> movements, std::int64_t now) override;

  std::int64_t add_enquiry(const Enquiry& enquiry) override;
  std::vector<Enquiry> enquiries_of(std::int64_t account_id) override;
  std::vector<Enquiry> all_enquiries(bool open_only) override;
  AnswerOutcome answer_enquiry(std::int64_t enquiry_id, std::string_view answer, std::int64_t now) override;

  AttendanceState attendance(std::int64_t account_id) override;
  CheckInResult check_in(std::int64_t account_id, std::string_view day, std::string_view yesterday,
                         std::span<const std::int64_t> rewards, std::int64_t now) override;

 private:
  // The body of apply_movements, inside an open transaction.
  MoveOutcome apply_in_transaction(std::string_view op_key, std::string_view kind,
                                   std::span<const Movement> movements, std::int64_t now);
  std::int64_t insert_inventory(const NewInventoryEntry& entry);
  std::int64_t game_money_of(std::int64_t account_id);

  // The connection for a standalone read, held for the reading's life.
  struct Reading {
    std::unique_lock<std::mutex> lock;
    SqliteDb& db;
  };
  Reading read_connection();

  std::mutex mutex_;
  SqliteDb db_;
  std::mutex read_mutex_;
  std::unique_ptr<SqliteDb> reader_;  // null for a database in memory
};

}  // namespace gostop::server
