// The 140-byte notice record: exact layout, round trips, Korean texts in the fixed widths, short records.
#include "net/codec/records/notice_record.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <vector>

namespace gostop::net::records {
namespace {

// Splits each unit by shifting, low byte first, so this part does not depend on the byte order of
// the host. For example, U+AC00 is written as 00 AC.
void put_units(Bytes& out, std::u16string_view units, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) {
    const char16_t unit = i < units.size() ? units[i] : u'\0';
    out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    out.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
}

// The layout has no padding: id at byte 0, date at 8, category at 58, title at 59 and view flag at
// 139, which gives 8 + 50 + 1 + 80 + 1 = 140 bytes.
Bytes hand_made_notice(std::int64_t id, std::u16string_view date, std::uint8_t kategorie,
                       std::u16string_view title, std::uint8_t view) {
  Bytes out(8);
  std::memcpy(out.data(), &id, 8);
  static_assert(std::endian::native == std::endian::little);
  put_units(out, date, 25);
  out.push_back(kategorie);
  put_units(out, title, 40);
  out.push_back(view);
  return out;
}

TEST(NoticeRecord, WritesTheExactLayout) {
  Bytes written;
  append_notice_record(written, {305, "2020-09-29 10:00", 2, "패치", true});
  EXPECT_EQ(written, hand_made_notice(305, u"2020-09-29 10:00", 2, u"패치", 1));
  EXPECT_EQ(written.size(), kNoticeRecordSize);
}

TEST(NoticeRecord, ReadsAHandMadeRecord) {
  const Bytes bytes = hand_made_notice(-7, u"2021-01-01", 1, u"서버 점검 안내", 0);
  EXPECT_EQ(read_notice_record(bytes), (stNOTICEITEM{-7, "2021-01-01", 1, "서버 점검 안내", false}));
}

TEST(NoticeRecord, AnyNonZeroViewByteMeansRead) {
  // 0x80 has only its top bit set, so a reader that tested the lowest bit or compared with 1 would
  // fail.
  EXPECT_TRUE(read_notice_record(hand_made_notice(1, u"", 1, u"", 0x80)).bView);
}

TEST(NoticeRecord, ZeroUnitsInsideTheDateAreSkipped) {
  // The length 12 counts the ten visible characters and the two zeros; without it the string would
  // end at "2020".
  const Bytes bytes = hand_made_notice(1, std::u16string(u"2020\0-09\0-29", 12), 1, u"t", 0);
  EXPECT_EQ(read_notice_record(bytes).arDate, "2020-09-29");
}

TEST(NoticeRecord, AListRoundTripsInOrderAndCutsOverlongTexts) {
  const std::vector<stNOTICEITEM> notices{
      {1, "2020-09-29 10:00", 2, "패치", false},
      {2, "", 1, "공지사항: 새해 복 많이 받으세요", true},
      {3, "2020-10-01", 9, "", true},
  };
  const auto list = read_notice_records(write_notice_records(notices), 3);
  EXPECT_TRUE(list.well_formed);
  EXPECT_EQ(list.records, notices);

  const std::string date30 = "2020-09-29 10:00:00.000000000";  // 29 units, 4 past the width
  Bytes written;
  append_notice_record(written, {1, date30, 1, "x", false});
  ASSERT_EQ(written.size(), kNoticeRecordSize);
  // These characters are one byte and one unit each, so 25 units are 25 bytes and the date ends
  // after five of its nine fraction digits.
  EXPECT_EQ(read_notice_record(written).arDate, date30.substr(0, 25));
}

TEST(NoticeRecord, AShortRecordReadsZerosForWhatIsMissing) {
  const Bytes full = hand_made_notice(42, u"2020-09-29", 2, u"업데이트 안내", 1);
  // The id, the date, the category and three title units.
  const auto cut = std::span(full).first(8 + 50 + 1 + 6);
  // The 65 bytes end after three title units. The view byte was 1 in the full record, but it is
  // cut off and so reads as false.
  EXPECT_EQ(read_notice_record(cut), (stNOTICEITEM{42, "2020-09-29", 2, "업데이", false}));
}

TEST(NoticeRecordList, ACountPastThePayloadStopsAtItsEnd) {
  const std::vector<stNOTICEITEM> notices{{1, "2020-09-29", 1, "하나", true}};
  // The largest count a signed 16-bit field can hold meets a payload of 140 bytes. The reader must
  // stop after the one record present and not add empty ones for the rest of the count.
  const auto list = read_notice_records(write_notice_records(notices), 32767);
  EXPECT_FALSE(list.well_formed);
  EXPECT_EQ(list.records, notices);
}

}  // namespace
}  // namespace gostop::net::records
