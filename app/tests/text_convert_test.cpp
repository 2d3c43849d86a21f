/*
 * Checks the small text conversions, the UTF-8 and UTF-16 pair they rest on, and the starting
 * state of the global values. The malformed inputs pin down how many replacement characters come
 * out, not only that decoding survives them.
 */
#include "app/text/text_convert.h"

#include <gtest/gtest.h>

#include <array>

#include "app/global/global_infos.h"
#include "text/utf16.h"

namespace gostop::app {
namespace {

using text::utf16_to_utf8;
using text::utf8_to_utf16;

TEST(ConvertStringTest, SkipsEveryZeroUnitWhereverItStands) {
  const std::array<char16_t, 5> units{u'A', 0, u'B', 0, 0};
  EXPECT_EQ(ConvertString(units), "AB");
  const std::array<char16_t, 6> korean{0, u'공', 0, u'지', u'!', 0};
  EXPECT_EQ(ConvertString(korean), "공지!");
  EXPECT_EQ(ConvertString(std::span<const char16_t>{}), "");
}

TEST(ConvertBoolTest, OnlyTheExactTextZeroIsFalse) {
  EXPECT_FALSE(ConvertBool("0"));
  EXPECT_TRUE(ConvertBool(""));
  EXPECT_TRUE(ConvertBool("00"));
  EXPECT_TRUE(ConvertBool("1"));
  EXPECT_TRUE(ConvertBool(" 0"));
  EXPECT_EQ(ConvertBooltoInt(true), 1);
  EXPECT_EQ(ConvertBooltoInt(false), 0);
}

TEST(Utf16Test, MalformedUtf8BecomesReplacementWithoutReadingPastTheEnd) {
  // A three-byte character cut off after two bytes. The lead byte finds too little input and the
  // second byte cannot start a character, so each gives its own U+FFFD.
  EXPECT_EQ(utf8_to_utf16("\xED\x95"), std::u16string(u"\uFFFD\uFFFD"));
  EXPECT_EQ(utf8_to_utf16("a\xFF"), std::u16string(u"a\uFFFD"));
  // A high surrogate without its partner; the expected bytes are U+FFFD in UTF-8.
  EXPECT_EQ(utf16_to_utf8(std::u16string(1, static_cast<char16_t>(0xD800))), "\xEF\xBF\xBD");
  EXPECT_EQ(utf16_to_utf8(utf8_to_utf16("한글 😀")), "한글 😀");
}

TEST(GlobalInfosTest, StartsFromTheInitialValuesAndTheGatewaySetting) {
  cGlobalInfos g({"gate.example"});
  EXPECT_EQ(g.m_strMainVersion, "108");
  EXPECT_EQ(g.m_strClientVersion, "20210126");
  EXPECT_EQ(g.m_GateWay, "gate.example");
  EXPECT_EQ(g.m_GateWayPort, 16008);
  EXPECT_EQ(g.m_MainGateWay, 2001);
  EXPECT_TRUE(g.m_MainIP.empty());
  EXPECT_EQ(g.nPanMoney, 100);
  EXPECT_EQ(g.nUniqueID, 0);
  EXPECT_FALSE(g.bCheckYouEntry);
  EXPECT_TRUE(cGlobalInfos::IsPlatformPC());
  EXPECT_FALSE(cGlobalInfos::IsPlatformMobile());
}

// The values belong to the object, so writing to one client must leave the other at its defaults.
TEST(GlobalInfosTest, TwoClientsKeepTheirOwnState) {
  cGlobalInfos a;
  cGlobalInfos b;
  a.nUniqueID = 7;
  a.strRoomNo = "12";
  EXPECT_EQ(b.nUniqueID, 0);
  EXPECT_TRUE(b.strRoomNo.empty());
}

TEST(GlobalInfosTest, ApplicationQuitRunsTheQuitHandler) {
  cGlobalInfos g;
  g.ApplicationQuit();  // no handler yet: nothing happens
  int quits = 0;
  g.set_quit_handler([&] { ++quits; });
  g.ApplicationQuit();
  EXPECT_EQ(quits, 1);
}

}  // namespace
}  // namespace gostop::app
