// A thin RAII layer over the SQLite C interface: one connection and its prepared statements. Values
// are always bound as parameters; SQL text never contains outside input. Engine failures become
// StorageError with the engine's message. A statement is compiled once per connection: when a
// SqliteStatement ends, its statement is reset, its bindings cleared, and it waits in the connection's
// cache for the next prepare() of the same SQL text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <mutex>

struct sqlite3;
struct sqlite3_stmt;

namespace gostop::server {

class SqliteStatement;

// One open database connection.
class SqliteDb {
 public:
  explicit SqliteDb(const std::string& path, int busy_timeout_ms = 5000);
  ~SqliteDb();
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;

  // Runs statements without parameters (schema, pragmas, transactions).
  void exec(std::string_view sql);
  SqliteStatement prepare(std::string_view sql);
  std::int64_t last_insert_id() const;
  int changes() const;

  // Raises the StorageError for the last failure of this connection.
  [[noreturn]] void fail(int code, std::string_view context) const;

  sqlite3* handle() const { return db_; }

 private:
  friend class SqliteStatement;
  // Takes back a statement that has ended: reset and kept for its SQL text.
  void give_back(sqlite3_stmt* stmt);

  sqlite3* db_ = nullptr;
  std::mutex cache_mutex_;
  std::unordered_multimap<std::string, sqlite3_stmt*> cache_;  // statements not in use, by SQL text
};

// A prepared statement; bind by 1-based index, step, read columns by 0-based index.
class SqliteStatement {
 public:
  // A cached statement goes back to the connection's cache when it ends; any other is finalized.
  SqliteStatement(SqliteDb& db, sqlite3_stmt* stmt, bool cached) : db_(&db), stmt_(stmt), cached_(cached) {}
  ~SqliteStatement();
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&&) = delete;
  SqliteStatement(const SqliteStatement&) = delete;

  SqliteStatement& bind(int index, std::int64_t value);
  SqliteStatement& bind(int index, std::string_view value);
  SqliteStatement& bind_null(int index);

  // Steps once: true while a row is available.
  bool step();
  // Steps to the end; returns the result code of the last step (SQLITE_DONE or a constraint code
  // when `constraint_ok` is set, any other failure throws).
  int run(bool constraint_ok = false);

  std::int64_t int64(int column) const;
  std::string text(int column) const;
  bool is_null(int column) const;

 private:
  SqliteDb* db_;
  sqlite3_stmt* stmt_;
  bool cached_;
};

// BEGIN IMMEDIATE ... COMMIT; rolls back when destroyed without commit().
class SqliteTransaction {
 public:
  explicit SqliteTransaction(SqliteDb& db);
  ~SqliteTransaction();
  SqliteTransaction(const SqliteTransaction&) = delete;
  SqliteTransaction& operator=(const SqliteTransaction&) = delete;
  void commit();

 private:
  SqliteDb& db_;
  bool done_ = false;
};

}  // namespace gostop::server
