/*
 * Maps an account id to a weak reference to its session and keeps a separate multiset of accounts
 * whose settlement is running. claim adds a binding and release removes it. The lookups lock the
 * weak reference, so the table itself keeps no connection alive, and a binding may outlast its
 * session until claim or release removes it. One mutex guards both containers, and every method
 * holds it for its whole body.
 */
#include "server/accounts/online_accounts.h"

#include "server/net/session.h"

namespace gostop::server {

OnlineAccounts::Claim OnlineAccounts::claim(std::int64_t account_id, const std::shared_ptr<Session>& session) {
  std::lock_guard lock(mutex_);
  auto it = online_.find(account_id);
  if (it != online_.end()) {
    auto current = it->second.lock();
    if (current == session) return Claim::Claimed;
    if (current && !current->closed()) return Claim::AlreadyOnline;
    // The stale binding goes before the size check, so an account coming back reuses its own
    // place: with capacity 100 and 100 bindings, 99 remain and the claim fits.
    online_.erase(it);
  }
  if (static_cast<int>(online_.size()) >= capacity_) {
    // Drop bindings of connections that have gone before refusing.
    for (auto i = online_.begin(); i != online_.end();) {
      auto s = i->second.lock();
      i = (!s || s->closed()) ? online_.erase(i) : std::next(i);
    }
    if (static_cast<int>(online_.size()) >= capacity_) return Claim::Full;
  }
  online_[account_id] = session;
  return Claim::Claimed;
}

void OnlineAccounts::release(std::int64_t account_id, const Session* session) {
  std::lock_guard lock(mutex_);
  auto it = online_.find(account_id);
  if (it == online_.end()) return;
  auto current = it->second.lock();
  // A late release from a replaced connection finds another live session here and leaves it bound.
  if (!current || current.get() == session) online_.erase(it);
}

std::shared_ptr<Session> OnlineAccounts::session_of(std::int64_t account_id) {
  std::lock_guard lock(mutex_);
  auto it = online_.find(account_id);
  return it == online_.end() ? nullptr : it->second.lock();
}

std::vector<std::shared_ptr<Session>> OnlineAccounts::sessions() {
  std::lock_guard lock(mutex_);
  std::vector<std::shared_ptr<Session>> out;
  for (const auto& [account, weak] : online_) {
    if (auto session = weak.lock()) out.push_back(std::move(session));
  }
  return out;
}

int OnlineAccounts::count() {
  std::lock_guard lock(mutex_);
  return static_cast<int>(online_.size());
}

void OnlineAccounts::begin_settlement(std::int64_t account_id) {
  std::lock_guard lock(mutex_);
  settling_.insert(account_id);
}

void OnlineAccounts::end_settlement(std::int64_t account_id) {
  std::lock_guard lock(mutex_);
  auto it = settling_.find(account_id);
  // Erasing by iterator takes out one entry; erasing by id would end all overlapping settlements
  // of the account at once.
  if (it != settling_.end()) settling_.erase(it);
}

bool OnlineAccounts::settling(std::int64_t account_id) {
  std::lock_guard lock(mutex_);
  return settling_.contains(account_id);
}

}  // namespace gostop::server
