#include "server/storage/sqlite_schema.h"

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "server/accounts/login_key.h"

#include "server/storage/sqlite_db.h"
#include "server/storage/storage.h"

namespace gostop::server {

namespace {

// Version 1: accounts, wallets, the append-only ledger, inventories, refills and notices. Money is
// INTEGER everywhere; balances carry CHECK constraints so no bug can store a negative balance.
constexpr const char* kVersion1 = R"sql(
CREATE TABLE accounts (
  id             INTEGER PRIMARY KEY AUTOINCREMENT,
  login_id       TEXT NOT NULL UNIQUE,
  password_hash  TEXT NOT NULL,
  email          TEXT NOT NULL DEFAULT '',
  phone          TEXT NOT NULL DEFAULT '',
  device_id      TEXT NOT NULL DEFAULT '',
  wallet_address TEXT NOT NULL DEFAULT '',
  adult          INTEGER NOT NULL DEFAULT 0,
  created_at     INTEGER NOT NULL
);
CREATE UNIQUE INDEX accounts_phone ON accounts(phone) WHERE phone <> '';
CREATE UNIQUE INDEX accounts_device ON accounts(device_id) WHERE device_id <> '';

CREATE TABLE wallets (
  account_id   INTEGER PRIMARY KEY REFERENCES accounts(id),
  game_money   INTEGER NOT NULL DEFAULT 0 CHECK (game_money >= 0),
  dia          INTEGER NOT NULL DEFAULT 0 CHECK (dia >= 0),
  points       INTEGER NOT NULL DEFAULT 0 CHECK (points >= 0),
  exchangeable INTEGER NOT NULL DEFAULT 0 CHECK (exchangeable >= 0),
  wins         INTEGER NOT NULL DEFAULT 0 CHECK (wins >= 0),
  losses       INTEGER NOT NULL DEFAULT 0 CHECK (losses >= 0)
);
CREATE INDEX wallets_money ON wallets(game_money DESC, account_id);

CREATE TABLE ledger (
  id            INTEGER PRIMARY KEY AUTOINCREMENT,
  op_key        TEXT NOT NULL,
  kind          TEXT NOT NULL,
  account_id    INTEGER NOT NULL REFERENCES accounts(id),
  currency      TEXT NOT NULL,
  amount        INTEGER NOT NULL,
  balance_after INTEGER NOT NULL,
  created_at    INTEGER NOT NULL,
  UNIQUE (op_key, account_id, currency)
);
CREATE INDEX ledger_account ON ledger(account_id, id);
CREATE TRIGGER ledger_no_update BEFORE UPDATE ON ledger
  BEGIN SELECT RAISE(ABORT, 'the ledger is append-only'); END;
CREATE TRIGGER ledger_no_delete BEFORE DELETE ON ledger
  BEGIN SELECT RAISE(ABORT, 'the ledger is append-only'); END;

CREATE TABLE inventory (
  id         INTEGER PRIMARY KEY AUTOINCREMENT,
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  title      TEXT NOT NULL,
  item_type  INTEGER NOT NULL,
  amount     INTEGER NOT NULL CHECK (amount >= 0),
  expires_at INTEGER NOT NULL,
  paid_at    INTEGER,
  source_key TEXT NOT NULL UNIQUE
);
CREATE INDEX inventory_account ON inventory(account_id, paid_at, id);

CREATE TABLE refills (
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  day        TEXT NOT NULL,
  used       INTEGER NOT NULL CHECK (used >= 0),
  PRIMARY KEY (account_id, day)
);

CREATE TABLE notices (
  id       INTEGER PRIMARY KEY AUTOINCREMENT,
  category INTEGER NOT NULL,
  posted   TEXT NOT NULL,
  title    TEXT NOT NULL,
  body     TEXT NOT NULL,
  lobby    INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE notice_reads (
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  notice_id  INTEGER NOT NULL REFERENCES notices(id),
  PRIMARY KEY (account_id, notice_id)
);
)sql";

// Version 2: the house ledger, the share of every game the house keeps, append-only like the ledger.
constexpr const char* kVersion2 = R"sql(
CREATE TABLE house_ledger (
  id         INTEGER PRIMARY KEY AUTOINCREMENT,
  op_key     TEXT NOT NULL UNIQUE,
  amount     INTEGER NOT NULL CHECK (amount >= 0),
  created_at INTEGER NOT NULL
);
CREATE TRIGGER house_ledger_no_update BEFORE UPDATE ON house_ledger
  BEGIN SELECT RAISE(ABORT, 'the house ledger is append-only'); END;
CREATE TRIGGER house_ledger_no_delete BEFORE DELETE ON house_ledger
  BEGIN SELECT RAISE(ABORT, 'the house ledger is append-only'); END;
)sql";

// Version 3: the shop. Purchases of game items under their operation keys, owned and equipped
// decorations, the piggy bank's period, and store receipts credited once per transaction id.
constexpr const char* kVersion3 = R"sql(
CREATE TABLE shop_purchases (
  op_key     TEXT PRIMARY KEY,
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  kind       INTEGER NOT NULL,
  idx        INTEGER NOT NULL,
  price      INTEGER NOT NULL CHECK (price >= 0),
  created_at INTEGER NOT NULL
);
CREATE TABLE owned_items (
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  kind       INTEGER NOT NULL,
  idx        INTEGER NOT NULL,
  bought_at  INTEGER NOT NULL,
  PRIMARY KEY (account_id, kind, idx)
);
CREATE TABLE equipped_items (
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  kind       INTEGER NOT NULL,
  idx        INTEGER NOT NULL,
  PRIMARY KEY (account_id, kind, idx)
);
CREATE TABLE piggy_banks (
  account_id INTEGER PRIMARY KEY REFERENCES accounts(id),
  until      INTEGER NOT NULL
);
CREATE TABLE store_receipts (
  transaction_id TEXT PRIMARY KEY,
  account_id     INTEGER NOT NULL REFERENCES accounts(id),
  product_id     TEXT NOT NULL,
  amount         INTEGER NOT NULL CHECK (amount >= 0),
  credited_at    INTEGER NOT NULL
);
)sql";
// Version 4: the alarm consents of each account, one row per account, each flag 0 or 1.
constexpr const char* kVersion4 = R"sql(
CREATE TABLE alarm_consents (
  account_id INTEGER PRIMARY KEY REFERENCES accounts(id),
  night      INTEGER NOT NULL CHECK (night IN (0, 1)),
  all_alarms INTEGER NOT NULL CHECK (all_alarms IN (0, 1)),
  event      INTEGER NOT NULL CHECK (event IN (0, 1)),
  last_date  INTEGER NOT NULL CHECK (last_date IN (0, 1)),
  notice     INTEGER NOT NULL CHECK (notice IN (0, 1)),
  etc        INTEGER NOT NULL CHECK (etc IN (0, 1)),
  updated_at INTEGER NOT NULL
);
)sql";

