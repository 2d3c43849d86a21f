// The table of every command code: names, direction, header flag and what the body holds.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace gostop::net {

enum class Direction { in, out, both };

// What a reply's body carries beyond the result code.
enum class ReplyPayload {
  none,     // the handler reads nothing beyond the result code
  text,     // "|"-separated UTF-16LE text
  records,  // `count` fixed-layout records
};

// One command. `in_name` is the reply handler's name without "_rec_", `out_name` the request
// builder's name without "req_" (the two differ for a few shared codes); each is empty when the code
// does not go that way. `compressed` is the request header's flag; replies carry their own flag.
struct CommandInfo {
  std::string_view code;
  Direction direction;
  std::string_view in_name;
  std::string_view out_name;
  bool compressed;
  ReplyPayload payload;
  bool uses_count;  // the handler reads the count

  bool inbound() const { return direction != Direction::out; }
  bool outbound() const { return direction != Direction::in; }
  // The seven-character request header: the code and '1' or '0'.
  std::string header() const;
};

// Every command, ordered by code.
std::span<const CommandInfo> all_commands();
// The command with this six-digit code; nullptr when there is none.
const CommandInfo* find_command(std::string_view code);
// The request header ("2100001") of the outbound command with this code; empty when there is none.
std::string outbound_header(std::string_view code);

}  // namespace gostop::net
