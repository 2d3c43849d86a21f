/*
 * Keeps accounts, wallets, the money ledger, game records, play limits, inventory, refills and
 * notices in SQLite through prepared statements. Writes, and some reads, take mutex_ and use db_;
 * other reads go through read_connection, which picks the reader connection when there is one.
 * Balance changes from sign-up, plain movements, game settlement and inventory pay-out share
 * apply_in_transaction, which relies on its caller for the lock and the open transaction. Such
 * callers commit only after a successful outcome, so balances, ledger rows and the records beside
 * them land together. Operation and source keys make a repeated request harmless.
 */
#include "server/storage/sqlite_storage.h"

#include <algorithm>
#include <tuple>

#include <map>
#include <sqlite3.h>
#include <utility>

#include "server/accounts/login_key.h"
#include "server/storage/sqlite_schema.h"

namespace gostop::server {

// The returned text is both a column name in wallets and the value stored in ledger.currency, so
// changing a string needs a schema change and a rewrite of stored rows. Each view covers a whole
// string literal, which is why column_of may use data() as a null-terminated string.
std::string_view currency_name(Currency currency) {
  switch (currency) {
    case Currency::GameMoney:
      return "game_money";
    case Currency::Dia:
      return "dia";
    case Currency::Points:
      return "points";
    case Currency::Exchangeable:
      return "exchangeable";
  }
  // Reached only by a value outside the four enumerators; the switch has no default, so a compiler
  // can warn when a new currency is not handled.
  return "game_money";
}

namespace {

// Finds the currency by comparing against currency_name, so the two cannot drift apart. A new
// enumerator must be added to this list, or its ledger rows read back as GameMoney, like any
// unknown text.
Currency currency_from(std::string_view name) {
  for (auto c : {Currency::GameMoney, Currency::Dia, Currency::Points, Currency::Exchangeable}) {
    if (currency_name(c) == name) return c;
  }
  return Currency::GameMoney;
}

// The balance column of a currency: its fixed name from currency_name, never anything from input.
const char* column_of(Currency currency) { return currency_name(currency).data(); }

// The indexes follow the column order of kAccountColumns; change both together. The statement must
// already stand on a row.
Account read_account(const SqliteStatement& s) {
  Account a;
  a.id = s.int64(0);
  a.login_id = s.text(1);
  a.password_hash = s.text(2);
  a.email = s.text(3);
  a.phone = s.text(4);
  a.device_id = s.text(5);
  a.wallet_address = s.text(6);
  a.adult = s.int64(7) != 0;
  return a;
}

// Ends with a space so that callers can append their WHERE clause directly.
constexpr const char* kAccountColumns =
    "SELECT id, login_id, password_hash, email, phone, device_id, wallet_address, adult FROM accounts ";

}  // namespace

// The order matters: the settings come first, then the migration, and only then the reader
// connection, which therefore opens on a finished schema.
SqliteStorage::SqliteStorage(const std::string& path, int busy_timeout_ms) : db_(path, busy_timeout_ms) {
  db_.exec("PRAGMA journal_mode = WAL");
  db_.exec("PRAGMA synchronous = FULL");
  db_.exec("PRAGMA foreign_keys = ON");
  migrate_schema(db_);
  // A database in memory is private to its connection: reads then share the writer's.
  const bool in_memory = path.empty() || path == ":memory:" || path.rfind("file::memory:", 0) == 0;
  // An empty path counts as private too, because SQLite opens a temporary database for it that no
  // second connection can reach. The rfind call with position 0 is a prefix test, so
  // "file::memory:?cache=shared" also matches.
  if (!in_memory) {
    reader_ = std::make_unique<SqliteDb>(path, busy_timeout_ms);
    // Makes SQLite refuse changes on this connection, so a write sent here by mistake fails
    // instead of bypassing mutex_.
    reader_->exec("PRAGMA query_only = ON");
  }
}

// The lock travels inside the returned Reading. Callers keep it in a local declared before their
// statement, so the statement is destroyed first and the connection is still held at that moment.
// Without a reader this takes mutex_, which is not recursive, so a method already holding mutex_
// must not call it.
SqliteStorage::Reading SqliteStorage::read_connection() {
  if (!reader_) return Reading{std::unique_lock(mutex_), db_};
  return Reading{std::unique_lock(read_mutex_), *reader_};
}

// The uniqueness checks and the inserts run under one lock and one transaction, so no other thread
// using this object can claim the same id in between. The checks run in a fixed order: if both
// phone and device are in use, the answer is PhoneTaken. Every refusal returns before the first
// insert.
RegisterResult SqliteStorage::create_account(const NewAccount& account) {
  std::lock_guard lock(mutex_);
  SqliteTransaction tx(db_);
  auto taken = [&](const char* sql, std::string_view value) {
    auto s = db_.prepare(sql);
    s.bind(1, value);
    return s.step();
  };
  const auto key = login_key(account.login_id);
  if (key.problem != LoginIdProblem::None) return {RegisterOutcome::LoginRefused, 0};
  // An exact match on the id or a match on its derived key is enough; both are reported as
  // LoginTaken.
  if (taken("SELECT 1 FROM accounts WHERE login_id = ?", account.login_id) ||
      taken("SELECT 1 FROM accounts WHERE login_key = ?", key.key)) {
    return {RegisterOutcome::LoginTaken, 0};
  }
  if (!account.phone.empty() && taken("SELECT 1 FROM accounts WHERE phone = ?", account.phone)) {
    return {RegisterOutcome::PhoneTaken, 0};
  }
  if (!account.device_id.empty() && taken("SELECT 1 FROM accounts WHERE device_id = ?", account.device_id)) {
    return {RegisterOutcome::DeviceTaken, 0};
  }
  auto insert = db_.prepare(
      "INSERT INTO accounts (login_id, login_key, password_hash, email, phone, device_id, created_at) "
      "VALUES (?, ?, ?, ?, ?, ?, ?)");
  insert.bind(1, account.login_id)
      .bind(2, key.key)
      .bind(3, account.password_hash)
      .bind(4, account.email)
      .bind(5, account.phone)
      .bind(6, account.device_id)
      .bind(7, account.now);
  insert.run();
  // Read before the wallet insert, since a later insert on the same connection can replace the
  // last id.
  const std::int64_t id = db_.last_insert_id();
  auto wallet = db_.prepare("INSERT INTO wallets (account_id) VALUES (?)");
  wallet.bind(1, id);
  wallet.run();
  // Start money goes through the ledger rather than straight into the wallet row, so it leaves an
  // entry like other movements. The wallet row must exist by now, or the movement would find no
  // account. For account 7 with 1000, the key is "signup:7" and the amount 1000; zero or less
  // writes no entry.
  if (account.start_money > 0) {
    const Movement start{id, Currency::GameMoney, account.start_money};
    apply_in_transaction("signup:" + std::to_string(id), "signup", std::span(&start, 1), account.now);
  }
  tx.commit();
  return {RegisterOutcome::Created, id};
}

std::optional<Account> SqliteStorage::find_account(std::int64_t account_id) {
  auto reading = read_connection();
  auto s = reading.db.prepare(std::string(kAccountColumns) + "WHERE id = ?");
  s.bind(1, account_id);
  if (!s.step()) return std::nullopt;
  return read_account(s);
}

// Matches the stored id only, not login_key, so an id that merely looks alike finds nothing here
// although login_taken reports it as taken.
std::optional<Account> SqliteStorage::find_account_by_login(std::string_view login_id) {
  auto reading = read_connection();
  auto s = reading.db.prepare(std::string(kAccountColumns) + "WHERE login_id = ?");
  s.bind(1, login_id);
  if (!s.step()) return std::nullopt;
  return read_account(s);
}

bool SqliteStorage::login_taken(std::string_view login_id) {
  const auto key = login_key(login_id);
  std::lock_guard lock(mutex_);
  auto s = db_.prepare("SELECT 1 FROM accounts WHERE login_id = ? OR login_key = ?");
  // When no usable key can be derived, the raw id stands in for it, so the query still has both
  // parameters and an exact match is still found.
  s.bind(1, login_id).bind(2, key.problem == LoginIdProblem::None ? key.key : std::string(login_id));
  return s.step();
}

// An unknown account matches no row, and the caller is not told.
void SqliteStorage::set_adult(std::int64_t account_id, bool adult) {
  std::lock_guard lock(mutex_);
  auto s = db_.prepare("UPDATE accounts SET adult = ? WHERE id = ?");
  s.bind(1, adult ? 1 : 0).bind(2, account_id);
  s.run();
}

// The account is looked up first so that an unknown one is answered with false instead of reaching
// the insert. The insert then creates the single row of the account or overwrites every consent in
// it, so the caller passes the full set, not just the changes.
bool SqliteStorage::set_alarm_consent(std::int64_t account_id, const AlarmConsent& c) {
  std::lock_guard lock(mutex_);
  auto exists = db_.prepare("SELECT 1 FROM accounts WHERE id = ?");
  exists.bind(1, account_id);
  if (!exists.step()) return false;
  auto s = db_.prepare(
      "INSERT INTO alarm_consents (account_id, night, all_alarms, event, last_date, notice, etc, updated_at) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT(account_id) DO UPDATE SET night = excluded.night, "
      "all_alarms = excluded.all_alarms, event = excluded.event, last_date = excluded.last_date, "
      "notice = excluded.notice, etc = excluded.etc, updated_at = excluded.updated_at");
  auto flag = [](bool on) { return on ? 1 : 0; };
  s.bind(1, account_id)
      .bind(2, flag(c.night))
      .bind(3, flag(c.all))
      .bind(4, flag(c.event))
      .bind(5, flag(c.last_date))
      .bind(6, flag(c.notice))
      .bind(7, flag(c.etc))
      .bind(8, c.updated_at);
  s.run();
  return true;
}

std::optional<AlarmConsent> SqliteStorage::alarm_consent(std::int64_t account_id) {
  std::lock_guard lock(mutex_);
  auto s = db_.prepare(
      "SELECT night, all_alarms, event, last_date, notice, etc, updated_at FROM alarm_consents WHERE account_id = ?");
  s.bind(1, account_id);
  if (!s.step()) return std::nullopt;
  AlarmConsent c;
  c.night = s.int64(0) != 0;
  c.all = s.int64(1) != 0;
  c.event = s.int64(2) != 0;
  c.last_date = s.int64(3) != 0;
  c.notice = s.int64(4) != 0;
  c.etc = s.int64(5) != 0;
  c.updated_at = s.int64(6);
  return c;
}

// Wallet is filled by position, so the order of the selected columns must equal the order of its
// fields.
std::optional<Wallet> SqliteStorage::wallet(std::int64_t account_id) {
  auto reading = read_connection();
  auto s = reading.db.prepare(
      "SELECT game_money, dia, points, exchangeable, wins, losses FROM wallets WHERE account_id = ?");
  s.bind(1, account_id);
  if (!s.step()) return std::nullopt;
  return Wallet{s.int64(0), s.int64(1), s.int64(2), s.int64(3), s.int64(4), s.int64(5)};
}

// Takes the lock and the transaction itself, so methods that already hold mutex_ call
// apply_in_transaction instead; calling this one would lock the same mutex twice.
MoveOutcome SqliteStorage::apply_movements(std::string_view op_key, std::string_view kind,
                                           std::span<const Movement> movements, std::int64_t now) {
  std::lock_guard lock(mutex_);
  SqliteTransaction tx(db_);
  const MoveOutcome outcome = apply_in_transaction(op_key, kind, movements, now);
  if (outcome == MoveOutcome::Applied) tx.commit();
  return outcome;
}

// The caller must hold mutex_ and have a transaction open on db_, and must commit when this
// returns Applied. It works in three steps: look for the key, compute all balances in memory, then
// write. Any outcome other than Applied is returned before the first write. An empty set returns
// Applied but leaves no ledger row, so its key is not remembered.
MoveOutcome SqliteStorage::apply_in_transaction(std::string_view op_key, std::string_view kind,
                                                std::span<const Movement> movements, std::int64_t now) {
  {
    // Only the key is compared, so a repeat with different movements, kind or account also counts
    // as already applied.
    auto seen = db_.prepare("SELECT 1 FROM ledger WHERE op_key = ? LIMIT 1");
    seen.bind(1, op_key);
    if (seen.step()) return MoveOutcome::AlreadyApplied;
  }
  // Work out every new balance first, so nothing is written unless every movement is allowed.
  std::map<std::pair<std::int64_t, Currency>, std::int64_t> balances;
  // Checks run on the running balance in the order given, not on the net sum. With a balance of
  // 100, -150 followed by +100 stops at -50 with Insufficient, although the sum would be 50.
  for (const auto& m : movements) {
    auto key = std::make_pair(m.account_id, m.currency);
    if (!balances.contains(key)) {
      // A column name cannot be a bound parameter, so it is concatenated; column_of can only yield
      // one of the fixed names.
      auto s = db_.prepare(std::string("SELECT ") + column_of(m.currency) + " FROM wallets WHERE account_id = ?");
      s.bind(1, m.account_id);
      if (!s.step()) return MoveOutcome::NoAccount;
      balances[key] = s.int64(0);
    }
    std::int64_t next = 0;
    // Signed overflow is undefined behaviour in C++, so the sum is checked while it is computed. A
    // balance at the 64-bit maximum plus 1 returns Overflow and never reaches the test for a
    // negative result.
    if (__builtin_add_overflow(balances[key], m.delta, &next)) return MoveOutcome::Overflow;
    if (next < 0) return MoveOutcome::Insufficient;
    balances[key] = next;
  }
  for (const auto& m : movements) {
    auto update = db_.prepare(std::string("UPDATE wallets SET ") + column_of(m.currency) + " = " +
                              column_of(m.currency) + " + ? WHERE account_id = ?");
    update.bind(1, m.delta).bind(2, m.account_id);
    update.run();
    // Reads the balance back after the update so that balance_after records what the wallet row
    // really holds. A balance of 500 with a delta of -200 gives amount -200 and balance_after 300.
    auto after = db_.prepare(std::string("SELECT ") + column_of(m.currency) + " FROM wallets WHERE account_id = ?");
    after.bind(1, m.account_id);
    after.step();
    auto ledger = db_.prepare(
        "INSERT INTO ledger (op_key, kind, account_id, currency, amount, balance_after, created_at) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)");
    ledger.bind(1, op_key)
        .bind(2, kind)
        .bind(3, m.account_id)
        .bind(4, currency_name(m.currency))
        .bind(5, m.delta)
        .bind(6, after.int64(0))
        .bind(7, now);
    if (ledger.run(true) != SQLITE_DONE) {
      // The same account and currency twice under one key: refuse the whole operation.
      throw StorageError(StorageError::Kind::Other,
                         "operation " + std::string(op_key) + " moves one balance twice");
    }
  }
  return MoveOutcome::Applied;
}

// Adds to the stored counters, so calling it twice counts twice; no key guards it, unlike
// settle_game.
void SqliteStorage::add_results(std::int64_t account_id, std::int64_t wins, std::int64_t losses) {
  std::lock_guard lock(mutex_);
  auto s = db_.prepare("UPDATE wallets SET wins = wins + ?, losses = losses + ? WHERE account_id = ?");
  s.bind(1, wins).bind(2, losses).bind(3, account_id);
  s.run();
}

// The operation key guards the whole settlement: if the movements are not applied, the method
// returns before the house share, the win and loss counters and the game records are touched. A
// repeated call therefore cannot count a win twice.
MoveOutcome SqliteStorage::settle_game(std::string_view op_key, std::string_view kind,
                                       std::span<const Movement> movements, std::int64_t house_share,
                                       std::int64_t winner, std::int64_t loser, std::int64_t now,
                                       const GameFacts& facts) {
  std::lock_guard lock(mutex_);
  SqliteTransaction tx(db_);
  const MoveOutcome outcome = apply_in_transaction(op_key, kind, movements, now);
  if (outcome != MoveOutcome::Applied) return outcome;
  auto house = db_.prepare("INSERT INTO house_ledger (op_key, amount, created_at) VALUES (?, ?, ?)");
  house.bind(1, op_key).bind(2, house_share).bind(3, now);
  house.run();
  for (const auto& [account, wins, losses] : {std::tuple{winner, 1, 0}, std::tuple{loser, 0, 1}}) {
    auto s = db_.prepare("UPDATE wallets SET wins = wins + ?, losses = losses + ? WHERE account_id = ?");
    s.bind(1, std::int64_t{wins}).bind(2, std::int64_t{losses}).bind(3, account);
    s.run();
  }
  for (const bool won : {true, false}) {
    const std::int64_t account = won ? winner : loser;
    std::int64_t money = 0;
    // A player's record holds the net of their own game money movements; other currencies are left
    // out. With +950 for the winner, -1000 for the loser and a house share of 50, the records hold
    // 950 and -1000. A player without such a movement gets 0.
    for (const Movement& m : movements) {
      if (m.account_id == account && m.currency == Currency::GameMoney) money += m.delta;
    }
    auto r = db_.prepare(
        "INSERT INTO game_records (op_key, account_id, won, score, money, started_at, ended_at) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)");
    r.bind(1, op_key).bind(2, account).bind(3, std::int64_t{won ? 1 : 0}).bind(4, facts.score).bind(5, money);
    // The start is capped at the end, because play_seconds subtracts one from the other. A start
    // of 1010 with now at 1000 is stored as 1000 and counts as 0 seconds, not -10.
    r.bind(6, std::min(facts.started_at, now)).bind(7, now);
    r.run();
  }
  tx.commit();
  return outcome;
}

// The first figure counts all games, lost ones included; the other three look at wins only. A CASE
// without ELSE gives NULL for a loss, which MAX and SUM skip, and COALESCE turns "no wins" into 0.
GameStats SqliteStorage::game_stats(std::int64_t account_id, std::int64_t from, std::int64_t to) {
  std::lock_guard lock(mutex_);
  auto s = db_.prepare(
      "SELECT COUNT(*), COALESCE(MAX(CASE WHEN won = 1 THEN score END), 0), "
      "COALESCE(SUM(CASE WHEN won = 1 THEN money END), 0), COALESCE(MAX(CASE WHEN won = 1 THEN money END), 0) "
      "FROM game_records WHERE account_id = ? AND ended_at >= ? AND ended_at < ?");
  s.bind(1, account_id).bind(2, from).bind(3, to);
  if (!s.step()) return {};
  return GameStats{s.int64(0), s.int64(1), s.int64(2), s.int64(3)};
}

// Sums the ledger rather than game_records, filtered by kind, so sign-up money and inventory
// pay-outs stay out. The two kind strings must match what callers pass as `kind` when they move
// the money.
std::int64_t SqliteStorage::game_money_net(std::int64_t account_id, std::int64_t from, std::int64_t to) {
  std::lock_guard lock(mutex_);
  auto s = db_.prepare(
      "SELECT COALESCE(SUM(amount), 0) FROM ledger WHERE account_id = ? AND currency = ? "
      "AND kind IN ('game', 'money_steal') AND created_at >= ? AND created_at < ?");
  s.bind(1, account_id).bind(2, currency_name(Currency::GameMoney)).bind(3, from).bind(4, to);
  return s.step() ? s.int64(0) : 0;
}

// MAX with two arguments is SQLite's per-row maximum, not the aggregate. With `from` at 1000, a
// game from 900 to 1100 counts 100 seconds. A game ending exactly at `to` belongs to the next
// period, so adjoining periods never count it twice.
std::int64_t SqliteStorage::play_seconds(std::int64_t account_id, std::int64_t from, std::int64_t to) {
  std::lock_guard lock(mutex_);
  auto s = db_.prepare(
      "SELECT COALESCE(SUM(ended_at - MAX(started_at, ?)), 0) FROM game_records "
      "WHERE account_id = ? AND ended_at >= ? AND ended_at < ?");
  s.bind(1, from).bind(2, account_id).bind(3, from).bind(4, to);
  return s.step() ? s.int64(0) : 0;
}

PlayLimitRecord SqliteStorage::play_limits(std::int64_t account_id) {
  std::lock_guard lock(mutex_);
  auto s = db_.prepare(
      "SELECT loss_limit, loss_next, loss_next_from, time_limit, time_next, time_next_from, ban_until "
      "FROM play_limits WHERE account_id = ?");
  s.bind(1, account_id);
  if (!s.step()) return {};
  return PlayLimitRecord{s.int64(0), s.int64(1), s.int64(2), s.int64(3), s.int64(4), s.int64(5), s.int64(6)};
}

// Overwrites every column of the account's row, so pass a complete record, usually one read
// through play_limits and then changed.
void SqliteStorage::save_play_limits(std::int64_t account_id, const PlayLimitRecord& l) {
  std::lock_guard lock(mutex_);
  auto s = db_.prepare(
      "INSERT INTO play_limits (account_id, loss_limit, loss_next, loss_next_from, time_limit, time_next, "
      "time_next_from, ban_until) VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT(account_id) DO UPDATE SET "
      "loss_limit = excluded.loss_limit, loss_next = excluded.loss_next, loss_next_from = excluded.loss_next_from, "
      "time_limit = excluded.time_limit, time_next = excluded.time_next, time_next_from = excluded.time_next_from, "
      "ban_until = excluded.ban_until");
  s.bind(1, account_id).bind(2, l.loss_limit).bind(3, l.loss_next).bind(4, l.loss_next_from);
  s.bind(5, l.time_limit).bind(6, l.time_next).bind(7, l.time_next_from).bind(8, l.ban_until);
  s.run();
}

// SUM over no rows is NULL, hence the COALESCE to 0 for an empty house ledger.
std::int64_t SqliteStorage::house_total() {
  auto reading = read_connection();
  auto s = reading.db.prepare("SELECT COALESCE(SUM(amount), 0) FROM house_ledger");
  return s.step() ? s.int64(0) : 0;
}

// The account id as second sort key keeps the order of equal balances stable between calls. SQLite
// treats a negative LIMIT as no limit.
std::vector<std::int64_t> SqliteStorage::top_by_money(std::int64_t min_money, int limit) {
  auto reading = read_connection();
  auto s = reading.db.prepare(
      "SELECT account_id FROM wallets WHERE game_money >= ? ORDER BY game_money DESC, account_id LIMIT ?");
  s.bind(1, min_money).bind(2, static_cast<std::int64_t>(limit));
  std::vector<std::int64_t> ids;
  while (s.step()) ids.push_back(s.int64(0));
  return ids;
}

// The left join keeps entries that have no note, giving them an empty one. Notes hang on the
// operation key, so all of the account's entries under one key show the same note.
std::vector<LedgerEntry> SqliteStorage::ledger(std::int64_t account_id) {
  auto reading = read_connection();
  auto s = reading.db.prepare(
      "SELECT l.id, l.op_key, l.kind, l.account_id, l.currency, l.amount, l.balance_after, l.created_at, "
      "COALESCE(n.note, '') FROM ledger l LEFT JOIN ledger_notes n ON n.op_key = l.op_key "
      "WHERE l.account_id = ? ORDER BY l.id");
  s.bind(1, account_id);
  std::vector<LedgerEntry> out;
  while (s.step()) {
    out.push_back(LedgerEntry{s.int64(0), s.text(1), s.text(2), s.int64(3), currency_from(s.text(4)), s.int64(5),
                              s.int64(6), s.int64(7), s.text(8)});
  }
  return out;
}

// An entry whose expiry equals `now` is already gone. pay_out applies the same conditions again,
// because a listed entry may be paid or expire before the player claims it.
std::vector<InventoryEntry> SqliteStorage::inventory(std::int64_t account_id, std::int64_t now) {
  auto reading = read_connection();
  auto s = reading.db.prepare(
      "SELECT id, account_id, title, item_type, amount, expires_at FROM inventory "
      "WHERE account_id = ? AND paid_at IS NULL AND expires_at > ? ORDER BY id");
  s.bind(1, account_id).bind(2, now);
  std::vector<InventoryEntry> out;
  while (s.step()) {
    out.push_back(InventoryEntry{s.int64(0), s.int64(1), s.text(2), static_cast<int>(s.int64(3)), s.int64(4),
                                 s.int64(5)});
  }
  return out;
}

// The caller holds mutex_ and an open transaction. When the source key exists, the stored entry is
// returned as it is, even if the new title, amount or expiry differ.
std::int64_t SqliteStorage::insert_inventory(const NewInventoryEntry& entry) {
  auto existing = db_.prepare("SELECT id FROM inventory WHERE source_key = ?");
  existing.bind(1, entry.source_key);
  if (existing.step()) return existing.int64(0);
  auto s = db_.prepare(
      "INSERT INTO inventory (account_id, title, item_type, amount, expires_at, source_key) VALUES (?, ?, ?, ?, ?, ?)");
  s.bind(1, entry.account_id)
      .bind(2, entry.title)
      .bind(3, static_cast<std::int64_t>(entry.item_type))
      .bind(4, entry.amount)
      .bind(5, entry.expires_at)
      .bind(6, entry.source_key);
  s.run();
  return db_.last_insert_id();
}

std::int64_t SqliteStorage::add_inventory_entry(const NewInventoryEntry& entry) {
  std::lock_guard lock(mutex_);
  SqliteTransaction tx(db_);
  const std::int64_t id = insert_inventory(entry);
  tx.commit();
  return id;
}

// Everything from the checks to the closing mark is one transaction, so an entry cannot be paid
// and stay open, or be closed without payment.
PayOutOutcome SqliteStorage::pay_out(std::int64_t account_id, std::int64_t entry_id, std::int64_t now) {
  std::lock_guard lock(mutex_);
  SqliteTransaction tx(db_);
  {
    // Checked first so that a missing wallet is told apart from a missing entry.
    auto account = db_.prepare("SELECT 1 FROM wallets WHERE account_id = ?");
    account.bind(1, account_id);
    if (!account.step()) return PayOutOutcome::NoAccount;
  }
  auto s = db_.prepare(
      "SELECT item_type, amount FROM inventory WHERE id = ? AND account_id = ? AND paid_at IS NULL AND expires_at > ?");
  s.bind(1, entry_id).bind(2, account_id).bind(3, now);
  if (!s.step()) return PayOutOutcome::NoSuchEntry;
  const int item_type = static_cast<int>(s.int64(0));
  const std::int64_t amount = s.int64(1);
  Currency currency = Currency::GameMoney;
  if (item_type == kItemGameMoney) {
    currency = Currency::GameMoney;
  } else if (item_type == kItemPoints) {
    currency = Currency::Points;
  } else {
    // Returns before any write, so an entry of an unknown type stays open.
    return PayOutOutcome::UnknownKind;
  }
  const Movement m{account_id, currency, amount};
  // The key comes from the entry id, so the ledger itself refuses a second payment of the same
  // entry, independently of paid_at. That case is reported as NoSuchEntry, like any entry already
  // paid.
  const MoveOutcome moved = apply_in_transaction("payout:" + std::to_string(entry_id), "inventory",
                                                 std::span(&m, 1), now);
  if (moved == MoveOutcome::AlreadyApplied) return PayOutOutcome::NoSuchEntry;
  if (moved == MoveOutcome::Overflow) return PayOutOutcome::Overflow;
  if (moved != MoveOutcome::Applied) return PayOutOutcome::NoAccount;
  auto close = db_.prepare("UPDATE inventory SET paid_at = ? WHERE id = ?");
  close.bind(1, now).bind(2, entry_id);
  close.run();
  tx.commit();
  return PayOutOutcome::Paid;
}

int SqliteStorage::refills_used(std::int64_t account_id, std::string_view day) {
  auto reading = read_connection();
  auto s = reading.db.prepare("SELECT used FROM refills WHERE account_id = ? AND day = ?");
  s.bind(1, account_id).bind(2, day);
  return s.step() ? static_cast<int>(s.int64(0)) : 0;
}

// The count and the inventory entry are committed together, so a refill is never used up without
// its entry or filed without being counted. Reading the count and raising it under one lock keeps
// two simultaneous requests from both taking the last one.
RefillGrant SqliteStorage::grant_refill(std::int64_t account_id, std::string_view day, int per_day,
                                        const NewInventoryEntry& entry) {
  std::lock_guard lock(mutex_);
  SqliteTransaction tx(db_);
  {
    auto account = db_.prepare("SELECT 1 FROM accounts WHERE id = ?");
    account.bind(1, account_id);
    if (!account.step()) return {RefillOutcome::NoAccount, 0};
  }
  int used = 0;
  {
    auto s = db_.prepare("SELECT used FROM refills WHERE account_id = ? AND day = ?");
    s.bind(1, account_id).bind(2, day);
    if (s.step()) used = static_cast<int>(s.int64(0));
  }
  // A `per_day` of zero or less grants nothing, since `used` starts at 0.
  if (used >= per_day) return {RefillOutcome::NoneLeft, 0};
  auto count = db_.prepare(
      "INSERT INTO refills (account_id, day, used) VALUES (?, ?, 1) "
      "ON CONFLICT (account_id, day) DO UPDATE SET used = used + 1");
  count.bind(1, account_id).bind(2, day);
  count.run();
  // Works on a copy because the account and source key are set here, whatever the caller put in
  // them.
  NewInventoryEntry keyed = entry;
  keyed.account_id = account_id;
  // `used` was read before the count went up, so the number is used + 1. For account 7 with one
  // refill already used on a day D, the key is "refill:7:D:2". Each grant of a day thus gets its
  // own key and insert_inventory files a new entry.
  keyed.source_key = "refill:" + std::to_string(account_id) + ":" + std::string(day) + ":" + std::to_string(used + 1);
  const std::int64_t id = insert_inventory(keyed);
  tx.commit();
  return {RefillOutcome::Granted, id};
}

// The account condition sits in the join, not in WHERE; otherwise unread notices would drop out of
// the list. A list_type of 0 makes the first half of the filter true for every row. Sorting
// `posted` as text is sorting by time, because its format runs from year to minute. The body is
// not loaded and stays empty.
std::vector<Notice> SqliteStorage::notices(std::int64_t account_id, int list_type) {
  auto reading = read_connection();
  auto s = reading.db.prepare(
      "SELECT n.id, n.category, n.posted, n.title, n.lobby, r.notice_id IS NOT NULL FROM notices n "
      "LEFT JOIN notice_reads r ON r.notice_id = n.id AND r.account_id = ? "
      "WHERE ? = 0 OR n.category = ? ORDER BY n.posted DESC, n.id DESC");
  s.bind(1, account_id).bind(2, static_cast<std::int64_t>(list_type)).bind(3, static_cast<std::int64_t>(list_type));
  std::vector<Notice> out;
  while (s.step()) {
    Notice n;
    n.id = s.int64(0);
    n.category = static_cast<int>(s.int64(1));
    n.posted = s.text(2);
    n.title = s.text(3);
    n.lobby = s.int64(4) != 0;
    n.read = s.int64(5) != 0;
    out.push_back(std::move(n));
  }
  return out;
}

// Reading also writes the read mark, so this uses the writer connection. The returned notice says
// read even on the first call.
std::optional<Notice> SqliteStorage::read_notice(std::int64_t account_id, std::int64_t notice_id) {
  std::lock_guard lock(mutex_);
  auto s = db_.prepare("SELECT id, category, posted, title, body, lobby FROM notices WHERE id = ?");
  s.bind(1, notice_id);
  if (!s.step()) return std::nullopt;
  Notice n{s.int64(0), static_cast<int>(s.int64(1)), s.text(2), s.text(3), s.text(4), s.int64(5) != 0, true};
  // The EXISTS condition skips the mark for an unknown account, which still receives the notice.
  // Reading the same notice again leaves the existing mark alone.
  auto mark = db_.prepare(
      "INSERT INTO notice_reads (account_id, notice_id) SELECT ?, ? WHERE EXISTS (SELECT 1 FROM accounts WHERE id = ?) "
      "ON CONFLICT DO NOTHING");
  mark.bind(1, account_id).bind(2, notice_id).bind(3, account_id);
  mark.run();
  return n;
}

// If several notices are flagged for the lobby, the latest wins, with the higher id deciding
// between equal times. No account is asking, so `read` is false.
std::optional<Notice> SqliteStorage::lobby_notice() {
  auto reading = read_connection();
  auto s = reading.db.prepare(
      "SELECT id, category, posted, title, body, lobby FROM notices WHERE lobby <> 0 ORDER BY posted DESC, id DESC "
      "LIMIT 1");
  if (!s.step()) return std::nullopt;
  return Notice{s.int64(0), static_cast<int>(s.int64(1)), s.text(2), s.text(3), s.text(4), true, false};
}

// The id and read fields of the argument are ignored. The new id is fetched under the same lock,
// before another thread's insert on this connection can replace it.
std::int64_t SqliteStorage::add_notice(const Notice& notice) {
  std::lock_guard lock(mutex_);
  auto s = db_.prepare("INSERT INTO notices (category, posted, title, body, lobby) VALUES (?, ?, ?, ?, ?)");
  s.bind(1, static_cast<std::int64_t>(notice.category))
      .bind(2, notice.posted)
      .bind(3, notice.title)
      .bind(4, notice.body)
      .bind(5, notice.lobby ? 1 : 0);
  s.run();
  return db_.last_insert_id();
}

std::int64_t SqliteStorage::notice_count() {
  auto reading = read_connection();
  auto s = reading.db.prepare("SELECT COUNT(*) FROM notices");
  return s.step() ? s.int64(0) : 0;
}

}  // namespace gostop::server
