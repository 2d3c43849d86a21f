// Lookups in the command table.
#include "net/codec/command_table.h"

#include <algorithm>

namespace gostop::net {

std::span<const CommandInfo> all_commands() { return kCommands; }

const CommandInfo* find_command(std::string_view code) {
  const auto it = std::lower_bound(kCommands.begin(), kCommands.end(), code,
                                   [](const CommandInfo& c, std::string_view k) { return c.code < k; });
  // The search yields the first code not below the key, so an unknown "100001" lands on "100100"
  // and needs this equality test.
  if (it == kCommands.end() || it->code != code) return nullptr;
  return &*it;
}

std::string outbound_header(std::string_view code) {
  const CommandInfo* info = find_command(code);
  // Codes the client only receives, such as "133000", also give an empty string.
  if (info == nullptr || !info->outbound()) return {};
  return info->header();
}

}  // namespace gostop::net
