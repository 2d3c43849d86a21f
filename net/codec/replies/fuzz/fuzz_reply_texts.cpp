// libFuzzer target: every typed reply parser over arbitrary payload text. A text that parses must
// build back into a text that parses to the same fields.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "net/codec/replies/fuzz/reply_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gostop::net::fuzzing::check_reply_text(std::nullopt, std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
