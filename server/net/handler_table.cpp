#include "server/net/handler_table.h"

#include <stdexcept>

namespace gostop::server {

void HandlerTable::add(HandlerEntry entry) {
  std::string code = entry.code;
  if (!entries_.emplace(code, std::move(entry)).second) {
    throw std::logic_error("two handlers for command " + code);
  }
}

const HandlerEntry* HandlerTable::find(std::string_view code) const {
  auto it = entries_.find(code);
  return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace gostop::server
