// The shop's part of SqliteStorage: purchases of game items, store receipts, the piggy bank's period
// and the owned and equipped decorations.
#include <algorithm>

#include <sqlite3.h>

#include "server/storage/sqlite_storage.h"

namespace gostop::server {

// Takes no lock, as its callers here already hold mutex_. Inside a transaction it sees that
// transaction's own uncommitted changes. A missing wallet reads as 0.
std::int64_t SqliteStorage::game_money_of(std::int64_t account_id) {
  auto s = db_.prepare("SELECT game_money FROM wallets WHERE account_id = ?");
  s.bind(1, account_id);
  return s.step() ? s.int64(0) : 0;
}

// Checks, charge, purchase record and goods form one transaction: each return before the commit
// rolls back, so a player is not charged without receiving the item.
PurchaseResult SqliteStorage::buy_item(const Purchase& p) {
  std::lock_guard lock(mutex_);
  SqliteTransaction tx(db_);
  {
    auto wallet = db_.prepare("SELECT 1 FROM wallets WHERE account_id = ?");
    wallet.bind(1, p.account_id);
    if (!wallet.step()) return {PurchaseOutcome::NoAccount, 0};
  }
  {
    // Looked up before ownership, so a retry of a finished purchase reports AlreadyBought and not
    // AlreadyOwned. The key must come with the same account, kind and idx: if key K bought idx 3,
    // K with idx 4 gives KeyReused.
    auto seen = db_.prepare("SELECT account_id, kind, idx FROM shop_purchases WHERE op_key = ?");
    seen.bind(1, p.op_key);
    if (seen.step()) {
      const bool same = seen.int64(0) == p.account_id && seen.int64(1) == p.kind && seen.int64(2) == p.idx;
      return {same ? PurchaseOutcome::AlreadyBought : PurchaseOutcome::KeyReused, game_money_of(p.account_id)};
    }
  }
  // A positive bank_days marks a piggy bank purchase, which may be repeated to extend the period,
  // so the ownership check covers only the other items.
  if (p.bank_days <= 0) {
    auto owned = db_.prepare("SELECT 1 FROM owned_items WHERE account_id = ? AND kind = ? AND idx = ?");
    owned.bind(1, p.account_id).bind(2, std::int64_t{p.kind}).bind(3, std::int64_t{p.idx});
    if (owned.step()) return {PurchaseOutcome::AlreadyOwned, game_money_of(p.account_id)};
  }
  // The minus sign makes the movement a debit. A negative price would fail the CHECK on
  // shop_purchases below, which throws and undoes the movement.
  const Movement charge{p.account_id, Currency::GameMoney, -p.price};
  switch (apply_in_transaction(p.op_key, "purchase", std::span(&charge, 1), p.now)) {
    case MoveOutcome::Applied:
      break;
    case MoveOutcome::Insufficient:
    case MoveOutcome::Overflow:
      return {PurchaseOutcome::Insufficient, game_money_of(p.account_id)};
    case MoveOutcome::NoAccount:
      return {PurchaseOutcome::NoAccount, 0};
    case MoveOutcome::AlreadyApplied:
      // The ledger holds this key under another kind of operation: never charge it twice.
      return {PurchaseOutcome::KeyReused, game_money_of(p.account_id)};
  }
  auto record = db_.prepare(
      "INSERT INTO shop_purchases (op_key, account_id, kind, idx, price, created_at) VALUES (?, ?, ?, ?, ?, ?)");
  record.bind(1, p.op_key)
      .bind(2, p.account_id)
      .bind(3, std::int64_t{p.kind})
      .bind(4, std::int64_t{p.idx})
      .bind(5, p.price)
      .bind(6, p.now);
  record.run();
  if (p.bank_days > 0) {
    std::int64_t until = 0;
    {
      auto s = db_.prepare("SELECT until FROM piggy_banks WHERE account_id = ?");
      s.bind(1, p.account_id);
      if (s.step()) until = s.int64(0);
    }
    // Extends from the later of the current end and now, so remaining time is kept and a lapsed
    // period starts afresh. With 7 days (604800 s) and now at 900000, an end of 1000000 becomes
    // 1604800, while an end of 500000 becomes 1504800.
    const std::int64_t next = std::max(until, p.now) + static_cast<std::int64_t>(p.bank_days) * 86400;
    auto s = db_.prepare(
        "INSERT INTO piggy_banks (account_id, until) VALUES (?, ?) "
        "ON CONFLICT (account_id) DO UPDATE SET until = excluded.until");
    s.bind(1, p.account_id).bind(2, next);
    s.run();
  } else {
    auto s = db_.prepare("INSERT INTO owned_items (account_id, kind, idx, bought_at) VALUES (?, ?, ?, ?)");
    s.bind(1, p.account_id).bind(2, std::int64_t{p.kind}).bind(3, std::int64_t{p.idx}).bind(4, p.now);
    s.run();
  }
  // Read after the charge, so the result carries the new balance.
  const std::int64_t money = game_money_of(p.account_id);
  tx.commit();
  return {PurchaseOutcome::Bought, money};
}

// The receipt row and the money are committed together. If the credit is refused, the rollback
// also removes the receipt row, so the same transaction id can be tried again later.
CreditResult SqliteStorage::credit_store_receipt(const StoreCredit& c) {
  std::lock_guard lock(mutex_);
  SqliteTransaction tx(db_);
  auto insert = db_.prepare(
      "INSERT INTO store_receipts (transaction_id, account_id, product_id, amount, credited_at) "
      "VALUES (?, ?, ?, ?, ?)");
  {
    // Checked before the insert because run(true) does not tell which constraint failed, and a
    // missing account should not be reported as AlreadyCredited.
    auto wallet = db_.prepare("SELECT 1 FROM wallets WHERE account_id = ?");
    wallet.bind(1, c.account_id);
    if (!wallet.step()) return {CreditOutcome::NoAccount, 0};
  }
  insert.bind(1, c.transaction_id).bind(2, c.account_id).bind(3, c.product_id).bind(4, c.amount).bind(5, c.now);
  // transaction_id is the primary key, so a repeated receipt fails the insert with a constraint
  // code instead of throwing, and no second credit is made.
  if (insert.run(true) != SQLITE_DONE) return {CreditOutcome::AlreadyCredited, game_money_of(c.account_id)};
  const Movement credit{c.account_id, Currency::GameMoney, c.amount};
  // The prefix keeps store credits apart from purchases, whose keys enter the ledger unchanged:
  // receipt T9 is booked as "store:T9".
  switch (apply_in_transaction("store:" + c.transaction_id, "store", std::span(&credit, 1), c.now)) {
    case MoveOutcome::Applied:
      break;
    case MoveOutcome::AlreadyApplied:
      return {CreditOutcome::AlreadyCredited, game_money_of(c.account_id)};
    case MoveOutcome::NoAccount:
      return {CreditOutcome::NoAccount, 0};
    case MoveOutcome::Insufficient:
    case MoveOutcome::Overflow:
      return {CreditOutcome::Overflow, game_money_of(c.account_id)};
  }
  const std::int64_t money = game_money_of(c.account_id);
  tx.commit();
  return {CreditOutcome::Credited, money};
}

// Returns the stored end even when it has passed, and 0 for an account that never had a period;
// the caller compares it with the current time.
std::int64_t SqliteStorage::piggy_bank_until(std::int64_t account_id) {
  std::lock_guard lock(mutex_);
  auto s = db_.prepare("SELECT until FROM piggy_banks WHERE account_id = ?");
  s.bind(1, account_id);
  return s.step() ? s.int64(0) : 0;
}

// The left join keeps owned items that are not equipped and flags them false. Items equipped under
// always_owned without an owned_items row are missing here but appear in equipped_decorations.
std::vector<OwnedDecoration> SqliteStorage::owned_decorations(std::int64_t account_id) {
  std::lock_guard lock(mutex_);
  auto s = db_.prepare(
      "SELECT o.kind, o.idx, e.idx IS NOT NULL FROM owned_items o LEFT JOIN equipped_items e "
      "ON e.account_id = o.account_id AND e.kind = o.kind AND e.idx = o.idx "
      "WHERE o.account_id = ? ORDER BY o.kind, o.idx");
  s.bind(1, account_id);
  std::vector<OwnedDecoration> out;
  while (s.step()) {
    out.push_back({static_cast<int>(s.int64(0)), static_cast<std::int32_t>(s.int64(1)), s.int64(2) != 0});
  }
  return out;
}

std::vector<OwnedDecoration> SqliteStorage::equipped_decorations(std::int64_t account_id) {
  std::lock_guard lock(mutex_);
  auto s = db_.prepare("SELECT kind, idx FROM equipped_items WHERE account_id = ? ORDER BY kind, idx");
  s.bind(1, account_id);
  std::vector<OwnedDecoration> out;
  while (s.step()) out.push_back({static_cast<int>(s.int64(0)), static_cast<std::int32_t>(s.int64(1)), true});
  return out;
}

// Ownership is checked for taking off as well as putting on. Taking off something that is not
// equipped deletes nothing and still gives Done.
EquipOutcome SqliteStorage::equip(std::int64_t account_id, int kind, std::int32_t idx, bool on, const EquipRule& rule) {
  std::lock_guard lock(mutex_);
  SqliteTransaction tx(db_);
  if (!rule.always_owned) {
    auto owned = db_.prepare("SELECT 1 FROM owned_items WHERE account_id = ? AND kind = ? AND idx = ?");
    owned.bind(1, account_id).bind(2, std::int64_t{kind}).bind(3, std::int64_t{idx});
    if (!owned.step()) return EquipOutcome::NotOwned;
  }
  auto is_equipped = [&] {
    auto s = db_.prepare("SELECT 1 FROM equipped_items WHERE account_id = ? AND kind = ? AND idx = ?");
    s.bind(1, account_id).bind(2, std::int64_t{kind}).bind(3, std::int64_t{idx});
    return s.step();
  };
  if (!on) {
    if (!rule.may_take_off) return EquipOutcome::MayNotTakeOff;
    auto s = db_.prepare("DELETE FROM equipped_items WHERE account_id = ? AND kind = ? AND idx = ?");
    s.bind(1, account_id).bind(2, std::int64_t{kind}).bind(3, std::int64_t{idx});
    s.run();
    tx.commit();
    return EquipOutcome::Done;
  }
  // Must come before the limit check: with max_equipped 3 and three items on, equipping one of
  // them again gives Done, while a fourth gives Full.
  if (is_equipped()) return EquipOutcome::Done;
  // A single kind swaps: whatever is equipped of this kind is removed in the same transaction as
  // the insert, and max_equipped is not consulted.
  if (rule.single) {
    auto s = db_.prepare("DELETE FROM equipped_items WHERE account_id = ? AND kind = ?");
    s.bind(1, account_id).bind(2, std::int64_t{kind});
    s.run();
  } else {
    auto count = db_.prepare("SELECT COUNT(*) FROM equipped_items WHERE account_id = ? AND kind = ?");
    count.bind(1, account_id).bind(2, std::int64_t{kind});
    // COUNT(*) without GROUP BY yields exactly one row, even for no matches, so the result of
    // step() needs no check.
    count.step();
    if (count.int64(0) >= rule.max_equipped) return EquipOutcome::Full;
  }
  auto s = db_.prepare("INSERT INTO equipped_items (account_id, kind, idx) VALUES (?, ?, ?)");
  s.bind(1, account_id).bind(2, std::int64_t{kind}).bind(3, std::int64_t{idx});
  s.run();
  tx.commit();
  return EquipOutcome::Done;
}

}  // namespace gostop::server
