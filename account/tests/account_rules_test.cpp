// Phone-number normalisation, the wanted permissions, the recovery address, character counts.
#include <gtest/gtest.h>

#include "account/account_settings.h"
#include "account/device/permission_check.h"
#include "account/login/phone_number.h"

namespace gostop::account {
namespace {

// The rows show a leading prefix being swapped for a digit: 82 becomes 0 with or without the plus
// sign, 853 becomes 9, 63 becomes 2 and 84 becomes 8. "82" alone still turns into "0", while "8"
// is too short to match and stays as it is.
TEST(PhoneNumber, Normalisation) {
  struct Case {
    const char* in;
    const char* out;
  };
  for (const Case& c : {Case{"+821012345678", "01012345678"}, Case{"821012345678", "01012345678"},
                        Case{"01012345678", "01012345678"}, Case{"+85312345678", "912345678"},
                        Case{"+639171234567", "29171234567"}, Case{"+84912345678", "8912345678"},
                        Case{"", ""}, Case{"8", "8"}, Case{"82", "0"}}) {
    EXPECT_EQ(normalise_phone_number(c.in), c.out) << c.in;
  }
}

TEST(Permissions, NineFromLevelThirtyEightBelow) {
  const auto nine = wanted_permissions(30);
  // ASSERT rather than EXPECT, because the lines below index into the list and must not run on a
  // shorter one.
  ASSERT_EQ(nine.size(), 9u);
  EXPECT_EQ(nine[0], "android.permission.READ_PHONE_STATE");
  EXPECT_EQ(nine[1], "android.permission.READ_PHONE_NUMBERS");
  EXPECT_EQ(nine[8], "android.permission.ACCESS_WIFI_STATE");
  const auto eight = wanted_permissions(29);
  ASSERT_EQ(eight.size(), 8u);
  EXPECT_EQ(std::count(eight.begin(), eight.end(), "android.permission.READ_PHONE_NUMBERS"), 0);
  // Without READ_PHONE_NUMBERS the later entries move up by one, so index 1 now holds the storage
  // permission.
  EXPECT_EQ(eight[1], "android.permission.READ_EXTERNAL_STORAGE");
}

// With or without a trailing slash on the site, exactly one slash precedes the path.
TEST(AccountSettings, RecoveryPageIsThePathOfTheSite) {
  AccountSettings s;
  s.web_site = "https://a.example/";
  EXPECT_EQ(password_recovery_url(s), "https://a.example/find/password");
  s.web_site = "https://a.example";
  EXPECT_EQ(password_recovery_url(s), "https://a.example/find/password");
}

TEST(Text, CharacterCountsAndReplacement) {
  EXPECT_EQ(character_count("홍길동"), 3u);
  EXPECT_EQ(character_count("ab"), 2u);
  EXPECT_EQ(replace_all("010-1234-5678", "-", ""), "01012345678");
  // Inserted text is not searched again: three matches give six letters, where rescanning would
  // never end.
  EXPECT_EQ(replace_all("aaa", "a", "aa"), "aaaaaa");
}

}  // namespace
}  // namespace gostop::account
