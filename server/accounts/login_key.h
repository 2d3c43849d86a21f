// The comparison form of an account id. Two ids that differ only by letter case, by the full-width or
// other compatibility forms of their letters, or by invisible characters look alike on a screen, so
// they must not name two accounts: each id is stored with its key (NFKC, case folded, default
// ignorable code points removed, by utf8proc) and the key is unique. Ids holding control characters,
// noncharacters, unassigned code points or broken UTF-8 have no key and are refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gostop::server {

enum class LoginIdProblem { None, BrokenText, ControlCharacter, Noncharacter, Unassigned, Empty };

struct LoginKey {
  std::string key;                             // empty when `problem` is not None
  LoginIdProblem problem = LoginIdProblem::None;
};

// The key of `login_id`, or the reason it has none.
LoginKey login_key(std::string_view login_id);

// A short English description of a problem, for the log.
const char* describe(LoginIdProblem problem);

}  // namespace gostop::server
