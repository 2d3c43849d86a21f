// A Storage for tests that passes every call to a real one, except that while `fail_writes` is set each
// call that would change money (movements, game settlements, pay-outs, refills) throws the StorageError
// a full disk gives, without touching the database. Reads keep working, as they do on a full disk.
#pragma once

#include <atomic>
#include <memory>

#include "server/storage/storage.h"

namespace gostop::server::testing {

// Wraps another Storage and forwards each override's arguments unchanged to it, returning its
// answer as it stands. Calls that a full disk should break first pass through check(), which
// either returns or throws before the wrapped storage is reached, so a refused call leaves no
// partial change. A test sets things up with fail_writes off, turns it on, drives the code under
// test, then reads state back through the same object and compares refused. The split is by
// method, not by whether a method writes: several writes, such as creating an account or adding a
// notice, stay unguarded and succeed while the flag is set.
class FailingStorage : public Storage {
 public:
  // Takes ownership of the real storage. It must not be null, because the forwarding calls
  // dereference it without a test.
  explicit FailingStorage(std::unique_ptr<Storage> inner) : inner_(std::move(inner)) {}

  // Atomic, so one thread can flip it while another is making storage calls. It is read once at
  // the start of a guarded call: a call already past check() runs to its end even if the flag is
  // set meanwhile.
  std::atomic<bool> fail_writes{false};
  // Nothing in this class resets the count, so a test with several failing phases should compare
  // differences.
  std::atomic<int> refused{0};  // calls refused so far

