// The 102-byte inventory record: exact layout, round trips, fixed-width Korean titles and short records.
#include "net/codec/records/inventory_record.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <vector>

namespace gostop::net::records {
namespace {

// Little-endian bytes of a value, built independently of the code under test.
template <typename T>
void put(Bytes& out, T value) {
  // The bytes are copied in the machine's own order, so the helper gives the little-endian layout
  // only on a little-endian host; the assertion stops the build elsewhere.
  std::uint8_t raw[sizeof(T)];
  std::memcpy(raw, &value, sizeof(T));
  static_assert(std::endian::native == std::endian::little);
  out.insert(out.end(), raw, raw + sizeof(T));
}

// Writes exactly width units: a shorter text is filled up with zeros and a longer one is cut.
void put_units(Bytes& out, std::u16string_view units, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) put<std::uint16_t>(out, i < units.size() ? units[i] : 0);
}

// The fields follow each other without padding: id at byte 0, seconds at 8, title at 12, type at
// 92 and value at 94, which gives 8 + 4 + 80 + 2 + 8 = 102 bytes.
Bytes hand_made_record(std::int64_t id, std::int32_t seconds, std::u16string_view title, std::int16_t type,
                       double value) {
  Bytes out;
  put(out, id);
  put(out, seconds);
  put_units(out, title, 40);
  put(out, type);
  put(out, value);
  return out;
}

TEST(InventoryRecord, WritesTheExactLayout) {
  const stINVENTORYITEM item{-2, 86400, "보상 ABC", 1, 12.5};
  Bytes written;
  append_inventory_record(written, item);
  EXPECT_EQ(written, hand_made_record(-2, 86400, u"보상 ABC", 1, 12.5));
  EXPECT_EQ(written.size(), kInventoryRecordSize);
}

TEST(InventoryRecord, ReadsAHandMadeRecord) {
  // The id does not fit in 32 bits, so a reader that took only four of its eight bytes would fail
  // here.
  const Bytes bytes = hand_made_record(9000000001LL, 59, u"게임머니 지급", 2, 1500.0);
  EXPECT_EQ(read_inventory_record(bytes), (stINVENTORYITEM{9000000001LL, 59, "게임머니 지급", 2, 1500.0}));
}

TEST(InventoryRecord, ZeroUnitsAnywhereInTheTitleAreSkipped) {
  // The explicit length 5 keeps the embedded zeros; without it the string would end after the A.
  // The reader must go on past the first zero to find the B.
  const Bytes bytes = hand_made_record(1, 1, std::u16string(u"A\0B\0\0", 5), 1, 1.0);
  EXPECT_EQ(read_inventory_record(bytes).arTitle, "AB");
}

TEST(InventoryRecord, AListRoundTripsInOrder) {
  // The rows cover a negative and a zero time, an empty title, a negative value and a long title
  // that still fits in 40 units.
  const std::vector<stINVENTORYITEM> items{
      {1, 3600, "출석 보상", 1, 100000.0},
      {2, -5, "", 2, 12.5},
      {3, 0, "한글로 된 아주 긴 제목도 마흔 글자 안에서는 그대로 보관됩니다 끝", 7, -0.25},
  };
  const Bytes payload = write_inventory_records(items);
  ASSERT_EQ(payload.size(), 3 * kInventoryRecordSize);
  const auto list = read_inventory_records(payload, 3);
  EXPECT_TRUE(list.well_formed);
  EXPECT_EQ(list.records, items);
}

TEST(InventoryRecord, ATitleWiderThanFortyUnitsIsCutToForty) {
  const std::string korean41 = [] {
    std::string s;
    for (int i = 0; i < 41; ++i) s += "가";
    return s;
  }();
  Bytes written;
  append_inventory_record(written, {1, 1, korean41, 1, 1.0});
  ASSERT_EQ(written.size(), kInventoryRecordSize);
  // The width counts UTF-16 units, not bytes. This syllable is one unit but three bytes in UTF-8,
  // so 40 units come back as 120 bytes.
  EXPECT_EQ(read_inventory_record(written).arTitle, korean41.substr(0, 40 * 3));
}

TEST(InventoryRecord, ACutNeverSplitsASurrogatePair) {
  const std::string title = std::string(39, 'a') + "😀";  // 39 units, then a pair that needs units 40 and 41
  Bytes written;
  append_inventory_record(written, {1, 1, title, 1, 1.0});
  ASSERT_EQ(written.size(), kInventoryRecordSize);
  // Unit 39 lies at bytes 90 and 91. Half of the pair would fit there, but a lone surrogate is not
  // valid text, so the unit stays zero.
  EXPECT_EQ(written[12 + 2 * 39], 0);
  EXPECT_EQ(written[12 + 2 * 39 + 1], 0);
  EXPECT_EQ(read_inventory_record(written).arTitle, std::string(39, 'a'));
}

TEST(InventoryRecord, AShortRecordReadsZerosForWhatIsMissing) {
  const Bytes full = hand_made_record(77, 3600, u"보관함", 2, 99.0);
  const std::span<const std::uint8_t> cut = std::span(full).first(12 + 2 * 2);  // id, time, two title units
  // The 16 bytes end inside the title. The two units present are kept, and type and value, which
  // lie wholly past the end, read as zero.
  EXPECT_EQ(read_inventory_record(cut), (stINVENTORYITEM{77, 3600, "보관", 0, 0.0}));
  EXPECT_EQ(read_inventory_record({}), stINVENTORYITEM{});
}

TEST(InventoryRecordList, ACountPastThePayloadReadsOnlyWhatIsThere) {
  const std::vector<stINVENTORYITEM> items{{1, 1, "하나", 1, 1.0}, {2, 2, "둘", 2, 2.0}};
  Bytes payload = write_inventory_records(items);
  // 110 bytes remain: one full record and eight bytes of the next. The partial record is still
  // returned, reading stops at the end of the payload although the count says 5, and the list is
  // marked as not well formed.
  payload.resize(kInventoryRecordSize + 8);  // the second record keeps only its id
  const auto list = read_inventory_records(payload, 5);
  EXPECT_FALSE(list.well_formed);
  ASSERT_EQ(list.records.size(), 2u);
  EXPECT_EQ(list.records[0], items[0]);
  EXPECT_EQ(list.records[1], (stINVENTORYITEM{2, 0, "", 0, 0.0}));
}

TEST(InventoryRecordList, TheCountLimitsTheRecordsRead) {
  const std::vector<stINVENTORYITEM> items{{1, 1, "하나", 1, 1.0}, {2, 2, "둘", 2, 2.0}};
  const auto list = read_inventory_records(write_inventory_records(items), 1);
  EXPECT_FALSE(list.well_formed);  // bytes left over after the counted records
  ASSERT_EQ(list.records.size(), 1u);
  EXPECT_EQ(list.records[0], items[0]);
}

TEST(InventoryRecordList, ANegativeOrZeroCountReadsNothing) {
  const Bytes payload = write_inventory_records(std::vector<stINVENTORYITEM>{{1, 1, "하나", 1, 1.0}});
  EXPECT_TRUE(read_inventory_records(payload, -1).records.empty());
  // A negative count yields no records but is still reported as malformed.
  EXPECT_FALSE(read_inventory_records(payload, -1).well_formed);
  EXPECT_TRUE(read_inventory_records(payload, 0).records.empty());
  // A count of zero with no bytes is consistent, so this is a valid empty list.
  const auto empty = read_inventory_records({}, 0);
  EXPECT_TRUE(empty.records.empty());
  EXPECT_TRUE(empty.well_formed);
}

}  // namespace
}  // namespace gostop::net::records
