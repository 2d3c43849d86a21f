/*
 * Fills two maps keyed by command code, one of handlers and one of adult gates, which the
 * dispatcher searches for each request. A handler must be added before its gate. The pointers
 * returned by lookups stay valid while the table lives, because map entries do not move and none
 * are erased.
 */
#include "server/net/handler_table.h"

#include <stdexcept>
#include <string>

namespace gostop::server {

void HandlerTable::add(HandlerEntry entry) {
  const auto index = static_cast<std::size_t>(entry.message);
  // Checked before net::command is called, so an id outside the table is never looked up.
  if (index >= net::kCommandCount) {
    throw std::logic_error("request handler " + entry.name + ": message id " + std::to_string(index) +
                           " is not in the command table");
  }
  const net::CommandInfo& info = net::command(entry.message);
  // Built before entry is moved into the map, because the duplicate error below still needs the
  // name.
  const std::string where = "request handler " + entry.name + " for " + std::string(info.code) + ": ";
  if (!info.outbound()) throw std::logic_error(where + "the client never sends this message");
  if (!entry.handler) throw std::logic_error(where + "the handler is empty");
  if (!entries_.emplace(std::string(info.code), std::move(entry)).second) {
    throw std::logic_error(where + "the message already has a handler");
  }
}

const HandlerEntry* HandlerTable::find(std::string_view code) const {
  auto it = entries_.find(code);
  return it == entries_.end() ? nullptr : &it->second;
}

void HandlerTable::require_adult(net::Msg message, std::optional<std::uint8_t> refusal) {
  const std::string code(net::command(message).code);
  if (entries_.find(code) == entries_.end()) throw std::logic_error("adult gate: no handler for command " + code);
  // A second call for the same message replaces the earlier refusal.
  adult_gates_[code] = AdultGate{refusal};
}

const AdultGate* HandlerTable::adult_gate(std::string_view code) const {
  auto it = adult_gates_.find(code);
  return it == adult_gates_.end() ? nullptr : &it->second;
}

}  // namespace gostop::server
