// The check of the operator's token: the same time whatever the given text, so a caller learns nothing
// about the token from how long a refusal takes.
#pragma once

#include <string_view>

namespace gostop::server {

// Whether `given` equals `expected`. Both are hashed to a fixed length first and the digests compared
// in constant time; an empty `expected` matches nothing.
bool admin_token_matches(std::string_view given, std::string_view expected);

// The token of an "Authorization: Bearer <token>" header value; empty when it has another form.
std::string_view bearer_token(std::string_view header);

}  // namespace gostop::server
