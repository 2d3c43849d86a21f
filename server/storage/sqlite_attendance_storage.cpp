// The attendance calendar of the SQLite storage: one row per account, the reward paid through the
// ledger in the same transaction as the mark.
#include <mutex>

#include "server/storage/sqlite_storage.h"

namespace gostop::server {

namespace {

constexpr int kCalendarDays = 28;

}  // namespace

AttendanceState SqliteStorage::attendance(std::int64_t account_id) {
  std::lock_guard lock(mutex_);
  auto s = db_.prepare("SELECT marked, streak, last_day FROM attendance WHERE account_id = ?");
  s.bind(1, account_id);
  // An account that never checked in has no row and gets the default state.
  if (!s.step()) return {};
  return {static_cast<int>(s.int64(0)), static_cast<int>(s.int64(1)), s.text(2)};
}

CheckInResult SqliteStorage::check_in(std::int64_t account_id, std::string_view day, std::string_view yesterday,
                                      std::span<const std::int64_t> rewards, std::int64_t now) {
  std::lock_guard lock(mutex_);
  // Payment, mark and balance belong to one transaction; each early return below leaves before the
  // commit.
  SqliteTransaction tx(db_);
  AttendanceState state;
  {
    // The inner scope ends this read statement before the writes begin.
    auto s = db_.prepare("SELECT marked, streak, last_day FROM attendance WHERE account_id = ?");
    s.bind(1, account_id);
    if (s.step()) state = {static_cast<int>(s.int64(0)), static_cast<int>(s.int64(1)), s.text(2)};
  }
  CheckInResult result;
  if (state.last_day == day) {
    result.outcome = CheckInOutcome::AlreadyChecked;
    result.day = state.marked;
    result.streak = state.streak;
    return result;
  }
  // Wraps after the last day: 27 marks give day 28, and 28 marks give day 1 again.
  result.day = state.marked % kCalendarDays + 1;
  // A missed day restarts the streak at 1 but does not reset the calendar, which counts marks and
  // not consecutive days.
  result.streak = state.last_day == yesterday ? state.streak + 1 : 1;
  // Days beyond the end of the reward list pay nothing but are still marked.
  result.reward = static_cast<std::size_t>(result.day) <= rewards.size() ? rewards[result.day - 1] : 0;
  // One key per account and day, so the ledger itself also stops a second payment.
  const std::string op_key = "attend:" + std::to_string(account_id) + ":" + std::string(day);
  if (result.reward > 0) {
    const Movement pay{account_id, Currency::GameMoney, result.reward};
    switch (apply_in_transaction(op_key, "attendance", std::span(&pay, 1), now)) {
      case MoveOutcome::Applied:
        break;
      case MoveOutcome::AlreadyApplied:  // the day was paid: never twice
        result.outcome = CheckInOutcome::AlreadyChecked;
        return result;
      case MoveOutcome::NoAccount:
        result.outcome = CheckInOutcome::NoAccount;
        return result;
      case MoveOutcome::Insufficient:
      case MoveOutcome::Overflow:
        result.outcome = CheckInOutcome::Overflow;
        return result;
    }
  }
  // The first check-in inserts the account's row and later ones overwrite it.
  auto s = db_.prepare(
      "INSERT INTO attendance (account_id, marked, streak, last_day) VALUES (?, ?, ?, ?) "
      "ON CONFLICT(account_id) DO UPDATE SET marked = excluded.marked, streak = excluded.streak, "
      "last_day = excluded.last_day");
  s.bind(1, account_id).bind(2, std::int64_t{result.day}).bind(3, std::int64_t{result.streak}).bind(4, day);
  s.run();
  // Read after the payment, so the reported balance includes the reward.
  auto money = db_.prepare("SELECT game_money FROM wallets WHERE account_id = ?");
  money.bind(1, account_id);
  if (!money.step()) {
    result.outcome = CheckInOutcome::NoAccount;
    return result;
  }
  result.game_money = money.int64(0);
  tx.commit();
  return result;
}

}  // namespace gostop::server
