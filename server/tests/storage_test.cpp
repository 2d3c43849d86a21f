// The SQLite storage: registration conflicts, all-or-nothing movements, operation keys that never pay
// twice, the append-only ledger, pay-outs, refills and the schema version.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "server/storage/sqlite_storage.h"
#include "server/storage/sqlite_schema.h"
#include "server/tests/server_fixture.h"

namespace gostop::server {
namespace {

using testing::TempDir;

// Every test starts on a fresh database file in its own temporary directory. The storage is held
// by pointer so that a test can close it with reset(), open the same path with the raw sqlite3
// calls, and then construct a new SqliteStorage on what it left there.
class StorageTest : public ::testing::Test {
 protected:
  // A failed creation is recorded as a test failure but does not stop the test, and the returned
  // id is then meaningless. Tests that check balances pass their own start money; the others get
  // 1000.
  std::int64_t add(const std::string& login, const std::string& phone = "", const std::string& device = "",
                   std::int64_t money = 1000) {
    NewAccount a{login, "hash", "", phone, device, money, 1};
    auto r = storage->create_account(a);
    EXPECT_EQ(r.outcome, RegisterOutcome::Created);
    return r.account_id;
  }
  // Amounts are signed and the start money is itself a ledger entry, so for an account made by
  // add() this sum must equal the wallet's balance in the same currency.
  std::int64_t ledger_sum(std::int64_t id, Currency c) {
    std::int64_t sum = 0;
    for (const auto& e : storage->ledger(id)) {
      if (e.currency == c) sum += e.amount;
    }
    return sum;
  }

