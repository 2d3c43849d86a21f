/*
 * Takes a request through its checks in a fixed order: a known code, then the login and id if the
 * entry asks for them, then the adult gate. The first failed check ends the request, and the
 * handler runs on the caller's thread only after the last.
 */
#include "server/net/dispatcher.h"

#include "server/net/session.h"

namespace gostop::server {

void dispatch_request(const HandlerTable& table, const std::shared_ptr<Session>& session, const ClientMessage& message,
                      spdlog::logger& log) {
  const HandlerEntry* entry = table.find(message.code);
  if (entry == nullptr) {
    log.debug("session {}: no handler for command {}; dropped", session->serial(), message.code);
    return;
  }
  if (message.odd_length) {
    log.debug("session {}: {} body had an odd byte count; the last byte was dropped", session->serial(), entry->name);
  }
  if (entry->needs_login) {
    const std::int64_t own = session->account_id();
    const auto claimed = claimed_user_id(message);
    // Account 0 means no login and is tested by itself, since a request claiming the id 0 would
    // otherwise match it.
    if (own == 0 || !claimed || *claimed != own) {
      if (own == 0) {
        session->warn("session {}: {} before login refused", session->serial(), entry->name);
      } else if (!claimed) {
        session->warn("session {}: {} without a readable unique id refused (account {})", session->serial(), entry->name,
                 own);
      } else {
        session->warn("session {}: {} carrying the id {} refused: the session is account {}", session->serial(),
                 entry->name, *claimed, own);
      }
      if (entry->refusal) session->reply(entry->message, *entry->refusal);
      return;
    }
  }
  // The gate does not depend on needs_login: an entry that asks for no login is still refused here
  // if it is gated and the session is not adult.
  if (const AdultGate* gate = table.adult_gate(message.code); gate != nullptr && !session->adult()) {
    log.warn("session {}: {} refused: account {} is not verified as adult", session->serial(), entry->name,
             session->account_id());
    if (gate->refusal) session->reply(entry->message, *gate->refusal);
    return;
  }
  entry->handler(session, message);
}

}  // namespace gostop::server