// Version 5: every account id gets its comparison key (server/accounts/login_key.h), unique, so ids
// that differ only by case, width or invisible characters cannot name two accounts. The keys of
// existing accounts are filled in by fill_login_keys before the unique index is made.
constexpr const char* kVersion5 = R"sql(
ALTER TABLE accounts ADD COLUMN login_key TEXT NOT NULL DEFAULT '';
)sql";
constexpr const char* kVersion5Index = R"sql(
CREATE UNIQUE INDEX accounts_login_key ON accounts(login_key);
)sql";

// Fills the key of every account. An id without a key (it holds a character ids may no longer hold)
// or whose key an older account already has gets a key of its own that no id can produce: a control
// character and the account number. Such an account still logs in with its id as it is.
void fill_login_keys(SqliteDb& db) {
  std::vector<std::pair<std::int64_t, std::string>> accounts;
  {
    auto s = db.prepare("SELECT id, login_id FROM accounts ORDER BY id");
    while (s.step()) accounts.emplace_back(s.int64(0), s.text(1));
  }
  std::set<std::string> used;
  for (const auto& [id, login] : accounts) {
    auto key = login_key(login);
    std::string value = key.key;
    if (key.problem != LoginIdProblem::None || !used.insert(value).second) {
      value = "\x01" + std::to_string(id);
    }
    auto update = db.prepare("UPDATE accounts SET login_key = ? WHERE id = ?");
    update.bind(1, value).bind(2, id);
    update.run();
  }
  db.exec(kVersion5Index);
}

