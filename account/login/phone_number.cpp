/*
 * Rewrites country prefixes in phone numbers by plain text replacement and counts the characters
 * of UTF-8 text.
 */
#include "account/login/phone_number.h"

namespace gostop::account {

std::string replace_all(std::string text, const std::string& from, const std::string& to) {
  // An empty `from` would match at every position and the loop would not end.
  if (from.empty()) return text;
  std::size_t at = 0;
  while ((at = text.find(from, at)) != std::string::npos) {
    text.replace(at, from.size(), to);
    // The search resumes behind the inserted text, so a `to` that contains `from` is not replaced
    // again.
    at += to.size();
  }
  return text;
}

std::string normalise_phone_number(std::string number) {
  number = replace_all(std::move(number), "+63", "2");
  number = replace_all(std::move(number), "+82", "0");
  number = replace_all(std::move(number), "+84", "8");
  number = replace_all(std::move(number), "+853", "9");
  if (number.size() >= 2 && number.compare(0, 2, "82") == 0) number = "0" + number.substr(2);
  return number;
}

std::size_t character_count(const std::string& text) {
  std::size_t count = 0;
  for (unsigned char c : text) {
    // Bytes of the form 10xxxxxx continue a character and are skipped: "한" has three bytes and
    // counts as 1.
    if ((c & 0xC0) != 0x80) ++count;
  }
  return count;
}

}  // namespace gostop::account
