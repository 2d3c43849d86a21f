/*
 * Builds the message for a throttled login, leaving out the wait when it is zero or negative.
 */
#include "account/login/retry_wait.h"

#include "account/login/login_texts.h"

namespace gostop::account {

std::string throttled_login_text(std::int64_t wait_seconds) {
  std::string text = texts::kTooManyAttempts;
  if (wait_seconds <= 0) return text;
  // Adding 59 rounds up: 59 gives "59초", 60 gives "1분" and 61 gives "2분", so the text never names
  // less than the actual wait.
  const std::string amount =
      wait_seconds < 60 ? std::to_string(wait_seconds) + "초" : std::to_string((wait_seconds + 59) / 60) + "분";
  return text + texts::kRetryAfterPrefix + amount + texts::kRetryAfterSuffix;
}

}  // namespace gostop::account
