// One request as the server received it: the code, the header's flag and the body decoded from
// UTF-16LE to UTF-8, with the body also split into its "|"-separated fields.
#pragma once

#include <string>
#include <vector>

namespace gostop::server {

struct ClientMessage {
  std::string code;      // six ASCII digits
  bool compressed = false;
  std::string text;      // the whole body as UTF-8
  std::vector<std::string> fields;
  bool odd_length = false;  // the UTF-16LE body had an unpaired last byte (dropped)
};

}  // namespace gostop::server
