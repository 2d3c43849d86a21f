// Which accounts are logged in right now, on which connection, and which are still having a game
// settled. Used by login (results 4, 5, 6 and 7) and by the game rooms. Thread-safe.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace gostop::server {

class Session;

class OnlineAccounts {
 public:
  explicit OnlineAccounts(int capacity) : capacity_(capacity) {}

  enum class Claim { Claimed, AlreadyOnline, Full };
  // Binds the account to the session. A binding whose session has gone is replaced.
  Claim claim(std::int64_t account_id, const std::shared_ptr<Session>& session);
  // Removes the binding when it still belongs to this session.
  void release(std::int64_t account_id, const Session* session);
  std::shared_ptr<Session> session_of(std::int64_t account_id);
  int count();
  // The live sessions of every logged-in account.
  std::vector<std::shared_ptr<Session>> sessions();

  // A game of the account is being settled; its login waits (result 7) until the end.
  void begin_settlement(std::int64_t account_id);
  void end_settlement(std::int64_t account_id);
  bool settling(std::int64_t account_id);

 private:
  int capacity_;
  std::mutex mutex_;
  std::map<std::int64_t, std::weak_ptr<Session>> online_;
  std::multiset<std::int64_t> settling_;
};

}  // namespace gostop::server
