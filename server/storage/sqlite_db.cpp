/*
 * Wraps a SQLite connection, its prepared statements and its write transactions in objects whose
 * destructors release them, and turns engine errors into StorageError. prepare() takes an idle
 * statement out of the cache or compiles one; the caller binds, steps and reads columns, and the
 * destructor gives it back. Statements and transactions point at their SqliteDb, so they must end
 * before it does. The cache has its own mutex, but last_insert_id() and changes() describe the
 * whole connection, so callers must keep other writers out between a write and these calls.
 */
#include "server/storage/sqlite_db.h"

#include <sqlite3.h>

#include "server/storage/storage.h"

namespace gostop::server {

namespace {

// Extended result codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and
// 517 & 0xff gives 5, SQLITE_BUSY.
StorageError::Kind kind_of(int code) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return StorageError::Kind::Busy;
    case SQLITE_FULL:
      return StorageError::Kind::Full;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return StorageError::Kind::Corrupt;
    default:
      return StorageError::Kind::Other;
  }
}

std::string describe(int code, std::string_view context, const char* engine_message) {
  std::string text(context);
  text += ": ";
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      text += "the database is busy (another writer holds it past the time-out)";
      break;
    case SQLITE_FULL:
      text += "the database or its disk is full";
      break;
    default:
      text += engine_message != nullptr ? engine_message : sqlite3_errstr(code);
  }
  return text;
}

}  // namespace

SqliteDb::SqliteDb(const std::string& path, int busy_timeout_ms) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
  const int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    // A failed open usually still yields a handle, which owns the message, so the text is copied
    // before the close. The destructor does not run after a throwing constructor, so the handle
    // must be closed here.
    std::string message = describe(rc, "cannot open " + path, db_ != nullptr ? sqlite3_errmsg(db_) : nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
    throw StorageError(kind_of(rc), message);
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, busy_timeout_ms);
}

SqliteDb::~SqliteDb() {
  for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
  sqlite3_close(db_);
}

void SqliteDb::fail(int code, std::string_view context) const {
  throw StorageError(kind_of(code), describe(code, context, sqlite3_errmsg(db_)));
}

void SqliteDb::exec(std::string_view sql) {
  std::string text(sql);
  char* error = nullptr;
  const int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error);
  if (rc != SQLITE_OK) {
    std::string message = error != nullptr ? error : sqlite3_errstr(rc);
    sqlite3_free(error);
    throw StorageError(kind_of(rc), describe(rc, "statement failed", message.c_str()));
  }
}

SqliteStatement SqliteDb::prepare(std::string_view sql) {
  {
    std::lock_guard lock(cache_mutex_);
    // The cache is keyed by the whole text; a statement in use is not in it, so two at once get two.
    if (auto it = cache_.find(std::string(sql)); it != cache_.end()) {
      sqlite3_stmt* stmt = it->second;
      cache_.erase(it);
      return SqliteStatement(*this, stmt, true);
    }
  }
  sqlite3_stmt* stmt = nullptr;
  // Compiles only the first statement of the text. For "SELECT 1; SELECT 2" the kept text is
  // "SELECT 1;", which differs from sql, so that statement is finalized at its end instead of
  // cached.
  const int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr);
  if (rc != SQLITE_OK) fail(rc, "prepare");
  // Only a statement whose text is the whole of `sql` is found again by it.
  const char* text = sqlite3_sql(stmt);
  const bool cached = text != nullptr && std::string_view(text) == sql;
  return SqliteStatement(*this, stmt, cached);
}

std::int64_t SqliteDb::last_insert_id() const { return sqlite3_last_insert_rowid(db_); }
int SqliteDb::changes() const { return sqlite3_changes(db_); }

void SqliteDb::give_back(sqlite3_stmt* stmt) {
  // Reset ends a read (so a checkpoint is not held up by it) and clears a failure of the last step.
  sqlite3_reset(stmt);
  // A reset keeps the bindings, so without this the next user of the same SQL could run with old
  // values.
  sqlite3_clear_bindings(stmt);
  std::lock_guard lock(cache_mutex_);
  cache_.emplace(sqlite3_sql(stmt), stmt);
}

SqliteStatement::~SqliteStatement() {
  if (stmt_ == nullptr) return;
  if (cached_) {
    db_->give_back(stmt_);
  } else {
    sqlite3_finalize(stmt_);
  }
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : db_(other.db_), stmt_(other.stmt_), cached_(other.cached_) {
  other.stmt_ = nullptr;
}

SqliteStatement& SqliteStatement::bind(int index, std::int64_t value) {
  const int rc = sqlite3_bind_int64(stmt_, index, value);
  if (rc != SQLITE_OK) db_->fail(rc, "bind");
  return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::string_view value) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's view may end before the
  // statement is stepped.
  const int rc = sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  if (rc != SQLITE_OK) db_->fail(rc, "bind");
  return *this;
}

SqliteStatement& SqliteStatement::bind_null(int index) {
  const int rc = sqlite3_bind_null(stmt_, index);
  if (rc != SQLITE_OK) db_->fail(rc, "bind");
  return *this;
}

bool SqliteStatement::step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  db_->fail(rc, "step");
}

// The code returned for a constraint failure is the extended one, so callers compare it with
// SQLITE_DONE and not with SQLITE_CONSTRAINT. Rows on the way are skipped.
int SqliteStatement::run(bool constraint_ok) {
  for (;;) {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) continue;
    if (rc == SQLITE_DONE) return rc;
    if (constraint_ok && (rc & 0xff) == SQLITE_CONSTRAINT) {
      sqlite3_reset(stmt_);
      return rc;
    }
    db_->fail(rc, "step");
  }
}

std::int64_t SqliteStatement::int64(int column) const { return sqlite3_column_int64(stmt_, column); }

// A NULL column gives an empty string; is_null() tells the two apart and should be asked first,
// since reading as text may convert the value. The byte count is taken after the text call, so it
// fits the converted text and keeps embedded zero bytes.
std::string SqliteStatement::text(int column) const {
  const auto* data = sqlite3_column_text(stmt_, column);
  if (data == nullptr) return {};
  return std::string(reinterpret_cast<const char*>(data), static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

bool SqliteStatement::is_null(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

// IMMEDIATE takes the write lock at the start, so a check followed by a write cannot be overtaken
// by another connection. Transactions do not nest: a second BEGIN on the connection fails.
SqliteTransaction::SqliteTransaction(SqliteDb& db) : db_(db) { db_.prepare("BEGIN IMMEDIATE").run(); }

SqliteTransaction::~SqliteTransaction() {
  if (!done_) {
    try {
      db_.prepare("ROLLBACK").run();
    } catch (...) {
      // Nothing to add: the failure that brought us here is already on its way up.
    }
  }
}

void SqliteTransaction::commit() {
  // If COMMIT throws, done_ is still false and the destructor rolls back.
  db_.prepare("COMMIT").run();
  done_ = true;
}

}  // namespace gostop::server