// Version 6: the record of every settled game per player (for the statistics and the day's play time)
// and the play limits a player sets on themself.
constexpr const char* kVersion6 = R"sql(
CREATE TABLE game_records (
  id         INTEGER PRIMARY KEY AUTOINCREMENT,
  op_key     TEXT NOT NULL,
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  won        INTEGER NOT NULL CHECK (won IN (0, 1)),
  score      INTEGER NOT NULL,
  money      INTEGER NOT NULL,
  started_at INTEGER NOT NULL,
  ended_at   INTEGER NOT NULL,
  UNIQUE (op_key, account_id)
);
CREATE INDEX game_records_account ON game_records(account_id, ended_at);
CREATE INDEX ledger_account_time ON ledger(account_id, created_at);

CREATE TABLE play_limits (
  account_id     INTEGER PRIMARY KEY REFERENCES accounts(id),
  loss_limit     INTEGER NOT NULL DEFAULT 0 CHECK (loss_limit >= 0),
  loss_next      INTEGER NOT NULL DEFAULT 0 CHECK (loss_next >= 0),
  loss_next_from INTEGER NOT NULL DEFAULT 0,
  time_limit     INTEGER NOT NULL DEFAULT 0 CHECK (time_limit >= 0),
  time_next      INTEGER NOT NULL DEFAULT 0 CHECK (time_next >= 0),
  time_next_from INTEGER NOT NULL DEFAULT 0,
  ban_until      INTEGER NOT NULL DEFAULT 0
);
)sql";



// Version 7: the operator's side and the attendance event. The reason of every operator movement of
// money beside its ledger rows (written in the same transaction), the players' enquiries with the
// operator's answers, and each account's attendance calendar.
constexpr const char* kVersion7 = R"sql(
CREATE TABLE ledger_notes (
  op_key     TEXT PRIMARY KEY,
  note       TEXT NOT NULL,
  created_at INTEGER NOT NULL
);
CREATE TRIGGER ledger_notes_no_update BEFORE UPDATE ON ledger_notes
  BEGIN SELECT RAISE(ABORT, 'the ledger notes are append-only'); END;
CREATE TRIGGER ledger_notes_no_delete BEFORE DELETE ON ledger_notes
  BEGIN SELECT RAISE(ABORT, 'the ledger notes are append-only'); END;

CREATE TABLE enquiries (
  id          INTEGER PRIMARY KEY AUTOINCREMENT,
  account_id  INTEGER NOT NULL REFERENCES accounts(id),
  category    TEXT NOT NULL,
  phone_model TEXT NOT NULL,
  title       TEXT NOT NULL,
  body        TEXT NOT NULL,
  created_at  INTEGER NOT NULL,
  answer      TEXT NOT NULL DEFAULT '',
  answered_at INTEGER
);
CREATE INDEX enquiries_account ON enquiries(account_id, id);
CREATE INDEX enquiries_open ON enquiries(answered_at, id);

CREATE TABLE attendance (
  account_id INTEGER PRIMARY KEY REFERENCES accounts(id),
  marked     INTEGER NOT NULL CHECK (marked BETWEEN 0 AND 28),
  streak     INTEGER NOT NULL CHECK (streak >= 0),
  last_day   TEXT NOT NULL
);
)sql";

struct Step {
  const char* sql;
  void (*fill)(SqliteDb&) = nullptr;  // work SQL alone cannot do, after the statements
};

constexpr std::array<Step, kSchemaVersion> kSteps = {Step{kVersion1}, Step{kVersion2}, Step{kVersion3}, Step{kVersion4},
                                                     Step{kVersion5, fill_login_keys}, Step{kVersion6}, Step{kVersion7}};

int user_version(SqliteDb& db) {
  auto stmt = db.prepare("PRAGMA user_version");
  return stmt.step() ? static_cast<int>(stmt.int64(0)) : 0;
}

}  // namespace

void migrate_schema(SqliteDb& db) {
  int version = user_version(db);
  if (version > kSchemaVersion) {
    throw StorageError(StorageError::Kind::Other,
                       "the database has schema version " + std::to_string(version) +
                           ", newer than this server's " + std::to_string(kSchemaVersion));
  }
  while (version < kSchemaVersion) {
    SqliteTransaction tx(db);
    const Step& step = kSteps[static_cast<std::size_t>(version)];
    db.exec(step.sql);
    if (step.fill != nullptr) step.fill(db);
    ++version;
    // The pragma takes no parameters; the value is our own integer.
    db.exec("PRAGMA user_version = " + std::to_string(version));
    tx.commit();
  }
}

}  // namespace gostop::server
