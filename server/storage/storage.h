// The storage interface of the game server: accounts, wallets, the money ledger, inventories, refills
// and notices. The services talk only to this interface so another database can serve later; the
// SQLite implementation lives in sqlite_storage.h. Every call is blocking and thread-safe; the server
// calls it from its worker pool, never from an I/O thread.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "server/storage/play_records.h"

namespace gostop::server {

// A failure of the database itself (not of the request): busy beyond the time-out, disk full,
// corrupt, or anything else the engine reports. Services answer such a failure with result 250.
class StorageError : public std::runtime_error {
 public:
  enum class Kind { Busy, Full, Corrupt, Other };
  StorageError(Kind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

enum class Currency { GameMoney, Dia, Points, Exchangeable };
std::string_view currency_name(Currency currency);

struct NewAccount {
  std::string login_id;
  std::string password_hash;  // an argon2id string, never the password
  std::string email;
  std::string phone;          // empty allowed, never counts as taken
  std::string device_id;      // empty allowed, never counts as taken
  std::int64_t start_money = 0;
  std::int64_t now = 0;       // seconds since the epoch
};

// LoginTaken: the id, or one that looks alike it (server/accounts/login_key.h), names an account.
// LoginRefused: the id holds characters no id may hold.
enum class RegisterOutcome { Created, LoginTaken, PhoneTaken, DeviceTaken, LoginRefused };
struct RegisterResult {
  RegisterOutcome outcome = RegisterOutcome::Created;
  std::int64_t account_id = 0;
};

struct Account {
  std::int64_t id = 0;
  std::string login_id;
  std::string password_hash;
  std::string email;
  std::string phone;
  std::string device_id;
  std::string wallet_address;
  bool adult = false;
};

// The alarm consents a player gave in the client (night-time pushes, all pushes and the four kinds),
// kept so a push service can honour them. `updated_at`: seconds since the epoch of the last report.
struct AlarmConsent {
  bool night = false;
  bool all = false;
  bool event = false;
  bool last_date = false;
  bool notice = false;
  bool etc = false;
  std::int64_t updated_at = 0;
  bool operator==(const AlarmConsent&) const = default;
};

struct Wallet {
  std::int64_t game_money = 0;
  std::int64_t dia = 0;
  std::int64_t points = 0;
  std::int64_t exchangeable = 0;
  std::int64_t wins = 0;
  std::int64_t losses = 0;
};

// One change of one balance. A set of movements under one operation key is applied all together or
// not at all.
struct Movement {
  std::int64_t account_id = 0;
  Currency currency = Currency::GameMoney;
  std::int64_t delta = 0;
};

enum class MoveOutcome {
  Applied,
  AlreadyApplied,  // the operation key is in the ledger already: nothing changed, nothing paid twice
  NoAccount,
  Insufficient,    // a balance would go below zero
  Overflow,        // a balance would leave the 64-bit range
};

struct LedgerEntry {
  std::int64_t id = 0;
  std::string op_key;
  std::string kind;
  std::int64_t account_id = 0;
  Currency currency = Currency::GameMoney;
  std::int64_t amount = 0;
  std::int64_t balance_after = 0;
  std::int64_t created_at = 0;
  std::string note;  // the operator's reason of an operator movement; empty otherwise
};

// Item kinds of the inventory.
inline constexpr int kItemGameMoney = 1;
inline constexpr int kItemPoints = 2;

struct InventoryEntry {
  std::int64_t id = 0;
  std::int64_t account_id = 0;
  std::string title;
  int item_type = kItemGameMoney;
  std::int64_t amount = 0;
  std::int64_t expires_at = 0;
};

struct NewInventoryEntry {
  std::int64_t account_id = 0;
  std::string title;
  int item_type = kItemGameMoney;
  std::int64_t amount = 0;
  std::int64_t expires_at = 0;
  std::string source_key;  // unique: the same source never files two entries
};

enum class PayOutOutcome { Paid, NoSuchEntry, NoAccount, UnknownKind, Overflow };

enum class RefillOutcome { Granted, NoneLeft, NoAccount };
struct RefillGrant {
  RefillOutcome outcome = RefillOutcome::Granted;
  std::int64_t entry_id = 0;
};

// A purchase of one game item under the buyer's operation key: the price is taken and the item
// recorded as owned in one transaction. A piggy bank (bank_days > 0) extends its period instead of
// being owned: from its end, or from `now` when it has run out.
struct Purchase {
  std::int64_t account_id = 0;
  std::string op_key;       // unique per purchase; the same key again charges nothing
  int kind = 0;
  std::int32_t idx = 0;
  std::int64_t price = 0;
  int bank_days = 0;
  std::int64_t now = 0;
};

enum class PurchaseOutcome {
  Bought,
  AlreadyBought,  // this operation key bought this item before: nothing charged again
  KeyReused,      // this operation key bought another item: refused, nothing charged
  AlreadyOwned,   // a decoration owned already: nothing charged
  Insufficient,
  NoAccount,
};
struct PurchaseResult {
  PurchaseOutcome outcome = PurchaseOutcome::Bought;
  std::int64_t game_money = 0;  // the balance after (or as it is, when nothing was charged)
};

// A credit for a store receipt, once per transaction id.
struct StoreCredit {
  std::string transaction_id;
  std::int64_t account_id = 0;
  std::string product_id;
  std::int64_t amount = 0;  // game money, bonus included
  std::int64_t now = 0;
};
enum class CreditOutcome { Credited, AlreadyCredited, NoAccount, Overflow };
struct CreditResult {
  CreditOutcome outcome = CreditOutcome::Credited;
  std::int64_t game_money = 0;
};

struct OwnedDecoration {
  int kind = 0;
  std::int32_t idx = 0;
  bool equipped = false;
  bool operator==(const OwnedDecoration&) const = default;
};

// How one kind of decoration is worn: one at a time (equipping replaces the one worn) or up to
// `max_equipped` together; whether it may be taken off; whether `idx` is owned without a purchase.
struct EquipRule {
  bool single = true;
  int max_equipped = 1;
  bool may_take_off = true;
  bool always_owned = false;
};
enum class EquipOutcome { Done, NotOwned, Full, MayNotTakeOff };

// Notice categories.
inline constexpr int kNoticeNotice = 1;
inline constexpr int kNoticeUpdate = 2;

struct Notice {
  std::int64_t id = 0;
  int category = kNoticeNotice;
  std::string posted;  // "YYYY-MM-DD HH:MM"
  std::string title;
  std::string body;
  bool lobby = false;  // the notice shown on the lobby's line
  bool read = false;   // filled for the asking account
};

// A player's enquiry to the service center and the operator's answer (empty while unanswered).
struct Enquiry {
  std::int64_t id = 0;
  std::int64_t account_id = 0;
  std::string login_id;  // filled on reading
  std::string category;
  std::string phone_model;
  std::string title;
  std::string body;
  std::int64_t created_at = 0;
  std::string answer;
  std::int64_t answered_at = 0;  // 0 while unanswered
  bool answered() const { return answered_at != 0; }
};

enum class AnswerOutcome { Answered, NoSuchEnquiry, AlreadyAnswered };

// An account's attendance: the days marked in its running 28-day calendar, its streak of consecutive
// days and the last day it checked in ("YYYY-MM-DD"; empty: never).
struct AttendanceState {
  int marked = 0;
  int streak = 0;
  std::string last_day;
};

enum class CheckInOutcome { CheckedIn, AlreadyChecked, NoAccount, Overflow };
struct CheckInResult {
  CheckInOutcome outcome = CheckInOutcome::CheckedIn;
  int day = 0;  // the calendar day marked, 1 to 28
  int streak = 0;
  std::int64_t reward = 0;
  std::int64_t game_money = 0;  // after the reward
};

class Storage {
 public:
  virtual ~Storage() = default;

  // Accounts.
  virtual RegisterResult create_account(const NewAccount& account) = 0;
  virtual std::optional<Account> find_account(std::int64_t account_id) = 0;
  virtual std::optional<Account> find_account_by_login(std::string_view login_id) = 0;
  // Whether an account's id is `login_id` or looks alike it.
  virtual bool login_taken(std::string_view login_id) = 0;
  virtual void set_adult(std::int64_t account_id, bool adult) = 0;
  // Replaces the account's alarm consents; false when there is no such account.
  virtual bool set_alarm_consent(std::int64_t account_id, const AlarmConsent& consent) = 0;
  // The consents last reported; nullopt when the player never reported any.
  virtual std::optional<AlarmConsent> alarm_consent(std::int64_t account_id) = 0;

  // Wallets and the ledger.
  virtual std::optional<Wallet> wallet(std::int64_t account_id) = 0;
  virtual MoveOutcome apply_movements(std::string_view op_key, std::string_view kind,
                                      std::span<const Movement> movements, std::int64_t now) = 0;
  virtual void add_results(std::int64_t account_id, std::int64_t wins, std::int64_t losses) = 0;
  // A finished game in one transaction under `op_key`: the players' movements, the house's share in
  // the house ledger, one win for `winner` and one loss for `loser`, and the game's record of each
  // player (its score, start and the money it moved). AlreadyApplied (nothing changed) when the key
  // was settled before.
  virtual MoveOutcome settle_game(std::string_view op_key, std::string_view kind, std::span<const Movement> movements,
                                  std::int64_t house_share, std::int64_t winner, std::int64_t loser,
                                  std::int64_t now, const GameFacts& facts) = 0;
  // The sum of the shares the house has kept.
  virtual std::int64_t house_total() = 0;
  // Account ids with at least `min_money`, richest first (ties by id), at most `limit`.
  virtual std::vector<std::int64_t> top_by_money(std::int64_t min_money, int limit) = 0;
  virtual std::vector<LedgerEntry> ledger(std::int64_t account_id) = 0;

  // Game records (the settled games). Periods are [from, to) in seconds since the epoch.
  virtual GameStats game_stats(std::int64_t account_id, std::int64_t from, std::int64_t to) = 0;
  // The game money the account's games and money steals moved within the period (negative: lost).
  virtual std::int64_t game_money_net(std::int64_t account_id, std::int64_t from, std::int64_t to) = 0;
  // The seconds played in the games that ended within the period, each counted from its start or from
  // `from`, whichever is later.
  virtual std::int64_t play_seconds(std::int64_t account_id, std::int64_t from, std::int64_t to) = 0;

  // Play limits: the stored record (all zero when none was stored) and its replacement.
  virtual PlayLimitRecord play_limits(std::int64_t account_id) = 0;
  virtual void save_play_limits(std::int64_t account_id, const PlayLimitRecord& limits) = 0;

  // Inventory.
  virtual std::vector<InventoryEntry> inventory(std::int64_t account_id, std::int64_t now) = 0;
  // Files an entry; a source key already used returns the existing entry's id.
  virtual std::int64_t add_inventory_entry(const NewInventoryEntry& entry) = 0;
  // Pays one entry into the wallet and closes it, in one transaction; an entry that is paid, expired
  // or not the account's is NoSuchEntry.
  virtual PayOutOutcome pay_out(std::int64_t account_id, std::int64_t entry_id, std::int64_t now) = 0;

  // Free refills: the count used on `day` and the grant (count and inventory entry in one transaction).
  virtual int refills_used(std::int64_t account_id, std::string_view day) = 0;
  virtual RefillGrant grant_refill(std::int64_t account_id, std::string_view day, int per_day,
                                   const NewInventoryEntry& entry) = 0;

  // The shop.
  virtual PurchaseResult buy_item(const Purchase& purchase) = 0;
  virtual CreditResult credit_store_receipt(const StoreCredit& credit) = 0;
  // The end of the piggy bank's period (seconds since the epoch; 0 when none was ever bought).
  virtual std::int64_t piggy_bank_until(std::int64_t account_id) = 0;
  // The owned decorations with their equipped marks, by kind and number.
  virtual std::vector<OwnedDecoration> owned_decorations(std::int64_t account_id) = 0;
  // The equipped decorations, by kind and number (a default item is listed only when equipped).
  virtual std::vector<OwnedDecoration> equipped_decorations(std::int64_t account_id) = 0;
  virtual EquipOutcome equip(std::int64_t account_id, int kind, std::int32_t idx, bool on, const EquipRule& rule) = 0;

  // Notices. list_type 0 all, 1 notices, 2 updates; newest first.
  virtual std::vector<Notice> notices(std::int64_t account_id, int list_type) = 0;
  virtual std::optional<Notice> read_notice(std::int64_t account_id, std::int64_t notice_id) = 0;
  virtual std::optional<Notice> lobby_notice() = 0;
  virtual std::int64_t add_notice(const Notice& notice) = 0;
  virtual std::int64_t notice_count() = 0;
  // Removes a notice and its read marks; false when there is none with this id.
  virtual bool withdraw_notice(std::int64_t notice_id) = 0;

  // apply_movements with a note (the operator's reason) kept beside the ledger rows, in the same
  // transaction; the note is written only when the movements are.
  virtual MoveOutcome apply_noted_movements(std::string_view op_key, std::string_view kind, std::string_view note,
                                            std::span<const Movement> movements, std::int64_t now) = 0;

  // Enquiries. The account's own, newest first; every one (or only those without an answer), oldest
  // first; an answer is given once.
  virtual std::int64_t add_enquiry(const Enquiry& enquiry) = 0;
  virtual std::vector<Enquiry> enquiries_of(std::int64_t account_id) = 0;
  virtual std::vector<Enquiry> all_enquiries(bool open_only) = 0;
  virtual AnswerOutcome answer_enquiry(std::int64_t enquiry_id, std::string_view answer, std::int64_t now) = 0;

  // Attendance. A check-in on `day` marks the next calendar day (after the 28th a new calendar starts),
  // pays that day's entry of `rewards` (28 amounts) into the ledger under "attend:ACCOUNT:DAY" and
  // keeps the streak (one more when the last check-in was on `yesterday`, else 1), all in one
  // transaction; a second check-in on the same day changes nothing.
  virtual AttendanceState attendance(std::int64_t account_id) = 0;
  virtual CheckInResult check_in(std::int64_t account_id, std::string_view day, std::string_view yesterday,
                                 std::span<const std::int64_t> rewards, std::int64_t now) = 0;
};

}  // namespace gostop::server
