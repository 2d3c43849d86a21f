/*
 * Reads wallets, ledger rows and alarm consents straight from a SQLite file, so tests can compare
 * them with what the client shows. Each query clears the last error, opens its own read-only
 * connection, prepares and binds one statement, steps it, and closes everything on return. An
 * empty result with no error text means no matching row; with error text, the read failed.
 */
#include "client/tests/server_books.h"

#include <sqlite3.h>

#include <memory>

namespace gostop::client::testing {

namespace {

// How long a read waits for a lock held by another connection before it fails as busy.
constexpr int kBusyTimeoutMs = 2000;

struct CloseDb {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizeStatement {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

Db open_read_only(const std::filesystem::path& path, std::string& error) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  // SQLite can hand back a handle even when opening fails, so it is owned before the check and
  // closed on either path.
  Db db(raw);
  if (rc != SQLITE_OK) {
    error = "cannot open " + path.string() + ": " + (raw ? sqlite3_errmsg(raw) : "out of memory");
    return nullptr;
  }
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
  return db;
}

Statement prepare(sqlite3* db, const char* sql, std::string& error) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
    error = std::string("cannot prepare \"") + sql + "\": " + sqlite3_errmsg(db);
    sqlite3_finalize(raw);
    return nullptr;
  }
  return Statement(raw);
}

std::string text_column(sqlite3_stmt* s, int column) {
  const unsigned char* text = sqlite3_column_text(s, column);
  // A NULL column yields a null pointer, which becomes an empty string.
  return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

std::optional<std::int64_t> ServerBooks::game_money(std::int64_t account) {
  error_.clear();
  Db db = open_read_only(db_, error_);
  if (!db) return std::nullopt;
  // Declared after the connection and so finalized before it; sqlite3_close refuses while
  // statements remain open.
  Statement s = prepare(db.get(), "SELECT game_money FROM wallets WHERE account_id = ?", error_);
  if (!s) return std::nullopt;
  sqlite3_bind_int64(s.get(), 1, account);
  const int rc = sqlite3_step(s.get());
  if (rc == SQLITE_ROW) return sqlite3_column_int64(s.get(), 0);
  // SQLITE_DONE only means the account has no wallet row, so the error stays empty.
  if (rc != SQLITE_DONE) error_ = sqlite3_errmsg(db.get());
  return std::nullopt;
}

std::vector<LedgerRow> ServerBooks::ledger(const std::string& kind) {
  error_.clear();
  std::vector<LedgerRow> rows;
  Db db = open_read_only(db_, error_);
  if (!db) return rows;
  Statement s = prepare(db.get(),
                        "SELECT op_key, kind, account_id, amount, balance_after FROM ledger "
                        "WHERE kind = ? AND currency = 'game_money' ORDER BY id",
                        error_);
  if (!s) return rows;
  sqlite3_bind_text(s.get(), 1, kind.c_str(), -1, SQLITE_TRANSIENT);
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
    rows.push_back({text_column(s.get(), 0), text_column(s.get(), 1), sqlite3_column_int64(s.get(), 2),
                    sqlite3_column_int64(s.get(), 3), sqlite3_column_int64(s.get(), 4)});
  }
  // If stepping fails midway, the rows read so far are still returned, with the error set.
  if (rc != SQLITE_DONE) error_ = sqlite3_errmsg(db.get());
  return rows;
}

std::optional<std::string> ServerBooks::alarm_consent(std::int64_t account) {
  error_.clear();
  Db db = open_read_only(db_, error_);
  if (!db) return std::nullopt;
  Statement s = prepare(db.get(),
                        "SELECT night, all_alarms, event, last_date, notice, etc FROM alarm_consents WHERE account_id = ?",
                        error_);
  if (!s) return std::nullopt;
  sqlite3_bind_int64(s.get(), 1, account);
  const int rc = sqlite3_step(s.get());
  if (rc != SQLITE_ROW) {
    if (rc != SQLITE_DONE) error_ = sqlite3_errmsg(db.get());
    return std::nullopt;
  }
  // The six columns are joined in select order, as in "1 0 1 0 1 1"; a NULL reads as 0.
  std::string flags;
  for (int column = 0; column < 6; ++column) {
    if (column > 0) flags += ' ';
    flags += std::to_string(sqlite3_column_int64(s.get(), column));
  }
  return flags;
}

}  // namespace gostop::client::testing
