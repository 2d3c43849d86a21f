/*
 * Derives the key under which account ids are compared. A first pass decodes the id as typed and
 * refuses forbidden code points; utf8proc then maps the whole id to its folded form, and its
 * result codes become the remaining problems. Whenever a problem is returned the key is empty, so
 * callers must look at the problem first.
 */
#include "server/accounts/login_key.h"

#include <cstdlib>
#include <memory>

#include <utf8proc.h>

namespace gostop::server {

namespace {

// Clearing the lowest bit catches both final code points of every plane: 0x1FFFF & 0xFFFE is
// 0xFFFE.
bool is_noncharacter(utf8proc_int32_t c) { return (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE; }

}  // namespace

LoginKey login_key(std::string_view login_id) {
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(login_id.data());
  const auto size = static_cast<utf8proc_ssize_t>(login_id.size());
  // Every code point of the id as typed: controls and noncharacters are refused outright, before the
  // mapping could remove or change them.
  for (utf8proc_ssize_t at = 0; at < size;) {
    utf8proc_int32_t c = 0;
    // Returns the number of bytes read, negative for broken UTF-8. Refusing n <= 0 also guarantees
    // that the loop advances.
    const utf8proc_ssize_t n = utf8proc_iterate(bytes + at, size - at, &c);
    if (n <= 0) return {{}, LoginIdProblem::BrokenText};
    if (is_noncharacter(c)) return {{}, LoginIdProblem::Noncharacter};
    if (utf8proc_category(c) == UTF8PROC_CATEGORY_CC) return {{}, LoginIdProblem::ControlCharacter};
    at += n;
  }
  utf8proc_uint8_t* mapped = nullptr;
  const auto options = static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_COMPAT |
                                                      UTF8PROC_CASEFOLD | UTF8PROC_IGNORE | UTF8PROC_REJECTNA);
  // The length is passed explicitly because a string_view need not end in a null byte.
  const utf8proc_ssize_t length = utf8proc_map(bytes, size, &mapped, options);
  // utf8proc allocates the result with malloc, so free must release it. Taking ownership before
  // the checks covers every return; freeing null does nothing.
  const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(mapped, &std::free);
  if (length == UTF8PROC_ERROR_NOTASSIGNED) return {{}, LoginIdProblem::Unassigned};
  if (length < 0) return {{}, LoginIdProblem::BrokenText};
  // An id made only of ignorable code points, such as a lone U+200B, ends here, as does an empty
  // one.
  if (length == 0) return {{}, LoginIdProblem::Empty};
  return {std::string(reinterpret_cast<const char*>(mapped), static_cast<std::size_t>(length)), LoginIdProblem::None};
}

const char* describe(LoginIdProblem problem) {
  switch (problem) {
    case LoginIdProblem::None:
      return "none";
    case LoginIdProblem::BrokenText:
      return "not valid UTF-8";
    case LoginIdProblem::ControlCharacter:
      return "a control character";
    case LoginIdProblem::Noncharacter:
      return "a noncharacter";
    case LoginIdProblem::Unassigned:
      return "an unassigned code point";
    case LoginIdProblem::Empty:
      return "nothing visible";
  }
  return "unknown";
}

}  // namespace gostop::server
