// The text of a throttled login (result 8): the fixed message, then the wait the server named, in
// seconds under a minute and in whole minutes (rounded up) above.
#pragma once

#include <cstdint>
#include <string>

namespace gostop::account {

// `wait_seconds` is the wait the reply named; 0 when it named none.
std::string throttled_login_text(std::int64_t wait_seconds);

}  // namespace gostop::account