  RegisterResult create_account(const NewAccount& a) override { return inner_->create_account(a); }
  std::optional<Account> find_account(std::int64_t id) override { return inner_->find_account(id); }
  std::optional<Account> find_account_by_login(std::string_view login) override {
    return inner_->find_account_by_login(login);
  }
  bool login_taken(std::string_view login) override { return inner_->login_taken(login); }
  void set_adult(std::int64_t id, bool adult) override { inner_->set_adult(id, adult); }
  bool set_alarm_consent(std::int64_t id, const AlarmConsent& c) override { return inner_->set_alarm_consent(id, c); }
  std::optional<AlarmConsent> alarm_consent(std::int64_t id) override { return inner_->alarm_consent(id); }
  std::optional<Wallet> wallet(std::int64_t id) override { return inner_->wallet(id); }
  MoveOutcome apply_movements(std::string_view key, std::string_view kind, std::span<const Movement> m,
                              std::int64_t now) override {
    // The check has to come before the forward. Throwing afterwards would report a failure for
    // movements that had already been applied.
    check();
    return inner_->apply_movements(key, kind, m, now);
  }
  void add_results(std::int64_t id, std::int64_t wins, std::int64_t losses) override {
    // Win and loss counts are not money, but they are refused under the same flag.
    check();
    inner_->add_results(id, wins, losses);
  }
  MoveOutcome settle_game(std::string_view key, std::string_view kind, std::span<const Movement> m,
                          std::int64_t house_share, std::int64_t winner, std::int64_t loser,
                          std::int64_t now, const GameFacts& facts) override {
    // Movements, house share, winner, loser and facts travel in one call, so a refusal here holds
    // back the whole settlement and not just a part of it.
    check();
    return inner_->settle_game(key, kind, m, house_share, winner, loser, now, facts);
  }
  std::int64_t house_total() override { return inner_->house_total(); }
  std::vector<std::int64_t> top_by_money(std::int64_t min, int limit) override {
    return inner_->top_by_money(min, limit);
  }
  std::vector<LedgerEntry> ledger(std::int64_t id) override { return inner_->ledger(id); }
  GameStats game_stats(std::int64_t id, std::int64_t from, std::int64_t to) override {
    return inner_->game_stats(id, from, to);
  }
  std::int64_t game_money_net(std::int64_t id, std::int64_t from, std::int64_t to) override {
    return inner_->game_money_net(id, from, to);
  }
  std::int64_t play_seconds(std::int64_t id, std::int64_t from, std::int64_t to) override {
    return inner_->play_seconds(id, from, to);
  }
  PlayLimitRecord play_limits(std::int64_t id) override { return inner_->play_limits(id); }
  void save_play_limits(std::int64_t id, const PlayLimitRecord& limits) override {
    // Saving limits is guarded while reading them is not, so after a refusal play_limits() still
    // returns what was stored before.
    check();
    inner_->save_play_limits(id, limits);
  }
  std::vector<InventoryEntry> inventory(std::int64_t id, std::int64_t now) override {
    return inner_->inventory(id, now);
  }
  // Not guarded: a test can add an entry while fail_writes is set and then see pay_out() refuse
  // it.
  std::int64_t add_inventory_entry(const NewInventoryEntry& e) override { return inner_->add_inventory_entry(e); }
  PayOutOutcome pay_out(std::int64_t id, std::int64_t entry, std::int64_t now) override {
    check();
    return inner_->pay_out(id, entry, now);
  }
  int refills_used(std::int64_t id, std::string_view day) override { return inner_->refills_used(id, day); }
  RefillGrant grant_refill(std::int64_t id, std::string_view day, int per_day, const NewInventoryEntry& e) override {
    // The refusal comes before the wrapped storage can record the grant, so refills_used() for
    // that day is unchanged by it.
    check();
    return inner_->grant_refill(id, day, per_day, e);
  }
  std::vector<Notice> notices(std::int64_t id, int list_type) override { return inner_->notices(id, list_type); }
  std::optional<Notice> read_notice(std::int64_t id, std::int64_t notice) override {
    return inner_->read_notice(id, notice);
  }
  std::optional<Notice> lobby_notice() override { return inner_->lobby_notice(); }
  std::int64_t add_notice(const Notice& n) override { return inner_->add_notice(n); }
  std::int64_t notice_count() override { return inner_->notice_count(); }
  PurchaseResult buy_item(const Purchase& p) override {
    check();
    return inner_->buy_item(p);
  }
  CreditResult credit_store_receipt(const StoreCredit& c) override {
    check();
    return inner_->credit_store_receipt(c);
  }
  std::int64_t piggy_bank_until(std::int64_t id) override { return inner_->piggy_bank_until(id); }
  std::vector<OwnedDecoration> owned_decorations(std::int64_t id) override { return inner_->owned_decorations(id); }
  std::vector<OwnedDecoration> equipped_decorations(std::int64_t id) override {
    return inner_->equipped_decorations(id);
  }
  EquipOutcome equip(std::int64_t id, int kind, std::int32_t idx, bool on, const EquipRule& rule) override {
    // Equipping moves no money, yet it is refused as well; reading owned and equipped decorations
    // still works.
    check();
    return inner_->equip(id, kind, idx, on, rule);
  }
  bool withdraw_notice(std::int64_t id) override { return inner_->withdraw_notice(id); }
  MoveOutcome apply_noted_movements(std::string_view key, std::string_view kind, std::string_view note,
                                    std::span<const Movement> m, std::int64_t now) override {
    check();
    return inner_->apply_noted_movements(key, kind, note, m, now);
  }
  std::int64_t add_enquiry(const Enquiry& e) override { return inner_->add_enquiry(e); }
  std::vector<Enquiry> enquiries_of(std::int64_t id) override { return inner_->enquiries_of(id); }
  std::vector<Enquiry> all_enquiries(bool open_only) override { return inner_->all_enquiries(open_only); }
  AnswerOutcome answer_enquiry(std::int64_t id, std::string_view answer, std::int64_t now) override {
    return inner_->answer_enquiry(id, answer, now);
  }
  AttendanceState attendance(std::int64_t id) override { return inner_->attendance(id); }
  CheckInResult check_in(std::int64_t id, std::string_view day, std::string_view yesterday,
                         std::span<const std::int64_t> rewards, std::int64_t now) override {
    check();
    return inner_->check_in(id, day, yesterday, rewards, now);
  }

 private:
  // Every guarded override calls this first. The counter goes up before the throw, so refused
  // already includes the call whose exception the caller is handling. Three guarded calls made
  // with the flag set therefore leave it at 3.
  void check() {
    if (!fail_writes) return;
    ++refused;
    throw StorageError(StorageError::Kind::Full, "database or disk is full (injected by the test)");
  }

  // Sole owner of the wrapped storage, which is destroyed together with this object.
  std::unique_ptr<Storage> inner_;
};

}  // namespace gostop::server::testing
