// The server's table of request handlers: one entry per message with the handler's name, whether
// the request needs a logged-in session carrying its own unique id first, and the result code that
// refuses a request failing that check (none: the request is ignored). Codes missing from the table
// are dropped with one debug line.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/codec/command_table.h"
#include "server/net/client_message.h"

namespace gostop::server {

class Session;

using Handler = std::function<void(const std::shared_ptr<Session>&, const ClientMessage&)>;

struct HandlerEntry {
  net::Msg message;
  std::string name;
  bool needs_login = true;
  std::optional<std::uint8_t> refusal;  // the answer to a request from the wrong or no account
  Handler handler;
};

// A request that stakes or moves money: refused to a session whose account may not play for money
// (Session::adult) with `refusal`, or ignored when that is empty.
struct AdultGate {
  std::optional<std::uint8_t> refusal;
};

class HandlerTable {
 public:
  // Adds an entry. Tables are filled while the server is built, so a mistake stops it there:
  // std::logic_error, naming the code and the handler, for a message added twice, for one the client
  // never sends (or an id outside the command table) and for an empty handler.
  void add(HandlerEntry entry);
  const HandlerEntry* find(std::string_view code) const;
  // Marks an entry as needing an adult account; a message without a handler is a programming error
  // and throws std::logic_error.
  void require_adult(net::Msg message, std::optional<std::uint8_t> refusal);
  // The gate of a code, nullptr when the request is open to every logged-in account.
  const AdultGate* adult_gate(std::string_view code) const;
  std::size_t size() const { return entries_.size(); }

 private:
  std::map<std::string, HandlerEntry, std::less<>> entries_;
  std::map<std::string, AdultGate, std::less<>> adult_gates_;
};

}  // namespace gostop::server
