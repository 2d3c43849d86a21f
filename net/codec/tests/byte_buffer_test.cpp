// The byte store and its little-endian readers and writers.
#include <gtest/gtest.h>

#include <cmath>

#include "net/codec/byte_buffer.h"
#include "net/codec/pkmaker.h"

namespace gostop::net {
namespace {

// The store is filled to one byte below its limit. Two more bytes must then be refused as a whole,
// while a single byte still fits, because reaching MAX_BUFFER_SIZE exactly is allowed.
TEST(ByteBuffer, PutRefusesEmptyAndOverfullWritesWhole) {
  ByteBuffer buffer;
  EXPECT_FALSE(buffer.put(Bytes{}));
  EXPECT_TRUE(buffer.put(Bytes(MAX_BUFFER_SIZE - 1, 7)));
  EXPECT_FALSE(buffer.put(Bytes{1, 2}));  // would pass the store by one byte: nothing written
  EXPECT_EQ(buffer.GetDataSize(), MAX_BUFFER_SIZE - 1);
  EXPECT_TRUE(buffer.put(std::uint8_t{9}));
  EXPECT_FALSE(buffer.put(std::uint8_t{9}));
  EXPECT_EQ(buffer.GetDataSize(), MAX_BUFFER_SIZE);
}

// The arguments after dst are the offset into dst and the number of bytes. Each refused call must
// leave the four stored bytes unread, which the size check after them confirms.
TEST(ByteBuffer, GetCopiesOnlyWhatIsStoredAndWhatFits) {
  ByteBuffer buffer(Bytes{1, 2, 3, 4});
  std::uint8_t dst[4] = {};
  EXPECT_FALSE(buffer.get(dst, 0, 0));
  EXPECT_FALSE(buffer.get(dst, 0, 5));   // more than stored
  EXPECT_FALSE(buffer.get(dst, 3, 2));   // past the end of dst
  EXPECT_FALSE(buffer.get(dst, -1, 1));
  EXPECT_EQ(buffer.GetDataSize(), 4);
  // Offset 2 moves only the place written to. The bytes still come from the front of the unread
  // data, so 1 and 2 land in dst[2] and dst[3], and 3 is next.
  EXPECT_TRUE(buffer.get(dst, 2, 2));    // an offset into dst does not limit the source
  EXPECT_EQ(dst[2], 1);
  EXPECT_EQ(dst[3], 2);
  EXPECT_EQ(buffer.GetDataSize(), 2);
  EXPECT_TRUE(buffer.get(dst, 0, 2));
  EXPECT_EQ(dst[0], 3);
  EXPECT_EQ(buffer.GetDataSize(), 0);
}

TEST(Pkmaker, ReadersAreLittleEndianAndSigned) {
  // The 15 bytes split into 1, 2, 4 and 8 for the four reads. The short is stored as 01 80 and
  // reads as 0x8001, which is -32767. The short, the int and the long all have their top bit set,
  // so a reader that lost the sign would show up.
  ByteBuffer buffer(Bytes{0xFA, 0x01, 0x80, 0x78, 0x56, 0x34, 0x92, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE});
  EXPECT_EQ(PKMAKER::get_Byte(buffer), 250);
  EXPECT_EQ(PKMAKER::get_short(buffer), static_cast<std::int16_t>(0x8001));
  EXPECT_EQ(PKMAKER::get_Int(buffer), static_cast<std::int32_t>(0x92345678));
  EXPECT_EQ(PKMAKER::get_Long(buffer), static_cast<std::int64_t>(0xFEFFFFFFFFFFFFFFULL));
  EXPECT_EQ(buffer.GetDataSize(), 0);
}

// Three bytes are too few for the 4-byte and 8-byte readers, which must leave them in place.
// get_Char then takes 1 and 2, get_short finds only one byte and leaves it, and get_Bool takes the
// 3 as true. The last calls run on an empty buffer, so the order of the lines matters.
TEST(Pkmaker, ShortReadsGiveZeroAndDoNotAdvance) {
  ByteBuffer buffer(Bytes{1, 2, 3});
  EXPECT_EQ(PKMAKER::get_Int(buffer), 0);
  EXPECT_EQ(PKMAKER::get_Long(buffer), 0);
  EXPECT_EQ(PKMAKER::get_float(buffer), 0.0F);
  EXPECT_EQ(PKMAKER::get_Double(buffer), 0.0);
  EXPECT_EQ(buffer.GetDataSize(), 3);
  EXPECT_EQ(PKMAKER::get_Char(buffer), 1);  // two consumed, the first returned
  EXPECT_EQ(PKMAKER::get_short(buffer), 0);
  EXPECT_TRUE(PKMAKER::get_Bool(buffer));
  EXPECT_FALSE(PKMAKER::get_Bool(buffer));
  EXPECT_EQ(PKMAKER::get_Byte(buffer), 0);
  EXPECT_EQ(PKMAKER::get_Char(buffer), 0);
}

// The buffer holds no type marks, so the reads have to follow the order of the writes exactly.
TEST(Pkmaker, WritersRoundTripThroughReaders) {
  ByteBuffer buffer;
  ASSERT_TRUE(PKMAKER::make_Byte(buffer, 200));
  ASSERT_TRUE(PKMAKER::make_Bool(buffer, true));
  ASSERT_TRUE(PKMAKER::make_short(buffer, -2));
  ASSERT_TRUE(PKMAKER::make_ushort(buffer, 65000));
  ASSERT_TRUE(PKMAKER::make_int(buffer, -123456789));
  ASSERT_TRUE(PKMAKER::make_Long(buffer, -9000000000000LL));
  ASSERT_TRUE(PKMAKER::make_float(buffer, 1.5F));
  ASSERT_TRUE(PKMAKER::make_Double(buffer, -0.25));
  // make_ByteArray adds no length of its own, but get_ByteArray expects a two-byte little-endian
  // one. The leading 3, 0 supplies it.
  ASSERT_TRUE(PKMAKER::make_ByteArray(buffer, Bytes{3, 0, 'a', 'b', 'c'}));  // length-prefixed by hand
  ASSERT_TRUE(PKMAKER::make_CharArray(buffer, u"가A"));
  EXPECT_EQ(PKMAKER::get_Byte(buffer), 200);
  EXPECT_TRUE(PKMAKER::get_Bool(buffer));
  EXPECT_EQ(PKMAKER::get_short(buffer), -2);
  // 65000 does not fit a signed short and reads as -536; the cast turns it back.
  EXPECT_EQ(static_cast<std::uint16_t>(PKMAKER::get_short(buffer)), 65000);
  EXPECT_EQ(PKMAKER::get_Int(buffer), -123456789);
  EXPECT_EQ(PKMAKER::get_Long(buffer), -9000000000000LL);
  EXPECT_EQ(PKMAKER::get_float(buffer), 1.5F);
  EXPECT_EQ(PKMAKER::get_Double(buffer), -0.25);
  EXPECT_EQ(PKMAKER::get_ByteArray(buffer), (Bytes{'a', 'b', 'c'}));
  // No count is stored with the characters, so the caller has to pass 2, the number of UTF-16
  // units written.
  EXPECT_EQ(PKMAKER::get_CharArray(buffer, 2), u"가A");
  EXPECT_EQ(buffer.GetDataSize(), 0);
}

// "A" becomes one two-byte unit, and the end mark is a single byte rather than a whole unit, so
// the total is three bytes, an odd number.
TEST(Pkmaker, MakeStringEndsWithOneZeroByte) {
  ByteBuffer buffer;
  ASSERT_TRUE(PKMAKER::make_String(buffer, "A"));
  EXPECT_EQ(Bytes(buffer.unread().begin(), buffer.unread().end()), (Bytes{'A', 0, 0}));
}

// Five bytes make two units and a spare 'x'. The spare byte is left out of the text but still
// consumed, and the flag is the only sign of it.
TEST(Pkmaker, GetStringTakesEverythingLeftAndReportsAnOddByte) {
  ByteBuffer buffer(Bytes{'1', 0, '|', 0, 'x'});
  bool odd = false;
  EXPECT_EQ(PKMAKER::get_String(buffer, &odd), "1|");
  EXPECT_TRUE(odd);
  EXPECT_EQ(buffer.GetDataSize(), 0);
}

// The lone 'B' becomes a unit with a zero high byte, and the two units with no bytes left are
// zero.
TEST(Pkmaker, CharArrayOfAShortBodyFillsWithZeros) {
  ByteBuffer buffer(Bytes{'A', 0, 'B'});
  const std::u16string units = PKMAKER::get_CharArray(buffer, 4);
  EXPECT_EQ(units, (std::u16string{u'A', u'B', 0, 0}));
  // The explicit length 5 keeps the inner zeros, which would otherwise end the literal early. The
  // text skips zeros instead of stopping at the first, hence "AB" and not "A".
  EXPECT_EQ(char_array_text(std::u16string_view(u"A\0B\0\0", 5)), "AB");
}

// The prefix promises five bytes and only two follow, so even the prefix stays unread. A single
// byte cannot hold a prefix at all.
TEST(Pkmaker, ByteArrayLongerThanTheBodyReadsNothing) {
  ByteBuffer buffer(Bytes{5, 0, 'a', 'b'});
  EXPECT_TRUE(PKMAKER::get_ByteArray(buffer).empty());
  EXPECT_EQ(buffer.GetDataSize(), 4);
  ByteBuffer one(Bytes{5});
  EXPECT_TRUE(PKMAKER::get_ByteArray(one).empty());
}

}  // namespace
}  // namespace gostop::net
