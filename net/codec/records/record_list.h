// Reading a run of fixed-size records from a list reply's payload, and how many records fit one reply.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "net/codec/wire.h"

namespace gostop::net::records {

// The records of one list reply. `well_formed` is false when the count is negative or the payload is not
// exactly `count` records long; the caller writes a debug line and still shows what was read.
template <typename Record>
struct RecordList {
  std::vector<Record> records;
  bool well_formed = true;
};

// Reads up to `count` records of `record_size` bytes with `read_one(span of one record)`. Reading stops
// at the end of the payload: a count larger than the payload holds gives only the records present, the
// last one read as a short record (missing bytes are zero).
template <typename Record, typename ReadOne>
RecordList<Record> read_record_list(std::span<const std::uint8_t> payload, std::int32_t count,
                                    std::size_t record_size, ReadOne read_one) {
  RecordList<Record> list;
  const std::size_t wanted = count > 0 ? static_cast<std::size_t>(count) : 0;
  list.well_formed = count >= 0 && payload.size() == wanted * record_size;
  for (std::size_t offset = 0; list.records.size() < wanted && offset < payload.size();
       offset += record_size) {
    list.records.push_back(read_one(payload.subspan(offset, std::min(record_size, payload.size() - offset))));
  }
  return list;
}

// Writes every record with `append_one(out, record)`, which appends `record_size` bytes (the server's
// side of read_record_list).
template <typename Record, typename AppendOne>
Bytes write_record_list(std::span<const Record> records, std::size_t record_size, AppendOne append_one) {
  Bytes out;
  out.reserve(records.size() * record_size);
  for (const Record& record : records) append_one(out, record);
  return out;
}

// The most records of `record_size` bytes one reply may carry so that its frame stays within the
// client's inbound limit even when DEFLATE cannot shrink them: header, result byte and count, and a
// margin for the stored-block overhead of DEFLATE. The server sends longer lists in several replies.
constexpr std::size_t records_per_reply(std::size_t record_size) {
  constexpr std::size_t kReplyHead = 3;       // result byte and int16 count
  constexpr std::size_t kDeflateMargin = 64;  // stored blocks of raw DEFLATE: 5 bytes per 64 KiB, rounded up
  return (kMaxInboundMessage - kHeaderSize - kReplyHead - kDeflateMargin) / record_size;
}

}  // namespace gostop::net::records
