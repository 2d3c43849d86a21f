// The phone number as registration and login send it.
#pragma once

#include <string>

namespace gostop::account {

// CheckPhoneNumber: "+63" -> "2", "+82" -> "0", "+84" -> "8", "+853" -> "9" (every occurrence, in this
// order); then a leading "82" becomes "0". "+821012345678" and "821012345678" give "01012345678".
std::string normalise_phone_number(std::string number);

// Replaces every occurrence of `from` in `text` by `to`.
std::string replace_all(std::string text, const std::string& from, const std::string& to);

// The number of UTF-8 characters (code points) of `text`.
std::size_t character_count(const std::string& text);

}  // namespace gostop::account
