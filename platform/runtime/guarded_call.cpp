/*
 * Recovers the text of a stored exception by rethrowing it; the pointer must not be null.
 */
#include "platform/runtime/guarded_call.h"

namespace gostop::platform {

std::string exception_text(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
  }
  return "unknown exception";
}

}  // namespace gostop::platform