  // The order of these members matters: path is built from dir and storage from path, and
  // destruction runs backwards, so the database is closed before its directory object goes.
  TempDir dir;
  std::string path = (dir.path() / "s.db").string();
  std::unique_ptr<SqliteStorage> storage = std::make_unique<SqliteStorage>(path);
};

TEST_F(StorageTest, RegistrationConflictsInOrderAndEmptyPhoneOrDeviceNeverTaken) {
  add("alice", "01011112222", "dev-a");
  add("bob");
  add("carol");  // empty phone and device twice: never taken
  struct Case {
    std::string login, phone, device;
    RegisterOutcome expected;
  };
  // The rows run in order against the accounts above. Where several fields collide, login is
  // reported before phone and phone before device: row two clashes on all three and expects
  // LoginTaken, row four on two and expects PhoneTaken. The row that creates dave must stay last,
  // or the earlier dave rows would meet a taken login.
  const Case cases[] = {
      {"alice", "", "", RegisterOutcome::LoginTaken},
      {"alice", "01011112222", "dev-a", RegisterOutcome::LoginTaken},
      {"dave", "01011112222", "", RegisterOutcome::PhoneTaken},
      {"dave", "01011112222", "dev-a", RegisterOutcome::PhoneTaken},
      {"dave", "", "dev-a", RegisterOutcome::DeviceTaken},
      {"dave", "", "", RegisterOutcome::Created},
  };
  for (const auto& c : cases) {
    NewAccount a{c.login, "hash", "", c.phone, c.device, 0, 1};
    EXPECT_EQ(storage->create_account(a).outcome, c.expected) << c.login << " " << c.phone << " " << c.device;
  }
}

TEST_F(StorageTest, AlarmConsentsBelongToAnExistingAccountAndOutliveTheConnection) {
  const auto id = add("alice");
  // Only one account exists, so id + 100 belongs to nobody: the write must return false and the
  // read nullopt, not a default consent.
  EXPECT_FALSE(storage->set_alarm_consent(id + 100, {}));
  EXPECT_EQ(storage->alarm_consent(id + 100), std::nullopt);
  const AlarmConsent consent{true, false, true, true, false, true, 1'700'000'000};
  ASSERT_TRUE(storage->set_alarm_consent(id, consent));
  // Closing and reopening makes the comparison below read the consent from the file, not from
  // anything the first object might have kept in memory.
  storage.reset();
  storage = std::make_unique<SqliteStorage>(path);
  EXPECT_EQ(storage->alarm_consent(id), consent);
}

// The tables version 7 adds.
constexpr std::string_view kDropVersionSeven = "DROP TABLE ledger_notes; DROP TABLE enquiries; DROP TABLE attendance; ";

TEST_F(StorageTest, AVersionThreeDatabaseGainsTheConsentTableAndKeepsItsAccounts) {
  const auto id = add("alice", "", "", 5000);
  // The storage is closed before the schema is altered behind its back; the downgrade needs the
  // file to itself.
  storage.reset();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // A version 3 database has neither the consents nor the tables of the later versions.
  const std::string to_three = "DROP INDEX accounts_login_key; ALTER TABLE accounts DROP COLUMN login_key; "
                               "DROP TABLE game_records; DROP TABLE play_limits; DROP INDEX ledger_account_time; "
                               "DROP TABLE alarm_consents; " + std::string(kDropVersionSeven) + "PRAGMA user_version = 3";
  // SQLite refuses to drop a column that an index still uses, so the index goes first.
  // sqlite3_exec stops at the first failing statement, so SQLITE_OK means the whole script ran,
  // including the version number at its end.
  ASSERT_EQ(sqlite3_exec(db, to_three.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  // Nothing but the constructor is called here, so the upgrade has to happen while opening. The
  // 5000 shows the old rows survived it, and the successful consent shows the dropped table is
  // back.
  storage = std::make_unique<SqliteStorage>(path);
  EXPECT_EQ(storage->wallet(id)->game_money, 5000);
  EXPECT_TRUE(storage->set_alarm_consent(id, {}));
}

TEST_F(StorageTest, AVersionSixDatabaseGainsTheEnquiryAndAttendanceTablesAndKeepsItsLedger) {
  const auto id = add("alice", "", "", 5000);
  storage.reset();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  const std::string to_six = std::string(kDropVersionSeven) + "PRAGMA user_version = 6";
  ASSERT_EQ(sqlite3_exec(db, to_six.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  storage = std::make_unique<SqliteStorage>(path);
  EXPECT_EQ(storage->wallet(id)->game_money, 5000);
  // The single entry is the sign-up money. It was written before the upgrade and has no row in the
  // newly made notes table, so its note must read as empty text and must not make the entry
  // vanish.
  ASSERT_EQ(storage->ledger(id).size(), 1u);
  EXPECT_EQ(storage->ledger(id)[0].note, "");
  Enquiry enquiry;
  enquiry.account_id = id;
  enquiry.category = enquiry.phone_model = enquiry.title = enquiry.body = "x";
  EXPECT_GT(storage->add_enquiry(enquiry), 0);
  const std::int64_t rewards[] = {700};
  // The check-in both exercises the new attendance table and pays through the old wallet: 5000
  // kept from before the upgrade plus the reward of 700 gives 5700.
  EXPECT_EQ(storage->check_in(id, "2026-12-25", "2026-12-24", rewards, 1).outcome, CheckInOutcome::CheckedIn);
  EXPECT_EQ(storage->wallet(id)->game_money, 5700);
}

TEST_F(StorageTest, StartMoneyIsALedgerMovement) {
  const auto id = add("alice", "", "", 5000);
  EXPECT_EQ(storage->wallet(id)->game_money, 5000);
  ASSERT_EQ(storage->ledger(id).size(), 1u);
  EXPECT_EQ(storage->ledger(id)[0].kind, "signup");
}

TEST_F(StorageTest, MovementsApplyAllOrNothingAndAKeyNeverPaysTwice) {
  const auto id = add("alice", "", "", 1000);
  // The first movement could succeed alone and the second cannot, since the account has no
  // exchangeable balance to take 1 from. A wallet still at 1000, not 1500, proves that the first
  // was undone with it.
  const Movement short_of_points[] = {{id, Currency::GameMoney, 500}, {id, Currency::Exchangeable, -1}};
  EXPECT_EQ(storage->apply_movements("op-1", "test", short_of_points, 2), MoveOutcome::Insufficient);
  EXPECT_EQ(storage->wallet(id)->game_money, 1000);

  const Movement credit[] = {{id, Currency::GameMoney, 250}};
  EXPECT_EQ(storage->apply_movements("op-2", "test", credit, 2), MoveOutcome::Applied);
  // The repeat differs only in its last argument, 3 instead of 2, so the key alone decides. The
  // balance goes from 1000 to 1250 and must not reach 1500.
  EXPECT_EQ(storage->apply_movements("op-2", "test", credit, 3), MoveOutcome::AlreadyApplied);
  EXPECT_EQ(storage->wallet(id)->game_money, 1250);

  // The balance is already 1250, so adding INT64_MAX passes the top of the 64-bit range. The
  // storage must refuse it and not wrap or clamp.
  const Movement overflow[] = {{id, Currency::GameMoney, INT64_MAX}};
  EXPECT_EQ(storage->apply_movements("op-3", "test", overflow, 2), MoveOutcome::Overflow);
  const Movement nobody[] = {{id + 100, Currency::GameMoney, 1}};
  EXPECT_EQ(storage->apply_movements("op-4", "test", nobody, 2), MoveOutcome::NoAccount);

  // Refused and repeated operations must leave no ledger rows behind: the entries are 1000 and
  // 250, the same 1250 the wallet holds. A row written for any other call would break the
  // equality.
  EXPECT_EQ(ledger_sum(id, Currency::GameMoney), storage->wallet(id)->game_money);
}

TEST_F(StorageTest, LedgerRefusesUpdatesAndDeletes) {
  const auto id = add("alice");
  // The statements go through a bare sqlite3 connection, so the refusal has to come from the
  // database itself and not from the storage class. The sign-up entry gives them a row to act on.
  storage.reset();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_NE(sqlite3_exec(db, "UPDATE ledger SET amount = 99999999", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_NE(sqlite3_exec(db, "DELETE FROM ledger", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  storage = std::make_unique<SqliteStorage>(path);
  EXPECT_EQ(storage->ledger(id).size(), 1u);
}

TEST_F(StorageTest, PayOutPaysOnceOnlyTheOwnerAndNotAfterExpiry) {
  const auto alice = add("alice", "", "", 0);
  const auto bob = add("bob", "", "", 0);
  const auto money = storage->add_inventory_entry({alice, "보상", kItemGameMoney, 700, 100, "quest:1"});
  const auto points = storage->add_inventory_entry({alice, "포인트", kItemPoints, 30, 100, "quest:2"});
  const auto late = storage->add_inventory_entry({alice, "만료", kItemGameMoney, 5, 50, "quest:3"});
  // Adding an entry again under the same key, "quest:1", returns the first entry's id and creates
  // no second one, so a retried grant cannot be paid twice.
  EXPECT_EQ(storage->add_inventory_entry({alice, "보상", kItemGameMoney, 700, 100, "quest:1"}), money);

  // Bob tries before Alice is paid. Afterwards NoSuchEntry would prove nothing about ownership,
  // because an entry already paid gives the same outcome.
  EXPECT_EQ(storage->pay_out(bob, money, 10), PayOutOutcome::NoSuchEntry);
  EXPECT_EQ(storage->pay_out(alice, money, 10), PayOutOutcome::Paid);
  EXPECT_EQ(storage->pay_out(alice, money, 11), PayOutOutcome::NoSuchEntry);
  EXPECT_EQ(storage->pay_out(alice, points, 10), PayOutOutcome::Paid);
  // This entry expires at 50 and is claimed at 60. The inventory check below asks as of 10, when
  // it is still valid, which is why one entry remains after the other two were paid.
  EXPECT_EQ(storage->pay_out(alice, late, 60), PayOutOutcome::NoSuchEntry);
  EXPECT_EQ(storage->wallet(alice)->game_money, 700);
  EXPECT_EQ(storage->wallet(alice)->points, 30);
  EXPECT_EQ(storage->inventory(alice, 10).size(), 1u);  // only the unexpired, unpaid one left
}

TEST_F(StorageTest, RefillsStopAtTheDailyCountAndStartAgainNextDay) {
  const auto id = add("alice");
  NewInventoryEntry entry{id, "무료충전", kItemGameMoney, 10000, 1000, ""};
  EXPECT_EQ(storage->grant_refill(id, "2026-12-23", 2, entry).outcome, RefillOutcome::Granted);
  EXPECT_EQ(storage->grant_refill(id, "2026-12-23", 2, entry).outcome, RefillOutcome::Granted);
  // With a daily limit of 2 the third grant is refused and not counted, so the day's use stays at
  // 2. The new date starts its own count, and the inventory ends with 2 + 1 = 3 entries.
  EXPECT_EQ(storage->grant_refill(id, "2026-12-23", 2, entry).outcome, RefillOutcome::NoneLeft);
  EXPECT_EQ(storage->refills_used(id, "2026-12-23"), 2);
  EXPECT_EQ(storage->grant_refill(id, "2026-12-24", 2, entry).outcome, RefillOutcome::Granted);
  EXPECT_EQ(storage->inventory(id, 0).size(), 3u);
}

TEST_F(StorageTest, SchemaVersionIsRecordedAndANewerDatabaseIsRefused) {
  storage.reset();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &stmt, nullptr);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(stmt, 0), kSchemaVersion);
  // The statement must be finalized before the connection closes, since sqlite3_close fails with
  // SQLITE_BUSY while a prepared statement is left.
  sqlite3_finalize(stmt);
  sqlite3_exec(db, "PRAGMA user_version = 999", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  EXPECT_THROW(SqliteStorage{path}, StorageError);
}

// A database from before the comparison keys: the upgrade fills each account's key, gives a key of
// its own to an account whose id looks like an older one (both still log in by their ids), and from
// then on a look-alike of either is taken.
TEST_F(StorageTest, UpgradeFillsTheComparisonKeysOfExistingAccounts) {
  const auto alice = add("alice");
  storage.reset();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // A version 4 database: no comparison keys, nor the tables of versions 6 and 7.
  for (const char* sql : {"DROP TABLE ledger_notes", "DROP TABLE enquiries", "DROP TABLE attendance",
                          "DROP INDEX accounts_login_key", "ALTER TABLE accounts DROP COLUMN login_key",
                          "INSERT INTO accounts (login_id, password_hash, created_at) VALUES ('ALICE', 'h', 1)",
                          "INSERT INTO accounts (login_id, password_hash, created_at) VALUES ('B\xEF\xBD\x8F\xEF\xBD\x82', 'h', 1)",
                          "DROP TABLE game_records", "DROP TABLE play_limits", "DROP INDEX ledger_account_time",
                          "PRAGMA user_version = 4"}) {
    // One statement at a time, so a failure names the SQL that caused it. The inserts come after
    // the column is dropped, so the two new accounts reach the upgrade without a key, just as
    // alice does.
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql << ": " << sqlite3_errmsg(db);
  }
  sqlite3_close(db);

  storage = std::make_unique<SqliteStorage>(path);
  ASSERT_TRUE(storage->find_account_by_login("ALICE"));
  // ALICE and alice are now separate accounts that look alike. An exact id must win over the
  // comparison key, or one owner would be led to the other's account.
  EXPECT_EQ(storage->find_account_by_login("alice")->id, alice);
  for (const char* look_alike : {"Alice", "\xEF\xBC\xA1lice", "bob", "BOB"}) {
    EXPECT_TRUE(storage->login_taken(look_alike)) << look_alike;
    EXPECT_EQ(storage->create_account(NewAccount{look_alike, "h", "", "", "", 0, 1}).outcome,
              RegisterOutcome::LoginTaken)
        << look_alike;
  }
  // The counter-check: a name resembling no account stays free, so login_taken is not simply
  // answering true after an upgrade.
  EXPECT_FALSE(storage->login_taken("carol"));
}

TEST_F(StorageTest, ABusyDatabaseIsAClearStorageError) {
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // IMMEDIATE takes the write lock at once. A plain BEGIN waits for the first write to do so and
  // would block nobody.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  // This stands outside the try block, so opening the database must succeed even while another
  // connection holds the write lock; just the write that follows may throw.
  SqliteStorage impatient(path, 50);
  try {
    impatient.create_account(NewAccount{"x", "h", "", "", "", 0, 1});
    FAIL() << "a write while another writer holds the database must fail";
  } catch (const StorageError& e) {
    EXPECT_EQ(e.kind(), StorageError::Kind::Busy);
    EXPECT_NE(std::string(e.what()).find("busy"), std::string::npos);
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
}

}  // namespace
}  // namespace gostop::server
