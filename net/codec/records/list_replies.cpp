/*
 * Splits a whole list into ready reply frames, sharing one loop between both record types. Each
 * frame gets the next run of records, its count and a result that tells the client whether to
 * expect more.
 */
#include "net/codec/records/list_replies.h"

#include <algorithm>
#include <string_view>

#include "net/codec/command_table.h"

namespace gostop::net::records {
namespace {

template <typename Record, typename Write>
std::vector<Bytes> list_frames(std::string_view code, std::span<const Record> records, std::size_t per_reply,
                               Write write) {
  std::vector<Bytes> frames;
  std::size_t first = 0;
  // The body runs before the test so that an empty list still yields its closing frame. With
  // per_reply 10, 20 records give two frames, the second marked as the end.
  do {
    const std::size_t n = std::min(per_reply, records.size() - first);
    const bool last = first + n == records.size();
    frames.push_back(encode_reply_frame_raw(code, last ? kListEnd : kListContinues,
                                            static_cast<std::int16_t>(n), write(records.subspan(first, n))));
    first += n;
  } while (first < records.size());
  return frames;
}

}  // namespace

std::vector<Bytes> inventory_list_frames(std::span<const stINVENTORYITEM> items) {
  return list_frames(code_of(Msg::InventoryList), items, kInventoryRecordsPerReply, write_inventory_records);
}

std::vector<Bytes> notice_list_frames(std::span<const stNOTICEITEM> notices) {
  return list_frames(code_of(Msg::NoticeList), notices, kNoticeRecordsPerReply, write_notice_records);
}

}  // namespace gostop::net::records
