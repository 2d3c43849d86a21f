// The operator's side of the SQLite storage: withdrawing notices, money moved with a reason, and the
// service center's enquiries with their answers.
#include <algorithm>
#include <mutex>

#include "server/storage/sqlite_storage.h"

namespace gostop::server {

namespace {

// The column order is a contract with read_enquiry, which reads by position; change both together.
// The trailing space lets callers append WHERE or ORDER BY directly. An unanswered enquiry has a
// NULL answered_at, which comes out as 0.
constexpr const char* kEnquiryColumns =
    "SELECT e.id, e.account_id, a.login_id, e.category, e.phone_model, e.title, e.body, e.created_at, e.answer, "
    "COALESCE(e.answered_at, 0) FROM enquiries e JOIN accounts a ON a.id = e.account_id ";

Enquiry read_enquiry(const SqliteStatement& s) {
  Enquiry e;
  e.id = s.int64(0);
  e.account_id = s.int64(1);
  e.login_id = s.text(2);
  e.category = s.text(3);
  e.phone_model = s.text(4);
  e.title = s.text(5);
  e.body = s.text(6);
  e.created_at = s.int64(7);
  e.answer = s.text(8);
  e.answered_at = s.int64(9);
  return e;
}

}  // namespace

// Returns false when no notice has this id. The read marks go first because notice_reads refers to
// notices.
bool SqliteStorage::withdraw_notice(std::int64_t notice_id) {
  std::lock_guard lock(mutex_);
  SqliteTransaction tx(db_);
  auto reads = db_.prepare("DELETE FROM notice_reads WHERE notice_id = ?");
  reads.bind(1, notice_id);
  reads.run();
  auto notice = db_.prepare("DELETE FROM notices WHERE id = ?");
  notice.bind(1, notice_id);
  notice.run();
  // changes() counts the rows of the latest DELETE only. For a notice read by three accounts the
  // first DELETE counts 3 and this one 1, so the call must follow the second.
  const bool removed = db_.changes() > 0;
  tx.commit();
  return removed;
}

MoveOutcome SqliteStorage::apply_noted_movements(std::string_view op_key, std::string_view kind,
                                                 std::string_view note, std::span<const Movement> movements,
                                                 std::int64_t now) {
  std::lock_guard lock(mutex_);
  SqliteTransaction tx(db_);
  const MoveOutcome outcome = apply_in_transaction(op_key, kind, movements, now);
  // Any other outcome leaves without a commit, so the transaction is rolled back and no note is
  // written. A failed note insert throws and takes the movements back with it, so money never
  // moves here without its reason.
  if (outcome != MoveOutcome::Applied) return outcome;
  auto s = db_.prepare("INSERT INTO ledger_notes (op_key, note, created_at) VALUES (?, ?, ?)");
  s.bind(1, op_key).bind(2, note).bind(3, now);
  s.run();
  tx.commit();
  return outcome;
}

std::int64_t SqliteStorage::add_enquiry(const Enquiry& enquiry) {
  std::lock_guard lock(mutex_);
  auto s = db_.prepare(
      "INSERT INTO enquiries (account_id, category, phone_model, title, body, created_at) VALUES (?, ?, ?, ?, ?, ?)");
  s.bind(1, enquiry.account_id)
      .bind(2, enquiry.category)
      .bind(3, enquiry.phone_model)
      .bind(4, enquiry.title)
      .bind(5, enquiry.body)
      .bind(6, enquiry.created_at);
  s.run();
  // The id belongs to the connection's latest insert; mutex_ is still held, so no other storage
  // call that takes it can insert in between.
  return db_.last_insert_id();
}

std::vector<Enquiry> SqliteStorage::enquiries_of(std::int64_t account_id) {
  std::lock_guard lock(mutex_);
  auto s = db_.prepare(std::string(kEnquiryColumns) + "WHERE e.account_id = ? ORDER BY e.id DESC");
  s.bind(1, account_id);
  std::vector<Enquiry> out;
  while (s.step()) out.push_back(read_enquiry(s));
  return out;
}

// Oldest first, unlike enquiries_of, which lists the newest first. The two values of open_only
// make two SQL texts, each with its own cached statement.
std::vector<Enquiry> SqliteStorage::all_enquiries(bool open_only) {
  std::lock_guard lock(mutex_);
  auto s = db_.prepare(std::string(kEnquiryColumns) + (open_only ? "WHERE e.answered_at IS NULL " : "") +
                       "ORDER BY e.id");
  std::vector<Enquiry> out;
  while (s.step()) out.push_back(read_enquiry(s));
  return out;
}

// The check and the update share one write transaction, so of two answers to the same enquiry the
// second finds answered_at set and gets AlreadyAnswered; the first answer is not overwritten.
AnswerOutcome SqliteStorage::answer_enquiry(std::int64_t enquiry_id, std::string_view answer, std::int64_t now) {
  std::lock_guard lock(mutex_);
  SqliteTransaction tx(db_);
  auto found = db_.prepare("SELECT answered_at IS NOT NULL FROM enquiries WHERE id = ?");
  found.bind(1, enquiry_id);
  if (!found.step()) return AnswerOutcome::NoSuchEnquiry;
  if (found.int64(0) != 0) return AnswerOutcome::AlreadyAnswered;
  auto s = db_.prepare("UPDATE enquiries SET answer = ?, answered_at = ? WHERE id = ?");
  s.bind(1, answer).bind(2, std::max<std::int64_t>(now, 1)).bind(3, enquiry_id);  // 0 reads as unanswered
  s.run();
  tx.commit();
  return AnswerOutcome::Answered;
}

}  // namespace gostop::server
