// A whole list sent by the server as several replies reads back, in order, on the client.
#include "net/codec/records/list_replies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/codec/reply.h"

namespace gostop::net::records {
namespace {

// Collects what the client would see over all replies: one result per decoded frame, and the
// records joined in order of arrival.
struct ReadBack {
  std::vector<std::uint8_t> results;
  std::vector<stINVENTORYITEM> items;
  std::vector<stNOTICEITEM> notices;
};

ReadBack read_back(const std::vector<Bytes>& frames) {
  ReadBack back;
  for (const Bytes& frame : frames) {
    // The client's limit applies to the message without its terminator, so those bytes are taken
    // off before the comparison.
    EXPECT_LE(frame.size() - kTerminator.size(), kMaxInboundMessage);
    const auto message = decode_frame(std::span(frame).first(frame.size() - kTerminator.size()));
    if (!message) {
      // A fatal assertion cannot be used in a function that returns a value, so the failure is
      // recorded and the loop goes on with the next frame.
      ADD_FAILURE() << "a frame that does not decode";
      continue;
    }
    const DecodedReply reply = decode_reply(*message);
    back.results.push_back(reply.result);
    // This code selects the inventory layout; a frame with another code is read as notices, so the
    // helper suits only these two lists.
    if (message->code == "120000") {
      const auto list = read_inventory_records(reply.payload, reply.count);
      EXPECT_TRUE(list.well_formed);
      back.items.insert(back.items.end(), list.records.begin(), list.records.end());
    } else {
      const auto list = read_notice_records(reply.payload, reply.count);
      EXPECT_TRUE(list.well_formed);
      back.notices.insert(back.notices.end(), list.records.begin(), list.records.end());
    }
  }
  return back;
}

TEST(ListReplies, AnEmptyListIsOneEndReply) {
  const ReadBack back = read_back(inventory_list_frames({}));
  // One reply must be sent even without records, because its result is what tells the client that
  // the list is complete.
  EXPECT_EQ(back.results, std::vector<std::uint8_t>{kListEnd});
  EXPECT_TRUE(back.items.empty());
}

TEST(ListReplies, ALongInventorySpansRepliesAndEndsWithResultTwo) {
  std::vector<stINVENTORYITEM> items;
  // Every row has its own id, time, title and value, so a lost, doubled or swapped record at a
  // reply boundary makes the final comparison fail.
  for (int i = 0; i < 250; ++i) items.push_back({i, i * 60, "보상 " + std::to_string(i), 1, i + 0.5});
  const ReadBack back = read_back(inventory_list_frames(items));
  ASSERT_EQ(back.results.size(), 3u);  // 99 + 99 + 52
  EXPECT_EQ(back.results, (std::vector<std::uint8_t>{kListContinues, kListContinues, kListEnd}));
  EXPECT_EQ(back.items, items);
}

TEST(ListReplies, AFullReplyOfNoticesEndsInThatReply) {
  std::vector<stNOTICEITEM> notices;
  // The list fills one reply exactly. The sender has to mark that reply as the end, with neither a
  // continue result nor an empty reply after it.
  for (std::size_t i = 0; i < kNoticeRecordsPerReply; ++i) {
    notices.push_back(
        {static_cast<std::int64_t>(i), "2020-09-29", 1, "공지 " + std::to_string(i), i % 2 == 0});
  }
  const ReadBack back = read_back(notice_list_frames(notices));
  EXPECT_EQ(back.results, std::vector<std::uint8_t>{kListEnd});
  EXPECT_EQ(back.notices, notices);
}

}  // namespace
}  // namespace gostop::net::records
