// A reply carrying the most records one reply may hold stays within the client's inbound limit, even
// when its bytes do not compress.
#include <gtest/gtest.h>

#include <random>

#include "net/codec/records/inventory_record.h"
#include "net/codec/records/notice_record.h"

namespace gostop::net::records {
namespace {

Bytes noise(std::size_t size) {
  std::mt19937 random(20261223);
  Bytes bytes(size);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

TEST(ListReplySize, AFullReplyOfIncompressibleRecordsFitsTheInboundLimit) {
  for (const std::size_t records :
       {kInventoryRecordsPerReply * kInventoryRecordSize, kNoticeRecordsPerReply * kNoticeRecordSize}) {
    const Bytes payload = noise(records);
    for (const bool compressed : {true, false}) {
      const Bytes frame = encode_reply_frame_raw("120000", 0, 1, payload, compressed);
      EXPECT_LE(frame.size() - kTerminator.size(), kMaxInboundMessage) << records << " " << compressed;
    }
  }
}

}  // namespace
}  // namespace gostop::net::records
